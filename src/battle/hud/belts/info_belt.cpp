#include "battle/hud/belts/info_belt.h"

#include "battle/session/battle_mgr.h"

namespace ui::battle {

REGISTER_COMPONENT(InfoBelt);

namespace {

bool isOnlinePvP() {
  const auto battles = ::battle::BattleMgr::getInstance();
  return battles && battles->_battle_mode() == BATTLE5_MODE::PVP_ONLINE;
}

}  // namespace

// In an online match the back key does not take the belt away.
bool InfoBelt::DoInitialize() {
  if (!cmn::CmnWindow01::DoInitialize()) return false;
  if (isOnlinePvP()) isBackButtonAutoClose = false;
  return true;
}

void InfoBelt::onFrame() {
  cmn::CmnWindow01::onFrame();
  if (!isOnlinePvP()) return;
  // TODO(EnemySet::isEnemyCardPlayed): once the opponent has played a card, and until the game
  // ends, the belt says so (PVP 50 1) on every such frame.
}

}  // namespace ui::battle
