/*
 * Runs battles that the rules on the device play for a single player, and keeps the report of the
 * commands entered. cbBattleSetup prepares the rules, then has the battle objects built;
 * onObjectsBuilt waits for the rules' delayed work before it marks the set-up as ended and tries
 * to start. As in the PvP functions, _battleStart waits for both the preload and the set-up.
 * BattleEndReport holds one command string and one enemy bit value per battle, and the PvP
 * functions use it as well.
 */
#include "battle/session/battle_solo_function.h"

#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/session/battle_scene.h"
#include "battle/setup/battle_setup.h"
#include "raid/manager/team_bt_mgr.h"
#include "rules/battle_plugin.h"
#include "rules/battle_plugin_mgr.h"
#include "ui/effects/screen_effect_mgr.h"

namespace battle {
namespace {

using Mode = BATTLE5_MODE;

// Only NULs at the end go, so "ab\0\0" becomes "ab" and one in the middle stays. The result points
// into the argument and must not outlive it.
std::string_view withoutTrailingNul(std::string_view text) {
  while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  return text;
}

}  // namespace

void BattleEndReport::reset(int32_t battle_max) {
  m_first_input_cmd.clear();
  // Both lists get the same length: 3 gives three empty commands and three zeros, and a negative
  // count gives empty lists.
  m_input_cmds.assign(std::max(battle_max, 0), "");
  m_enemy_dead_bits.assign(std::max(battle_max, 0), 0);
}

void BattleEndReport::setFirstInputCmd(const std::string& input_cmd, int32_t battle_count) {
  // Only the command of the first battle is kept; calls in later battles change nothing.
  if (battle_count == 0) m_first_input_cmd = input_cmd;
}

void BattleEndReport::setReport(const std::string& input_cmd, int32_t enemy_dead_bit,
                                int32_t battle_idx, int32_t battle_count) {
  // An index outside the lists is dropped silently, which also covers a report that was never
  // sized.
  if (battle_idx < 0 || battle_idx >= std::ssize(m_input_cmds) ||
      battle_idx >= std::ssize(m_enemy_dead_bits)) {
    return;
  }
  std::string text(withoutTrailingNul(input_cmd));
  // In the first battle "A\0" and "B" are stored as "AB"; from the second on just "B". Without the
  // trimming the NUL would end up between the two. A repeated call for the same battle replaces
  // its entry.
  if (battle_count == 0) text = std::string(withoutTrailingNul(m_first_input_cmd)) + text;
  m_input_cmds[battle_idx] = std::move(text);
  m_enemy_dead_bits[battle_idx] = enemy_dead_bit;
}

bool BattleSoloFunction::initialize(BATTLE5_MODE mode, bool is_2d) {
  if (!BattleFunctionBase::initialize(mode, is_2d)) return false;
  BattleDefs::setSelfMemberType(BATTLE5_MEMBER_TYPE::USER1);
  BattleDefs::setPlayerMemberType(BATTLE5_MEMBER_TYPE::USER1);
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  params->setupUserMemberdata();
  // The rules play by the set-up's seed; without one there is nothing to play.
  if (!setup().seed) return false;
  params->seed = *setup().seed;
  m_report.reset(m_battle_max);
  calcProgressCount();
  return true;
}

// Stops at the first call that fails, leaving the rest undone, and the caller then gives the
// battle up. The players, the AI and the log are set for the first battle only; the enemies are
// set for each.
bool BattleSoloFunction::setUpRules() {
  const Ref<BattlePluginMgr> rules = BattlePluginMgr::getInstance();
  if (!rules) return false;
  if (m_battle_count == 0 && (!rules->UserSet() || !rules->NpcAISet() || !rules->PlayLogSet())) {
    return false;
  }
  if (!rules->EnemySet()) return false;
  if (m_battle_count == 0) {
    if (!rules->AwakeTakeOverSet()) return false;
    // A boss fought against the clock ends after its turns.
    if (setup().max_turn >= 1 && !rules->LimitTurnSet(setup().max_turn)) return false;
    if (!rules->TranceGaugeSet() || !rules->BurstGaugeSet() || !rules->BurstGaugeValueSet()) {
      return false;
    }
  }
  // Outside the first-battle check, so a story gets these settings again at every battle.
  if (m_battle_mode == Mode::STORY || m_battle_mode == Mode::STORY_ALCHEMIST) {
    rules->StoryDeckShuffleOff();
    rules->StoryBattleEndOrder();
    rules->StoryHelpCardSet();
  }
  return true;
}

void BattleSoloFunction::cbBattleSetup() {
  if (!BattlePlugin::IsEnableWeb(m_battle_mode)) {
    // Rules that were set up in part would play another battle, or none: the player is told.
    if (!setUpRules()) {
      if (const Ref<Battle> scene = Battle::getInstance()) scene->leaveUnstarted();
      return;
    }
  } else if (const auto rules = BattlePluginMgr::getInstance()) {
    if (m_battle_count == 0) rules->InitBattle();
    rules->InitEnemy();
  }
  createBattleObject(bind(this, &BattleSoloFunction::onObjectsBuilt));
}

void BattleSoloFunction::onObjectsBuilt() {
  // The server's set-up is answered first; the library's already is.
  const auto rules = BattlePluginMgr::getInstance();
  if (!rules) return;
  rules->SetCallbackFinishAllDelay(bind(this, [this] {
    // Set before the call, which would otherwise return at its first line.
    m_is_battle_setup_end = true;
    _battleStart();
  }));
}

void BattleSoloFunction::_battleStart() {
  if (!m_is_preload_end || !m_is_battle_setup_end) return;
  BattleFunctionBase::_battleStart();
  if (const auto rules = BattlePluginMgr::getInstance()) rules->Start();
}

void BattleSoloFunction::battleEnd() {
  if (!m_is_battle) return;
  if (const auto rules = BattlePluginMgr::getInstance()) rules->End();
  BattleFunctionBase::battleEnd();
}

bool BattleSoloFunction::isGameEnd() const {
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  return params && params->is_end;
}

void BattleSoloFunction::updateContinueMode() {
  // The base class chooses the mode first; the next step only turns COIN into ROOKIE, and only
  // while rookie continues remain.
  BattleFunctionBase::updateContinueMode();
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (m_continue_mode == CONTINUE_MODE::COIN && teams && teams->mp_rookie_continue_remain > 0) {
    m_continue_mode = CONTINUE_MODE::ROOKIE;
  }
}

void BattleSoloFunction::setFirstInputCmd(const std::string& input_cmd) {
  m_report.setFirstInputCmd(input_cmd, m_battle_count);
}

void BattleSoloFunction::setReport(const std::string& input_cmd, int32_t enemy_dead_bit) {
  m_report.setReport(input_cmd, enemy_dead_bit, m_battle_idx, m_battle_count);
}

void BattleSoloFunction::updateReport() {
  if (!m_is_battle || !BattlePluginMgr::getInstance()) return;
  BattlePluginMgr::getInstance()->Report();
}

void BattleSoloFunction::cbRoomComeback() {
  ScreenEffectMgr::Instance()->clearFadeOther({Global::LAYER::FADE});
  // A comeback skips the usual start, so the flags it would have set are set by hand; updateReport
  // and battleEnd both depend on m_is_battle.
  m_is_battle = m_is_battle_setup_end = true;
  if (const auto direction = BattleDirectionMgr::getInstance()) direction->notifyPreExecComeback();
  if (const auto results = BattleResultCmdMgr::getInstance()) results->execComeback();
  // Its comeback event starts the hand, commander and enemy panels again.
  BattleFunctionBase::cbRoomComeback();
  // Comes last, so the rules take up the turn only after the comeback has been carried out on the
  // screen.
  if (const auto rules = BattlePluginMgr::getInstance()) rules->TurnPhase();
}

}  // namespace battle
