#pragma once

#include "engine/anim/animation.h"
#include "engine/core/scene_object.h"

namespace ui::common {
class TouchScreen;
}

namespace fusion {

// Counts the parts that a status window still waits for and calls back once the last has come.
class PendingParts {
 public:
  void begin(Action done) {
    m_count = 0;
    m_done = std::move(done);
  }
  void add() { ++m_count; }
  void arrived() {
    if (--m_count <= 0) finish();
  }
  // With nothing to wait for the window is ready at once.
  void endBegin() {
    if (m_count <= 0) finish();
  }

 private:
  void finish() {
    if (Action done = std::exchange(m_done, {})) done();
  }

  int32_t m_count = 0;
  Action m_done;
};

void showPart(const Ref<SceneObject>& object, bool is_shown);
void playPart(const Ref<Animation>& animation, std::string_view clip);
// The catcher calls `on_touch` at the next touch anywhere, once, and shows its prompt until then.
void armTouchScreen(const Ref<ui::common::TouchScreen>& touch_screen, Action on_touch);
// An icon that only shows: no collider takes a touch, and it hides until a page shows it.
void quietIcon(const Ref<SceneObject>& icon);
// The screen anchors among the window's parts follow the UI camera.
void anchorToUiCamera(const Ref<SceneObject>& window);
// Makes the tap catcher, which waits closed, and hands it over; a failed template hands over none.
void createTouchScreen(Callback<void(Ref<ui::common::TouchScreen>)> on_created, Ref<Object> owner);

}  // namespace fusion
