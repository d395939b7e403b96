#pragma once

#include "engine/anim/animation.h"
#include "shared/singleton/ozm_component.h"

namespace ui::common {

// Shows a prompt and waits for a touch anywhere on the screen. Made from "Cmn_TouchScreen"; it
// destroys itself when a scene change begins.
class TouchScreen : public OZMComponent {
 public:
  enum class UPDATE_TYPE { Hide, In, Show, Out, None };
  NAMED_ENUM(ANIMATION_TYPE, int32_t, In, Out);

  // Called once, at the touch.
  Action cb_touch_screen;
  // The touch closes it too.
  bool is_self_close = true;
  // It destroys its object once it has closed.
  bool is_auto_delete = false;

  void show();
  void close();
  void ChangeUpdate(UPDATE_TYPE type) { update_type = type; }
  // Plays the first clip whose name contains "In", or "Out". False when there is none.
  bool ChangeAnimation(ANIMATION_TYPE anim);

  Ref<SceneObject> touch_screen_ui() const { return m_touch_screen_ui; }
  Ref<Animation> touch_screen_anim() const { return getComponent<Animation>(); }
  // It has been shown and has not been touched since.
  bool is_touch_screen() const { return m_is_touch_screen; }

  void onCreate() override;
  void onFirstFrame() override { hide(); }
  void onFrame() override;

 private:
  bool isAnimating() const;
  void slideIn();
  void slideOut();
  void hide();
  void takeTouch();

  UPDATE_TYPE update_type = UPDATE_TYPE::None;
  Ref<SceneObject> m_touch_screen_ui;
  bool m_is_touch_screen = false;
  COMPONENT(TouchScreen, OZMComponent, BIND(m_touch_screen_ui, is_auto_delete));
};

}  // namespace ui::common
