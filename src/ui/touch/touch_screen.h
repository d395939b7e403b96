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

 private:
  UPDATE_TYPE update_type = UPDATE_TYPE::None;
  // The step of each state but `None`.
  std::map<UPDATE_TYPE, void (TouchScreen::*)()> updateFunctions;
  std::map<ANIMATION_TYPE, std::string> animationList;
  Ref<SceneObject> m_touch_screen_ui;
  bool m_is_touch_screen = false;
  Ref<Animation> m_touch_screen_anim;
  bool m_is_auto_delete = false;

 public:
  // The touch closes it too.
  bool is_self_close = true;
  // Called once, at the touch.
  Action cb_touch_screen;

  void show();
  void close();
  void ChangeUpdate(UPDATE_TYPE type) { update_type = type; }
  // Plays the first clip whose name contains "In", or "Out". False when there is none.
  bool ChangeAnimation(ANIMATION_TYPE anim);

  Ref<SceneObject> touch_screen_ui() const { return m_touch_screen_ui; }
  // Its object's own, found on first use.
  Ref<Animation> touch_screen_anim();
  // It has been shown and has not been touched since.
  bool is_touch_screen() const { return m_is_touch_screen; }
  // It destroys its object once it has closed.
  bool is_auto_delete() const { return m_is_auto_delete; }
  void set_is_auto_delete(bool is_auto_delete) { m_is_auto_delete = is_auto_delete; }

  void onCreate() override;
  void onFirstFrame() override { hide(); }
  void onFrame() override;

 private:
  bool isAnimating();
  void slideIn();
  void slideOut();
  void hide();
  void UpdateHide();
  void UpdateIn();
  void UpdateShow();
  void UpdateOut();

  COMPONENT(TouchScreen, OZMComponent, BIND(m_touch_screen_ui, m_is_auto_delete));
};

}  // namespace ui::common
