#include "battle/session/battle_pvp_function.h"

#include "battle/defs/battle_defs.h"
#include "battle/rules/battle_plugin_mgr.h"
#include "battle/session/battle_param_mgr.h"

namespace battle {

bool BattlePvPFunction::initialize(BATTLE5_MODE mode, bool is_2d) {
  if (!BattleFunctionBase::initialize(mode, is_2d)) return false;
  BattleDefs::setSelfMemberType(BATTLE5_MEMBER_TYPE::USER1);
  BattleDefs::setPlayerMemberType(BATTLE5_MEMBER_TYPE::USER1);
  // TODO(PvPMgr): the seed of the start data.
  BattleParamMgr::Instance()->setupUserMemberdata();
  calcProgressCount();
  return true;
}

void BattlePvPFunction::cbBattleSetup() {
  // TODO(PvPModelMgr): the PvP field's own placement, map and cameras.
  m_is_battle_setup_end = true;
  _battleStart();
}

void BattlePvPFunction::_battleStart() {
  if (!m_is_preload_end || !m_is_battle_setup_end) return;
  BattleFunctionBase::_battleStart();
  if (const auto rules = BattlePluginMgr::getInstance()) rules->Start();
}

void BattlePvPOnlineFunction::_battleStart() {
  if (!m_is_preload_end || !m_is_battle_setup_end) return;
  BattleFunctionBase::_battleStart();
  // TODO(PvPsvMgr): tell the room that the set-up has finished.
}

}  // namespace battle
