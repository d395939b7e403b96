/*
 * Fades a message strip in and out over the battle and blocks touches with a wall during the
 * fade-in. Open() and Close() each stop the running fade before starting their own, so at most one
 * routine drives the animation. The wall belongs to this strip from Open() until the fade-in ends,
 * the strip closes or the object is destroyed, whichever comes first.
 */
#include "battle/hud/panels/info_belt_dravel_change.h"

#include "shared/text/str_table.h"
#include "ui/effects/screen_effect_mgr.h"

namespace ui::battle {

REGISTER_COMPONENT(InfoBeltDravelChange);

void InfoBeltDravelChange::setMsg(std::string_view text) {
  m_bodyText->set_text(StrTable::convTag(std::string(text)));
}

void InfoBeltDravelChange::Open() {
  if (std::exchange(m_is_open, true)) return;
  if (!m_has_wall) ScreenEffectMgr::Instance()->createWall();
  m_has_wall = true;
  object()->setActive(true);
  // A fade-out left running would reach its end and switch the reopened strip off.
  m_fade.stop();
  m_fade = startRoutine(fadeIn());
}

// A close during the fade-in takes its wall down too, or the battle could not be touched again.
void InfoBeltDravelChange::Close() {
  if (!std::exchange(m_is_open, false)) return;
  m_fade.stop();
  dropWall();
  m_fade = startRoutine(fadeOut());
}

Routine InfoBeltDravelChange::fadeIn() {
  const Ref<Animation> anim = animation();
  if (anim) {
    anim->stop();
    anim->play(InAnimationName());
    while (anim && anim->isPlaying(InAnimationName())) co_await nextFrame();
  }
  // Without an Animation component this is reached at once, so the wall does not stay up.
  dropWall();
}

Routine InfoBeltDravelChange::fadeOut() {
  const Ref<Animation> anim = animation();
  if (anim) {
    anim->stop();
    anim->play(OutAnimationName());
    while (anim && anim->isPlaying(OutAnimationName())) co_await nextFrame();
  }
  object()->setActive(false);
}

void InfoBeltDravelChange::dropWall() {
  const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::getInstance();
  // Clearing the flag first means repeated calls clear one created wall only once.
  if (std::exchange(m_has_wall, false) && effects) effects->clearCreateWall();
}

Ref<Animation> InfoBeltDravelChange::animation() const { return getComponent<Animation>(); }

void InfoBeltDravelChange::onDestroyed() {
  dropWall();
  OZMComponent::onDestroyed();
}

}  // namespace ui::battle
