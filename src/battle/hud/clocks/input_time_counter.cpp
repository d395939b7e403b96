/*
 * Sets how long the player may choose cards: 30 seconds, 40 while a member of the user side
 * bursts, or the room's own limit in an online PvP battle. Both initialize and resetTime ask
 * getInputTime afresh, so the length is settled at those moments and a burst that starts during a
 * count does not stretch it before the next reset.
 */
#include "battle/hud/clocks/input_time_counter.h"

#include "arena/pvpsv_mgr.h"

#include "battle/defs/battle_defs.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"

namespace ui::battle {

REGISTER_COMPONENT(InputTimeCounter);

namespace {

bool isUserSideBursting() {
  const auto params = ::battle::BattleParamMgr::getInstance();
  if (!params) return false;
  // User side types run from 1 to BATTLE5_USER_MAX inclusive. A type with no member, or a member
  // without dravel data, is passed over.
  for (int32_t type = 1; type <= Const::BATTLE5_USER_MAX; ++type) {
    const auto member = params->getMemberData(static_cast<BATTLE5_MEMBER_TYPE>(type));
    if (member && member->dravel && member->dravel->isBurst()) return true;
  }
  return false;
}

}  // namespace

// Out of sight until a battle's flow shows it.
void InputTimeCounter::onCreate() {
  common::TimeCounter::onCreate();
  s_instance = this;
  object()->setActive(false);
}

float InputTimeCounter::getInputTime() {
  using ::battle::BattleDefs;
  if (BattleDefs::isOnlineBattle() && BattleDefs::isPvPMode()) {
    // The limit that the arena's room server reports, in whole seconds.
    const Ref<PvPsvMgr> arena_room = PvPsvMgr::getInstance();
    // A limit of 0 or less counts as none and falls back to 30 seconds. Burst is not looked at in
    // this branch.
    return arena_room && arena_room->limitTime() > 0 ? static_cast<float>(arena_room->limitTime())
                                                     : TIME_SELECT;
  }
  const auto battles = ::battle::BattleMgr::getInstance();
  if (!battles || !battles->_is_battle()) return TIME_SELECT;
  return isUserSideBursting() ? TIME_SELECT_BURST : TIME_SELECT;
}

bool InputTimeCounter::initialize() {
  return common::TimeCounter::initialize(getInputTime(), 0, TIME_SELECT_BOADER, true);
}

void InputTimeCounter::resetTime() {
  const float time = getInputTime();
  setRange(time, 0);
  setTime(time);
}

void InputTimeCounter::SetBuddy(bool is_buddy) {
  if (m_buddy_base) m_buddy_base->set_enabled(is_buddy);
  if (m_normal_base) m_normal_base->set_enabled(!is_buddy);
}

}  // namespace ui::battle
