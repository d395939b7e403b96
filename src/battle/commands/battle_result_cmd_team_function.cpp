#include "battle/commands/battle_result_cmd_team_function.h"

#include "battle/session/battle_mgr.h"

namespace battle {

using Team = BattleResultCmdTeamFunction;
using Race = BattleResultCmdTeamRaceFunction;
using Cmd = BATTLE5_RESULT_CMD;
using N = DIRECTION_NOTICE;

bool Team::isBetweenGroups() const {
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  return battles && battles->_is_battle() && m_res_cmd_grp_name.empty() && params();
}

void Team::execResultCmdGrpStart() {
  BattleResultCmdFunctionBase::execResultCmdGrpStart();
  const std::string& name = m_res_cmd_grp_name;
  if (startRoomGroup(name)) return;
  if (name == "RecvApiBurstSkillExecR") {
    const Ref<BattleParamMgr> battle = params();
    if (battle && isExistResCmd(Cmd::HAND_DISCARD)) battle->notifyHandDiscardExec();
  } else if (name == "RecvApiChaliceSphrExecUserPhase") {
    direct(N::CHALICE_SPHR_EXEC_USER_PHASE);
  } else if (name == "RecvApiEnemyPhase") {
    direct(N::ENEMY_PHASE);
  } else if (name == "RecvApiChaliceSphrExecEnemyPhase") {
    direct(N::CHALICE_SPHR_EXEC_ENEMY_PHASE);
  }
}

void Team::execResultCmdGrpEnd() {
  BattleResultCmdFunctionBase::execResultCmdGrpEnd();
  const std::string& name = m_last_res_cmd_grp_name;
  if (endRoomGroup(name)) return;
  if (name == "RecvApiChaliceSphrExecUserPhase") {
    direct(N::CHALICE_SPHR_EXEC_USER_PHASE_END);
  } else if (name == "RecvApiEnemyPhase") {
    direct(N::ENEMY_PHASE_END);
  } else if (name == "RecvApiChaliceSphrExecEnemyPhase") {
    direct(N::CHALICE_SPHR_EXEC_ENEMY_PHASE_END);
  } else if (name == "RecvApiContinuePhaseStart") {
    direct(N::CONTINUE, false);
  } else if (name == "RecvApiGameOver" || name == "RecvApiContinue") {
    const Ref<BattleParamMgr> battle = params();
    const Ref<BattleMgr> battles = BattleMgr::getInstance();
    const bool waits = battle && battle->getContinueWaitNum() > 0;
    const bool offers_continue = battles && battles->_continue_mode() != CONTINUE_MODE::NONE;
    if (name == "RecvApiGameOver" && (waits || !offers_continue)) return;
    direct(N::CONTINUE_END);
  }
}

void Team::execDirectionEnd() {
  if (!isBetweenGroups()) return;
  if (params()->is_end) direct(N::BATTLE_END, false);
  // TODO(BattlesvMgr): the phase's finish message through the room client, when the session
  // exists: TurnPhaseFinish after "RecvApiTurnPhase", UserAttackFinish after "RecvApiUserAttack",
  // ChaliceSphrExecUserPhaseFinish, EnemyPhaseFinish and ChaliceSphrExecEnemyPhaseFinish after
  // theirs, and GameOverPhaseFinish after "RecvApiContinue" and "RecvApiGameOver".
}

void Team::execComeback() {
  if (!m_wait_comeback) return;
  BattleResultCmdFunctionBase::execComeback();
  execExtractGroup("RecvRoomComeback", true, true);
  execExtractGroup("RecvApiGameEnd", true, true);
}

void Race::execResultCmdGrpStart() {
  Team::execResultCmdGrpStart();
  const std::string& name = m_res_cmd_grp_name;
  if (name == "RecvGimmickAttackPhase") {
    direct(N::GIMMICK_PHASE);
  } else if (name == "RecvGimmickAttackPhaseEnd") {
    direct(N::GIMMICK_PHASE_END, false);
  }
}

void Race::execResultCmdGrpEnd() {
  Team::execResultCmdGrpEnd();
  // TODO(BattlesvMgr): GimmickAttackPhaseFinish after "RecvGimmickAttackPhaseEnd", when the
  // session exists. The other group ends are those of a team battle.
}

void Race::execDirectionEnd() {
  // TODO(BattlesvMgr): after "RecvApiTurnPhase" with its gimmick preview held (mp_gimmick_prev),
  // GIMMICK_PREVIEW in place of the team step, and after "RecvApiUserAttack" with its fixed
  // gimmick (mp_gimmick_fix), GIMMICK_FIX; the presentation then sends the finish itself. The
  // other presentation ends are those of a team battle.
  Team::execDirectionEnd();
}

}  // namespace battle
