/*
 * Carries two kinds of player-versus-player battle from phase to phase through the base class's
 * hooks: a group's start applies some commands early and raises its notice, its end raises the
 * closing notice, and execDirectionEnd() decides what follows once a stage is over.
 * BattleResultCmdPvPFunction asks BattlePluginMgr for the next phase or for game overs, while
 * BattleResultCmdPvPOnlineFunction tells the arena room that a turn phase or user attack has been
 * shown. Both react only between groups, with m_last_res_cmd_grp_name telling which one ended.
 */
#include "battle/commands/battle_result_cmd_pvp_function.h"

#include "arena/pvpsv_mgr.h"

#include "battle/defs/battle_defs.h"
#include "battle/session/battle_mgr.h"
#include "rules/battle_plugin_mgr.h"

namespace battle {

using PvP = BattleResultCmdPvPFunction;
using Online = BattleResultCmdPvPOnlineFunction;
using Cmd = BATTLE5_RESULT_CMD;
using N = DIRECTION_NOTICE;

namespace {

// Stages also end within a group, after its batches; an empty open name limits the reaction to
// those between groups. True also means that params() is there, which the callers use unchecked.
bool isRunningBetweenGroups(const std::string& open_group) {
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  return battles && battles->_is_battle() && open_group.empty() && BattleParamMgr::getInstance();
}

}  // namespace

bool PvP::initialize() {
  m_precontinue_res_cmd_grp_name.clear();
  return BattleResultCmdFunctionBase::initialize();
}

// A replayed turn tells the turn alone: the side follows the phases.
void PvP::execResultCmd(const ResultCmd& res_cmd) {
  if (res_cmd.is<cmd::TURN>()) {
    if (const Ref<BattleParamMgr> battle = params()) battle->turn = res_cmd.as<cmd::TURN>().turn;
    return;
  }
  BattleResultCmdFunctionBase::execResultCmd(res_cmd);
}

void PvP::execResultCmdGrpStart() {
  BattleResultCmdFunctionBase::execResultCmdGrpStart();
  const std::string& name = m_res_cmd_grp_name;
  if (name == "battle5_api_pvp_start") {
    direct(N::BATTLE_START, false);
  } else if (name == "battle5_api_pvp_turn_phase") {
    applyTurnPhase();
    direct(N::TURN_PHASE);
  } else if (name == "battle5_api_pvp_user_phase") {
    startUserPhase();
  } else if (name == "battle5_api_pvp_user_attack") {
    startUserAttack();
  }
}

void PvP::execResultCmdGrpEnd() {
  // The base call comes first: it moves the open name to m_last_res_cmd_grp_name, so a notice that
  // ends at once finds no group open.
  BattleResultCmdFunctionBase::execResultCmdGrpEnd();
  const std::string& name = m_last_res_cmd_grp_name;
  if (name == "battle5_api_pvp_start") {
    direct(N::BATTLE_START_END);
  } else if (name == "battle5_api_pvp_turn_phase") {
    direct(N::TURN_PHASE_END);
  } else if (name == "battle5_api_pvp_user_phase") {
    endUserPhase();
  } else if (name == "battle5_api_pvp_user_attack") {
    direct(N::USER_PHASE_END);
  } else if (name == "battle5_api_pvp_member_gameover") {
    // Goes on only with the last fall: a group that leaves another member waiting ends without a
    // reaction.
    if (gameOverWaitList().empty()) notifyDirectionEnd();
  }
}

std::vector<BATTLE5_MEMBER_TYPE> PvP::gameOverWaitList() const {
  const Ref<BattleParamMgr> battle = params();
  if (!battle) return {};
  std::vector<BATTLE5_MEMBER_TYPE> members = battle->getGameOverWaitList(0);
  std::ranges::copy(battle->getGameOverWaitList(1), std::back_inserter(members));
  return members;
}

void PvP::execDirectionEnd() {
  if (!isRunningBetweenGroups(m_res_cmd_grp_name)) return;
  const Ref<BattleParamMgr> battle = params();
  const std::vector<BATTLE5_MEMBER_TYPE> waiting = gameOverWaitList();
  // Raised without a wait, since the end of a waited stage would lead back here and raise
  // BATTLE_END again.
  if (battle->is_end && waiting.empty()) direct(N::BATTLE_END, false);
  if (!waiting.empty()) {
    const Ref<BattlePluginMgr> rules = BattlePluginMgr::getInstance();
    for (const BATTLE5_MEMBER_TYPE member : waiting) {
      if (rules) rules->GameOver(member);
    }
    m_precontinue_res_cmd_grp_name = m_last_res_cmd_grp_name;
    return;
  }
  if (battle->is_end || battle->is_continue) return;
  const std::string& last = m_last_res_cmd_grp_name;
  // After battle5_api_pvp_start and battle5_api_pvp_user_phase no phase is asked for here.
  if (last == "battle5_api_pvp_turn_phase" || last == "battle5_api_pvp_user_attack") {
    nextPhase(last);
  } else if (last == "battle5_api_pvp_member_gameover") {
    if (events()) events()->player_fell();
    // The last group is now the game over itself, so the phase it interrupted is taken from the
    // kept name: battle5_api_pvp_user_attack there leads to TurnPhase().
    nextPhase(m_precontinue_res_cmd_grp_name);
  }
}

void PvP::nextPhase(const std::string& res_cmd_grp_name) {
  const Ref<BattlePluginMgr> rules = BattlePluginMgr::getInstance();
  if (!rules) return;
  // Any name but the turn phase's, an empty one included, leads to TurnPhase().
  if (res_cmd_grp_name == "battle5_api_pvp_turn_phase") {
    rules->UserPhase();
  } else {
    rules->TurnPhase();
  }
}

// The room's turn tells the turn alone.
void Online::execResultCmd(const ResultCmd& res_cmd) {
  const Ref<BattleParamMgr> battle = params();
  if (res_cmd.is<cmd::TURN>() || res_cmd.is<cmd::RESUME_TURN>()) {
    if (battle) {
      battle->turn = res_cmd.is<cmd::TURN>() ? res_cmd.as<cmd::TURN>().turn
                                             : res_cmd.as<cmd::RESUME_TURN>().turn;
    }
    return;
  }
  BattleResultCmdFunctionBase::execResultCmd(res_cmd);
  // The second player sees the room's end from the other side.
  if (!res_cmd.is<cmd::END>() || !battle ||
      !BattleDefs::isEnemyMember(BattleDefs::getSelfMemberType())) {
    return;
  }
  // Read after the base call has applied END. The else matters: with two separate tests, ENEMY_WIN
  // would become USER_WIN and then turn back.
  if (battle->end_type == BATTLE_END_TYPE::ENEMY_WIN) {
    battle->setBattleEndType(BATTLE_END_TYPE::USER_WIN);
  } else if (battle->end_type == BATTLE_END_TYPE::USER_WIN) {
    battle->setBattleEndType(BATTLE_END_TYPE::ENEMY_WIN);
  }
}

BATTLE_END Online::convBattleEndType(BATTLE_END type) const {
  const Ref<PvPsvMgr> arena_room = PvPsvMgr::getInstance();
  return arena_room ? arena_room->convBattleEndType(type) : type;
}

void Online::execResultCmdGrpStart() {
  BattleResultCmdFunctionBase::execResultCmdGrpStart();
  // The result is not needed: a group of another name just has its commands applied.
  startRoomGroup(m_res_cmd_grp_name);
}

void Online::execResultCmdGrpEnd() {
  BattleResultCmdFunctionBase::execResultCmdGrpEnd();
  endRoomGroup(m_last_res_cmd_grp_name);
}

void Online::execDirectionEnd() {
  if (!isRunningBetweenGroups(m_res_cmd_grp_name)) return;
  const Ref<BattleParamMgr> battle = params();
  const bool waits = battle->getGameOverWaitNum(0) > 0 || battle->getGameOverWaitNum(1) > 0;
  if (battle->is_end && !waits) direct(N::BATTLE_END, false);
  if (!battle->is_end && events()) events()->player_fell();
  const Ref<PvPsvMgr> arena_room = PvPsvMgr::getInstance();
  // The room has closed the match, which it may do while its last phases are still being shown:
  // nobody waits for their answers any more.
  if (!arena_room || arena_room->isGameEnd()) return;
  // An answer that cannot go over a lost link is the session's to notice: it offers the reconnect.
  if (m_last_res_cmd_grp_name == "RecvApiTurnPhase") arena_room->SendTurnPhaseFinish();
  if (m_last_res_cmd_grp_name == "RecvApiUserAttack") arena_room->SendUserAttackFinish();
}

// Erases the group from wherever it stands in the queue, so it does not run again as a queued one;
// its batches are shown as immediate.
void Online::applyComeback() { execExtractGroup("RecvRoomComeback", true, true); }

}  // namespace battle
