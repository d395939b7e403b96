#include "battle/commands/battle_result_cmd_team_function.h"

#include "battle/session/battle_mgr.h"
#include "raid/rooms/battlesv_mgr.h"

namespace battle {
namespace {

// Tells the room that a phase has been presented. A battle that cannot tell it would wait for
// the next phase forever: the player is offered the reconnect instead, through the session when
// there is one. False when there is none to do it.
template <class M>
bool sendFinish(bool (room::BattlesvClient::*send)()) {
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  if (rooms && rooms->IsConnected() && (rooms->mp_battlesv_client.get()->*send)()) return true;
  logWarning("{} could not go to the room", M::kName);
  if (!rooms) return false;
  rooms->notifyLinkLost();
  return true;
}

}  // namespace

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
    if (name == "RecvApiGameOver" && !offersContinue()) return;
    direct(N::CONTINUE_END);
  }
}

void Team::execDirectionEnd() {
  if (!isBetweenGroups()) return;
  if (params()->is_end) direct(N::BATTLE_END, false);
  const std::string& last = m_last_res_cmd_grp_name;
  bool told = true;
  if (last == "RecvApiTurnPhase") {
    told = sendFinish<room::TurnPhaseFinish>(&room::BattlesvClient::SendTurnPhaseFinish);
  } else if (last == "RecvApiUserAttack") {
    told = sendFinish<room::UserAttackFinish>(&room::BattlesvClient::SendUserAttackFinish);
  } else if (last == "RecvApiChaliceSphrExecUserPhase") {
    told = sendFinish<room::ChaliceSphrExecUserPhaseFinish>(
        &room::BattlesvClient::SendChaliceSphrExecUserPhaseFinish);
  } else if (last == "RecvApiEnemyPhase") {
    told = sendFinish<room::EnemyPhaseFinish>(&room::BattlesvClient::SendEnemyPhaseFinish);
  } else if (last == "RecvApiChaliceSphrExecEnemyPhase") {
    told = sendFinish<room::ChaliceSphrExecEnemyPhaseFinish>(
        &room::BattlesvClient::SendChaliceSphrExecEnemyPhaseFinish);
  } else if (last == "RecvApiContinue" || (last == "RecvApiGameOver" && offersContinue())) {
    told = sendFinish<room::GameOverPhaseFinish>(&room::BattlesvClient::SendGameOverPhaseFinish);
  }
  if (!told) direct(N::DISCONNECT, false);
}

// No member still decides on a continue, and the battle offers one.
bool Team::offersContinue() const {
  const Ref<BattleParamMgr> battle = params();
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  const bool waits = battle && battle->getContinueWaitNum() > 0;
  return !waits && battles && battles->_continue_mode() != CONTINUE_MODE::NONE;
}

void Team::applyComeback() {
  execExtractGroup("RecvRoomComeback", true, true);
  execExtractGroup("RecvApiGameEnd", true, true);
}

void Team::execComeback() {
  if (!m_wait_comeback) return;
  BattleResultCmdFunctionBase::execComeback();
  // A battle that ended while the player was away has no further group whose end would stage
  // the battle's end: it is staged now.
  if (params() && params()->is_end) direct(N::BATTLE_END, false);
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
  if (m_last_res_cmd_grp_name == "RecvGimmickAttackPhaseEnd" &&
      !sendFinish<room::GimmickAttackPhaseFinish>(
          &room::BattlesvClient::SendGimmickAttackPhaseFinish)) {
    direct(N::DISCONNECT, false);
  }
}

void Race::execDirectionEnd() {
  // A gimmick that the room announced for this step is staged in place of the team's step: the
  // race's presentation itself sends the step's finish once its staging is done.
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  if (isBetweenGroups() && rooms) {
    const std::string& last = m_last_res_cmd_grp_name;
    if (last == "RecvApiTurnPhase" && rooms->mp_gimmick_prev) {
      return direct(N::GIMMICK_PREVIEW, false);
    }
    if (last == "RecvApiUserAttack" && rooms->mp_gimmick_fix) return direct(N::GIMMICK_FIX, false);
  }
  Team::execDirectionEnd();
}

}  // namespace battle
