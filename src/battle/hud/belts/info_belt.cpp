#include "battle/hud/belts/info_belt.h"

#include "battle/hud/enemies/enemy_set.h"
#include "battle/session/battle_mgr.h"
#include "shared/text/str_table.h"

namespace ui::battle {

REGISTER_COMPONENT(InfoBelt);

namespace {

// "Your opponent has played a card."
constexpr int32_t kOpponentPlayedSub = 50;
constexpr int32_t kOpponentPlayedText = 1;

bool isOnlinePvP() {
  const auto battles = ::battle::BattleMgr::getInstance();
  return battles && battles->_battle_mode() == BATTLE5_MODE::PVP_ONLINE;
}

}  // namespace

// In an online match the back key does not take the belt away.
bool InfoBelt::DoInitialize() {
  cmn::CmnWindow01::DoInitialize();
  if (isOnlinePvP()) isBackButtonAutoClose = false;
  return true;
}

void InfoBelt::onFrame() {
  cmn::CmnWindow01::onFrame();
  if (!isOnlinePvP()) return;
  const auto enemies = EnemySet::getInstance();
  const auto battles = ::battle::BattleMgr::getInstance();
  if (enemies && enemies->isEnemyCardPlayed() && battles && !battles->isGameEnd()) {
    setMsg(StrTable::getString(StrTable::MAIN_ID::PVP, kOpponentPlayedSub, kOpponentPlayedText));
  }
}

}  // namespace ui::battle
