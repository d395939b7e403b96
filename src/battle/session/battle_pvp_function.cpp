#include "battle/session/battle_pvp_function.h"

#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/staging/battle_action_mgr.h"
#include "battle/staging/battle_damage_mgr.h"
#include "rules/battle_plugin_mgr.h"

namespace battle {

bool BattlePvPFunction::initialize(BATTLE5_MODE mode, bool is_2d) {
  if (!BattleFunctionBase::initialize(mode, is_2d)) return false;
  DoInitialize();
  return true;
}

void BattlePvPFunction::DoInitialize() {
  // TODO(PvPMgr): the start data's `turn_max` to the rules, its `fieldid` as the field, its
  // chosen commander as the self and player member, and its seed.
  BattleParamMgr::Instance()->setupUserMemberdata();
  m_report.reset(m_battle_max);
  calcProgressCount();
}

bool BattlePvPFunction::createMgrInstance() {
  if (!BattleParamMgr::getInstance()) BattleParamMgr::Instance()->initialize(m_battle_mode);
  if (!BattleResultCmdMgr::getInstance())
    BattleResultCmdMgr::Instance()->initialize(m_battle_mode, false);
  if (!m_is_2d) {
    if (!BattleDamageMgr::getInstance()) BattleDamageMgr::Instance()->initialize();
    // The model actions of the field are a replayed battle's alone.
    if (m_battle_mode == BATTLE5_MODE::PVP && !BattleActionMgr::getInstance()) {
      BattleActionMgr::Instance()->initialize();
    }
  }
  BattleDirectionMgr::Instance()->initialize(m_battle_mode, m_is_2d);
  // TODO(PvPModelMgr): make it, with the camera manager and its "PvPCamera" control, and load
  // the PvP field and rank tables.
  return true;
}

void BattlePvPFunction::battleEnd() {
  if (!m_is_battle) return;
  if (const auto rules = BattlePluginMgr::getInstance()) rules->End();
  BattleFunctionBase::battleEnd();
}

void BattlePvPFunction::setFirstInputCmd(const std::string& input_cmd) {
  m_report.setFirstInputCmd(input_cmd, m_battle_count);
}

void BattlePvPFunction::setReport(const std::string& input_cmd, int32_t enemy_dead_bit) {
  m_report.setReport(input_cmd, enemy_dead_bit, m_battle_idx, m_battle_count);
}

bool BattlePvPFunction::isGameEnd() const {
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  return params && params->is_end;
}

void BattlePvPFunction::cbBattleSetup() {
  if (const auto rules = BattlePluginMgr::getInstance()) {
    if (m_battle_count == 0 &&
        (!rules->UserSet() || !rules->NpcAISet() || !rules->FieldSkillSet())) {
      return;
    }
    if (!rules->EnemySet()) return;
  }
  // TODO(PvPModelMgr): the PvP field's camera point, map, placement and commanders; the battle
  // starts only when they are all there.
}

void BattlePvPFunction::_battleStart() {
  if (!m_is_preload_end || !m_is_battle_setup_end) return;
  BattleFunctionBase::_battleStart();
  if (const auto rules = BattlePluginMgr::getInstance()) rules->Start();
}

void BattlePvPOnlineFunction::DoInitialize() {
  // TODO(PvPsvMgr): the entry data's `fieldid`, and the room's selected member type as the self
  // and player member.
  BattleParamMgr::Instance()->setupUserMemberdata();
  m_report.reset(m_battle_max);
  calcProgressCount();
}

void BattlePvPOnlineFunction::cbBattleSetup() {
  // TODO(PvPModelMgr): the field and the opponents, the room's own opponent in the first place;
  // the battle starts only when they are all there.
}

void BattlePvPOnlineFunction::_battleStart() {
  if (!m_is_preload_end || !m_is_battle_setup_end) return;
  m_is_battle = true;
  // TODO(PvPsvMgr): SendLoadingFinish.
}

}  // namespace battle
