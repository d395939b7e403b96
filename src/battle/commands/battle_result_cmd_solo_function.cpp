/*
 * Walks a solo battle from phase to phase. The start of a command group stages the phase's opening
 * picture, its end stages the closing one, and execDirectionEnd, once staging is over, has
 * nextPhase ask the rules plugin for the phase that follows. The step is chosen by
 * m_last_res_cmd_grp_name, the group that ended last, so that name must be right before a
 * presentation ends. A continue breaks the chain: m_precontinue_res_cmd_grp_name keeps the place,
 * and the chain takes it up again from there.
 */
#include "battle/commands/battle_result_cmd_solo_function.h"

#include "battle/session/battle_mgr.h"
#include "rules/battle_plugin.h"
#include "rules/battle_plugin_mgr.h"

namespace battle {

using Solo = BattleResultCmdSoloFunction;
using Cmd = BATTLE5_RESULT_CMD;
using N = DIRECTION_NOTICE;

namespace {

Ref<BattlePluginMgr> rules() { return BattlePluginMgr::getInstance(); }

}  // namespace

// With no callback bound the window counts as closed. A battle that is over overrides an open
// window, so its last group can still end.
bool Solo::holdsGroupEnd() const {
  const Ref<BattleParamMgr> battle = params();
  return is_reserving && is_reserving() && !(battle && battle->is_end);
}

void Solo::execResultCmdGrpStart() {
  BattleResultCmdFunctionBase::execResultCmdGrpStart();
  const std::string& name = m_res_cmd_grp_name;
  if (name == "battle5_api_start") {
    direct(N::BATTLE_START, false);
  } else if (name == "battle5_api_turn_phase") {
    applyTurnPhase();
    execExtract(Cmd::PLAY_LOG_STATE, false, false);
    direct(N::TURN_PHASE);
  } else if (name == "battle5_api_user_phase") {
    startUserPhase();
  } else if (name == "battle5_api_user_attack") {
    execExtract(Cmd::CHALICE_SPHR_PLAYABLE, true, false);
    startUserAttack();
  } else if (name == "battle5_api_chalice_sphr_exec_user_phase") {
    direct(N::CHALICE_SPHR_EXEC_USER_PHASE);
  } else if (name == "battle5_api_enemy_phase") {
    direct(N::ENEMY_PHASE);
  } else if (name == "battle5_api_chalice_sphr_exec_enemy_phase") {
    direct(N::CHALICE_SPHR_EXEC_ENEMY_PHASE);
  }
}

void Solo::execResultCmdGrpEnd() {
  // Kept because the base call replaces the last group's name. With a reservation after
  // battle5_api_turn_phase, the name goes back to that phase, and execDirectionEnd still asks for
  // the user phase.
  const std::string before = m_last_res_cmd_grp_name;
  BattleResultCmdFunctionBase::execResultCmdGrpEnd();
  const std::string& name = m_last_res_cmd_grp_name;
  // A reservation answers between two phases, and moves neither on.
  if (name == "battle5_api_chalice_sphr_reserve") {
    m_last_res_cmd_grp_name = before;
    return;
  }
  const Ref<BattleParamMgr> battle = params();
  if (name == "battle5_api_start") {
    direct(N::BATTLE_START_END);
  } else if (name == "battle5_api_turn_phase") {
    direct(N::TURN_PHASE_END);
  } else if (name == "battle5_api_user_phase") {
    endUserPhase();
  } else if (name == "battle5_api_user_attack") {
    direct(N::USER_PHASE_END);
  } else if (name == "battle5_api_chalice_sphr_exec_user_phase") {
    direct(N::CHALICE_SPHR_EXEC_USER_PHASE_END);
  } else if (name == "battle5_api_enemy_phase") {
    direct(N::ENEMY_PHASE_END);
  } else if (name == "battle5_api_chalice_sphr_exec_enemy_phase") {
    direct(N::CHALICE_SPHR_EXEC_ENEMY_PHASE_END);
  } else if (name == "battle5_api_gameover" || name == "battle5_api_continue") {
    // While a member still has to decide on a continue, a game over stages no closing picture; a
    // continue stages it regardless.
    if (name == "battle5_api_gameover" && battle && battle->getContinueWaitNum() > 0) return;
    direct(N::CONTINUE_END);
  } else if (name == "battle5_api_continue_data_get") {
    // The hand slots, commander panels and enemy panels start again from the battle state.
    const Ptr<BattleEvents> events = this->events();
    events->comeback();
    // No picture is staged for this group here, so the end of staging is reported directly.
    notifyDirectionEnd();
  }
}

void Solo::execDirectionEnd() {
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  const Ref<BattleParamMgr> battle = params();
  if (!battles || !battles->_is_battle() || !m_res_cmd_grp_name.empty() || !battle) return;
  if (battle->is_end) {
    direct(N::BATTLE_END, false);
    return;
  }
  if (battle->is_continue) {
    // After the continue the chain resumes from this group: a fall in battle5_api_enemy_phase
    // later leads to ChaliceSphrExecEnemyPhase, not to a new turn.
    m_precontinue_res_cmd_grp_name = m_last_res_cmd_grp_name;
    direct(N::CONTINUE, false);
    return;
  }
  const BATTLE5_MODE mode = battles->_battle_mode();
  const bool no_continue = battles->_continue_mode() == CONTINUE_MODE::NONE ||
                           mode == BATTLE5_MODE::STORY || mode == BATTLE5_MODE::ALCHEMIST ||
                           mode == BATTLE5_MODE::STORY_ALCHEMIST;
  const std::vector<BATTLE5_MEMBER_TYPE> waiting = battle->getContinueWaitList();
  if (no_continue && !waiting.empty()) {
    // The list is a copy, so the loop does not depend on what GameOver does to the battle's own
    // list.
    for (const BATTLE5_MEMBER_TYPE member : waiting) {
      if (const auto mgr = rules()) mgr->GameOver(member);
    }
    m_precontinue_res_cmd_grp_name = m_last_res_cmd_grp_name;
    return;
  }
  DisableCanDoNextPhase();
  const std::string& last = m_last_res_cmd_grp_name;
  if (last == "battle5_api_turn_phase" || last == "battle5_api_user_attack" ||
      last == "battle5_api_chalice_sphr_exec_user_phase" || last == "battle5_api_enemy_phase" ||
      last == "battle5_api_chalice_sphr_exec_enemy_phase") {
    nextPhase(last);
  } else if (last == "battle5_api_continue") {
    battle->notifyRoomComeback();
    // The next phase is not asked for yet: that happens once battle5_api_continue_data_get has
    // ended and been staged.
    if (const auto mgr = rules()) mgr->ContinueDataGet();
  } else if (last == "battle5_api_gameover") {
    if (events()) events()->player_fell();
    // The chain rests until the last waiting member has decided.
    if (battle->getContinueWaitNum() == 0) nextPhase(m_precontinue_res_cmd_grp_name);
  } else if (last == "battle5_api_continue_data_get") {
    nextPhase(m_precontinue_res_cmd_grp_name);
  }
}

// The cycle is turn, user, spheres after the user, enemy, spheres after the enemy, then turn
// again. The last step has no branch of its own: a name not listed, an empty one included, starts
// a new turn.
void Solo::nextPhase(const std::string& res_cmd_grp_name) {
  const Ref<BattlePluginMgr> mgr = rules();
  if (!mgr) return;
  if (res_cmd_grp_name == "battle5_api_turn_phase") {
    mgr->UserPhase();
  } else if (res_cmd_grp_name == "battle5_api_user_attack") {
    mgr->ChaliceSphrExecUserPhase();
  } else if (res_cmd_grp_name == "battle5_api_chalice_sphr_exec_user_phase") {
    mgr->EnemyPhase();
  } else if (res_cmd_grp_name == "battle5_api_enemy_phase") {
    mgr->ChaliceSphrExecEnemyPhase();
  } else {
    mgr->TurnPhase();
  }
}

void Solo::applyComeback() { execExtractGroup("RecvRoomComeback", true, true); }

void Solo::execComeback() {
  if (m_wait_comeback) return BattleResultCmdFunctionBase::execComeback();
  applyComeback();
}

}  // namespace battle
