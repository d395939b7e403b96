#include "ui/touch/touch_screen.h"

#include "engine/core/text.h"
#include "ui/touch/finger.h"
#include "ui/ui_host.h"

namespace ui::common {

REGISTER_COMPONENT(TouchScreen);

void TouchScreen::onCreate() {
  UiHost::scene_change_started += bind(this, [this] { destroy(object()); });
}

void TouchScreen::show() {
  if (update_type == UPDATE_TYPE::Show) return;
  m_is_touch_screen = true;
  slideIn();
}

void TouchScreen::close() {
  if (update_type == UPDATE_TYPE::Hide) return;
  m_is_touch_screen = false;
  slideOut();
}

bool TouchScreen::ChangeAnimation(ANIMATION_TYPE anim) {
  const Ref<Animation> animation = touch_screen_anim();
  if (!animation) return false;
  for (const Ref<AnimationState>& clip : animation->states()) {
    if (containsText(clip->name(), enumName(anim))) return animation->play(clip->name());
  }
  return false;
}

bool TouchScreen::isAnimating() const {
  return touch_screen_anim() && touch_screen_anim()->isPlaying();
}

void TouchScreen::slideIn() {
  m_touch_screen_ui->setActive(true);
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

void TouchScreen::takeTouch() {
  m_is_touch_screen = false;
  cb_touch_screen.take()();
  if (alive() && is_self_close) slideOut();
}

void TouchScreen::onFrame() {
  switch (update_type) {
    case UPDATE_TYPE::Hide:
      if (m_is_touch_screen) slideIn();
      break;
    case UPDATE_TYPE::In:
      if (!isAnimating()) update_type = UPDATE_TYPE::Show;
      break;
    case UPDATE_TYPE::Show:
      if (m_is_touch_screen && Finger::isDown()) takeTouch();
      break;
    case UPDATE_TYPE::Out:
      if (!isAnimating()) is_auto_delete ? destroy(object()) : hide();
      break;
    case UPDATE_TYPE::None: break;
  }
}

}  // namespace ui::common
