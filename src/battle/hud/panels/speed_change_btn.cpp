/*
 * Steps the battle speed on a click and shows the current mode on the normal and buddy sprites.
 * The click only sets the mode on the battle manager; onChangeSpeedMode() applies the speed and
 * redraws. The sprite stems are taken on the first frame, and drawing needs them.
 */
#include "battle/hud/panels/speed_change_btn.h"

#include "app/session/game_mgr.h"
#include "battle/session/battle_mgr.h"

namespace ui::battle {

REGISTER_COMPONENT(SpeedChangeBtn);

namespace {

using Speed = ::battle::BATTLE_SPEED_MODE;

std::string stemOf(const std::string& name) {
  // Drops the last two characters, so "speed_01" gives "speed_". The min keeps the subtraction
  // from wrapping below zero for shorter names, which give an empty stem.
  return name.substr(0, name.size() - std::min<size_t>(2, name.size()));
}

}  // namespace

void SpeedChangeBtn::onFirstFrame() {
  m_sprite_name = stemOf(m_button_sprite->spriteName());
  m_sprite_name_buddy = stemOf(m_button_buddy_sprite->spriteName());
  m_UIIn = false;
  // The mode may have been set before the button started: its look follows it from the start.
  if (const Ref<::battle::BattleMgr> battles = ::battle::BattleMgr::getInstance())
    showSpeedMode(toInt(battles->_battle_speed_mode()));
}

bool SpeedChangeBtn::isFixed() {
  const Ref<GameMgr> game = GameMgr::getInstance();
  return game && (game->cl_behavior_flag & kFixedBehaviour) != 0;
}

void SpeedChangeBtn::inout(bool b) {
  if (isFixed()) return;
  const std::string_view clip = b ? IN_ANIM_NAME : OUT_ANIM_NAME;
  // A slide to the side the button is already on, or is moving to, is skipped.
  if (anim()->isPlaying(clip) || m_UIIn == b) return;
  anim()->stop();
  anim()->play(clip);
  m_UIIn = b;
}

void SpeedChangeBtn::onClick() {
  const Ref<::battle::BattleMgr> battles = ::battle::BattleMgr::getInstance();
  if (!battles) return;
  const Speed now = battles->_battle_speed_mode();
  // A click does not leave this mode, and the step below never starts from it.
  if (now == Speed::SPEED_UP_SV_NUM) return;
  // SPEED_UP3 wraps round to the default; other modes move to the next enum value.
  battles->set_battle_speed_mode(now == Speed::SPEED_UP3 ? Speed::SPEED_DEFAULT
                                                         : static_cast<Speed>(toInt(now) + 1));
}

void SpeedChangeBtn::onChangeSpeedMode() {
  if (isFixed()) return;
  const Ref<::battle::BattleMgr> battles = ::battle::BattleMgr::getInstance();
  if (!battles) return;
  // Applied even before the first frame, when the picture cannot be drawn yet.
  battles->applyGameSpeed();
  // Before the first frame the sprites' base names are unknown; that frame shows the mode.
  if (!m_sprite_name.empty()) showSpeedMode(toInt(battles->_battle_speed_mode()));
}

void SpeedChangeBtn::showSpeedMode(int32_t mode) {
  if (isFixed()) return;
  // The mode is padded to two digits: stem "speed_" with mode 2 gives "speed_02".
  m_button_sprite->set_spriteName(fmt::format("{}{:02d}", m_sprite_name, mode));
  m_button_buddy_sprite->set_spriteName(fmt::format("{}{:02d}", m_sprite_name_buddy, mode));
}

void SpeedChangeBtn::SetBuddy(bool is_buddy) {
  m_button_sprite->object()->setActive(!is_buddy);
  m_button_buddy_sprite->object()->setActive(is_buddy);
}

}  // namespace ui::battle
