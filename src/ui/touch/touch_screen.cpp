/*
 * Runs the prompt as a small state machine: onFrame looks up the step of the present state, which
 * slides the prompt in, waits for a touch, slides it out and then hides or destroys it. A separate
 * flag records that a touch is still awaited, and it can outlive a change of state.
 */
#include "ui/touch/touch_screen.h"

#include "engine/core/text.h"
#include "ui/touch/finger.h"
#include "ui/ui_host.h"

namespace ui::common {

REGISTER_COMPONENT(TouchScreen);

void TouchScreen::onCreate() {
  updateFunctions = {{UPDATE_TYPE::Hide, &TouchScreen::UpdateHide},
                     {UPDATE_TYPE::In, &TouchScreen::UpdateIn},
                     {UPDATE_TYPE::Show, &TouchScreen::UpdateShow},
                     {UPDATE_TYPE::Out, &TouchScreen::UpdateOut}};
  UiHost::scene_change_started += bind(this, [this] { destroy(object()); });
}

void TouchScreen::show() {
  // A call while the prompt slides out is accepted and turns it back in.
  if (update_type == UPDATE_TYPE::Show) return;
  m_is_touch_screen = true;
  slideIn();
}

void TouchScreen::close() {
  if (update_type == UPDATE_TYPE::Hide) return;
  m_is_touch_screen = false;
  slideOut();
}

// On first use each animation takes the first clip whose name holds its own.
Ref<Animation> TouchScreen::touch_screen_anim() {
  if (m_touch_screen_anim) return m_touch_screen_anim;
  m_touch_screen_anim = getComponent<Animation>();
  if (!m_touch_screen_anim) return nullptr;
  for (const Ref<AnimationState>& clip : m_touch_screen_anim->states()) {
    for (const ANIMATION_TYPE anim : {ANIMATION_TYPE::In, ANIMATION_TYPE::Out}) {
      // try_emplace keeps the first match, so later clips with the same text in their names are
      // ignored.
      if (containsText(clip->name(), enumName(anim))) animationList.try_emplace(anim, clip->name());
    }
  }
  return m_touch_screen_anim;
}

bool TouchScreen::ChangeAnimation(ANIMATION_TYPE anim) {
  const Ref<Animation> animation = touch_screen_anim();
  if (!animation) return false;
  const auto clip = animationList.find(anim);
  if (clip == animationList.end() || !animation->state(clip->second)) return false;
  return animation->play(clip->second);
}

bool TouchScreen::isAnimating() {
  const Ref<Animation> animation = touch_screen_anim();
  return animation && animation->isPlaying();
}

void TouchScreen::slideIn() {
  m_touch_screen_ui->setActive(true);
  // The result can be ignored: without a clip nothing is playing, and the next UpdateIn moves
  // straight on to Show.
  ChangeAnimation(ANIMATION_TYPE::In);
  update_type = UPDATE_TYPE::In;
}

void TouchScreen::slideOut() {
  ChangeAnimation(ANIMATION_TYPE::Out);
  update_type = UPDATE_TYPE::Out;
}

void TouchScreen::hide() {
  m_touch_screen_ui->setActive(false);
  update_type = UPDATE_TYPE::Hide;
}

void TouchScreen::UpdateHide() {
  // Serves a show() made before the first frame: onFirstFrame then hides the prompt, but the flag
  // is still set, so it slides in again from here.
  if (m_is_touch_screen) slideIn();
}

void TouchScreen::UpdateIn() {
  if (!isAnimating()) update_type = UPDATE_TYPE::Show;
}

void TouchScreen::UpdateShow() {
  if (!m_is_touch_screen || !Finger::isDown()) return;
  // Without is_self_close the prompt stays in Show until close() is called, and the cleared flag
  // keeps further touches from counting.
  m_is_touch_screen = false;
  cb_touch_screen.take()();
  if (is_self_close) slideOut();
}

void TouchScreen::UpdateOut() {
  if (isAnimating()) return;
  m_is_auto_delete ? destroy(object()) : hide();
}

void TouchScreen::onFrame() {
  // None has no step, so nothing happens until onFirstFrame has called hide().
  if (const auto step = updateFunctions.find(update_type); step != updateFunctions.end()) {
    (this->*step->second)();
  }
}

}  // namespace ui::common
