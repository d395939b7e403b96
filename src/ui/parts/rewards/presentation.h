#pragma once

#include "shared/singleton/ozm_component.h"

namespace ui::common {
class TouchScreen;
}

namespace ui::cmn {

// What the full-screen celebrations that wait for a tap share: the tap catcher and the object's
// clips. Each keeps its own steps, driven once a frame; its owner prepares it, calls `play`, and
// polls `isPlayEnd`.
class Presentation : public OZMComponent {
 public:
  void onDestroyed() override;

 protected:
  // Makes the tap catcher, once; `onTouchScreenLoaded` hears whether it is there.
  void createTouchScreen();
  virtual void onTouchScreenLoaded(bool is_loaded) = 0;
  bool hasTouchScreen() const { return static_cast<bool>(m_touch_screen); }
  void showTouchScreen();
  // Shown and not tapped since.
  bool isTouchScreenShown() const;

  // Stops what the object plays and plays `name` from its start; false without such a clip.
  bool playClip(std::string_view name);
  bool isAnimationEnd() const;

 private:
  Ref<common::TouchScreen> m_touch_screen;
};

}  // namespace ui::cmn
