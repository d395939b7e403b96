/*
 * Owns the one presentation object that stages the current battle and passes battle notices on to
 * it. initialize() picks the presentation class from the battle mode and subscribes to the result
 * command manager and the battle screen's requests. From then on phases arrive at onPhase(),
 * command batches at onBatch() and player input at the notify methods, which forward to
 * m_direction. release() takes down the presentation, the loading mark and the battle screen's
 * parts, and the manager itself last.
 */
#include "battle/presentation/battle_direction_mgr.h"

#include "battle/presentation/battle_direction_pvp_online.h"

#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/hud_requests.h"
#include "battle/hud/panels/cost_set.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/presentation/battle_direction_2d.h"
#include "battle/presentation/battle_direction_3d.h"
#include "battle/presentation/battle_direction_pvp.h"
#include "battle/presentation/battle_direction_team_race.h"
#include "battle/session/battle_mgr.h"
#include "battle/windows/cmn_window_continue.h"
#include "engine/core/call_if_held.h"
#include "ui/effects/loading_ui_mgr.h"

namespace battle {

using Mgr = BattleDirectionMgr;
using N = DIRECTION_NOTICE;

Mgr::~BattleDirectionMgr() {
  // Covers a manager destroyed without release(). After drop() the reference is empty, so the
  // object is not destroyed twice.
  if (m_direction) destroy(m_direction->object());
}

// May be called again while a presentation exists: the old one is dropped and a new one built.
// Returns false for a mode outside the accepted range, by which time the old presentation is
// already gone and the loading mark is showing; release() still takes the mark down. Otherwise the
// result is that of the presentation's own initialize().
bool Mgr::initialize(BATTLE5_MODE battle_mode, bool is_2d) {
  // The loading mark stays until the battle's start is staged.
  if (!std::exchange(m_is_loading_shown, true)) LoadingUIMgr::show();
  drop();
  m_is_2d = is_2d;
  // Relies on STORY_ALCHEMIST being the highest accepted mode value. A mode added after it is
  // refused until this bound is moved.
  if (toInt(battle_mode) < 0 || battle_mode > BATTLE5_MODE::STORY_ALCHEMIST) return false;
  const Ref<SceneObject> holder = SceneObject::create("BattleDirection", BattleMgr::workObject());
  // Battles between players are staged on the field, and a race flat, whatever the battle asks.
  switch (battle_mode) {
    case BATTLE5_MODE::PVP: m_direction = holder->addComponent<BattleDirectionPvP>(); break;
    case BATTLE5_MODE::PVP_ONLINE:
      m_direction = holder->addComponent<BattleDirectionPvPOnline>();
      break;
    case BATTLE5_MODE::TEAMRACE:
      m_direction = holder->addComponent<BattleDirectionTeamRace>();
      break;
    default:
      // Only the modes not named above follow is_2d. For the named ones m_is_2d still records what
      // was asked for, not which class was made.
      if (is_2d) {
        m_direction = holder->addComponent<BattleDirection2D>();
      } else {
        m_direction = holder->addComponent<BattleDirection3D>();
      }
  }
  // Subscribes before the presentation initialises itself, and the subscriptions stay in place
  // even if that returns false.
  listen();
  return m_direction->initialize(battle_mode);
}

void Mgr::release() {
  hideLoading();
  drop();
  // The screen's parts go after the presentation, so its release() in drop() still runs while they
  // exist. delete_() stays last because the steps before it use this object's members.
  releaseHud();
  delete_();
}

// The battle screen's parts go with the battle.
void Mgr::releaseHud() {
  using namespace ui::battle;
  // Each part is looked up and skipped if absent, so this works for a battle that never created
  // some of them. Where both calls appear, release() must precede destroy(), as it runs on the
  // still living component. The skill info manager is only released here; its object is not
  // destroyed.
  if (const auto window = ui::cmn::CmnWindowContinue::getInstance()) destroy(window->object());
  if (const auto info = SkillInfoPanelMgr::getInstance()) info->release();
  if (const auto hands = HandSlotSet::getInstance()) {
    hands->release();
    destroy(hands->object());
  }
  if (const auto cost = CostSet::getInstance()) {
    cost->release();
    destroy(cost->object());
  }
  if (const auto enemies = EnemySet::getInstance()) {
    enemies->release();
    destroy(enemies->object());
  }
  if (const auto panels = DravelPanelSet::getInstance()) destroy(panels->object());
}

void Mgr::drop() {
  if (m_direction) {
    // Release first, then destroy the object, then clear the reference. The cleared reference is
    // what tells the camera getters, the destructor and a later drop() that there is no
    // presentation.
    m_direction->release();
    destroy(m_direction->object());
    m_direction = {};
  }
}

void Mgr::update() { callIfHeld(m_direction, &BattleDirectionBase::update); }

// Gives an empty reference while no presentation exists, before initialize() or after release(),
// so callers must check the result.
Ref<SceneObject> Mgr::getCameraObj() const {
  return m_direction ? m_direction->getCameraObj() : Ref<SceneObject>();
}

Ref<Camera> Mgr::getCamera() const {
  return m_direction ? m_direction->getCamera() : Ref<Camera>();
}

void Mgr::notifyResultCmd(const ResultCmdGroup& group, Stage::Hold hold) {
  // The hold is taken by value and moved onwards, so the manager keeps no share of it. How long it
  // lives is then up to the presentation.
  callIfHeld(m_direction, &BattleDirectionBase::notifyResultCmd, group, std::move(hold));
}

void Mgr::notifyResultCmdEnd() {
  callIfHeld(m_direction, &BattleDirectionBase::notifyResultCmdEnd);
}

void Mgr::notifyResultCmdImmediate(const ResultCmdGroup& group) {
  callIfHeld(m_direction, &BattleDirectionBase::notifyResultCmdImmediate, group);
}

// Common route for the phase notices: the named methods below differ only in the notice they pass,
// apart from notifyBattleStart(), which also hides the loading mark.
void Mgr::stagePhase(DIRECTION_NOTICE notice, Stage::Hold hold) {
  callIfHeld(m_direction, &BattleDirectionBase::notify, notice, std::move(hold));
}

// The loading mark goes as the battle's start is staged.
void Mgr::notifyBattleStart(Stage::Hold hold) {
  // Hidden before the start is forwarded, so the mark does not cover the opening staging.
  hideLoading();
  stagePhase(N::BATTLE_START, std::move(hold));
}

void Mgr::notifyBattleStartEnd(Stage::Hold hold) {
  stagePhase(N::BATTLE_START_END, std::move(hold));
}

void Mgr::notifyBattleEnd(Stage::Hold hold) { stagePhase(N::BATTLE_END, std::move(hold)); }

void Mgr::notifyTurnPhase(Stage::Hold hold) { stagePhase(N::TURN_PHASE, std::move(hold)); }

void Mgr::notifyTurnPhaseEnd(Stage::Hold hold) { stagePhase(N::TURN_PHASE_END, std::move(hold)); }

void Mgr::notifyUserPhase(Stage::Hold hold) { stagePhase(N::USER_PHASE, std::move(hold)); }

void Mgr::notifyInputStart(Stage::Hold hold) { stagePhase(N::INPUT_START, std::move(hold)); }

void Mgr::notifyUserAttack(Stage::Hold hold) { stagePhase(N::USER_ATTACK, std::move(hold)); }

void Mgr::notifyUserPhaseEnd(Stage::Hold hold) { stagePhase(N::USER_PHASE_END, std::move(hold)); }

void Mgr::notifyChaliceSphrExecUserPhase(Stage::Hold hold) {
  stagePhase(N::CHALICE_SPHR_EXEC_USER_PHASE, std::move(hold));
}

void Mgr::notifyChaliceSphrExecUserPhaseEnd(Stage::Hold hold) {
  stagePhase(N::CHALICE_SPHR_EXEC_USER_PHASE_END, std::move(hold));
}

void Mgr::notifyEnemyPhase(Stage::Hold hold) { stagePhase(N::ENEMY_PHASE, std::move(hold)); }

void Mgr::notifyEnemyPhaseEnd(Stage::Hold hold) { stagePhase(N::ENEMY_PHASE_END, std::move(hold)); }

void Mgr::notifyChaliceSphrExecEnemyPhase(Stage::Hold hold) {
  stagePhase(N::CHALICE_SPHR_EXEC_ENEMY_PHASE, std::move(hold));
}

void Mgr::notifyChaliceSphrExecEnemyPhaseEnd(Stage::Hold hold) {
  stagePhase(N::CHALICE_SPHR_EXEC_ENEMY_PHASE_END, std::move(hold));
}

void Mgr::notifyContinue(Stage::Hold hold) { stagePhase(N::CONTINUE, std::move(hold)); }

void Mgr::notifyContinueEnd(Stage::Hold hold) { stagePhase(N::CONTINUE_END, std::move(hold)); }

void Mgr::notifyGimmickPreview(Stage::Hold hold) {
  stagePhase(N::GIMMICK_PREVIEW, std::move(hold));
}

void Mgr::notifyGimmickFix(Stage::Hold hold) { stagePhase(N::GIMMICK_FIX, std::move(hold)); }

void Mgr::notifyGimmickPhase(Stage::Hold hold) { stagePhase(N::GIMMICK_PHASE, std::move(hold)); }

void Mgr::notifyGimmickPhaseEnd(Stage::Hold hold) {
  stagePhase(N::GIMMICK_PHASE_END, std::move(hold));
}

void Mgr::notifyInputEnd() { callIfHeld(m_direction, &BattleDirectionBase::notifyInputEnd); }

void Mgr::notifyDravelSelectEnd() {
  callIfHeld(m_direction, &BattleDirectionBase::notifyDravelSelectEnd);
}

void Mgr::notifyCardPlay() { callIfHeld(m_direction, &BattleDirectionBase::notifyCardPlay); }

void Mgr::notifyCardPlayAuto() {
  callIfHeld(m_direction, &BattleDirectionBase::notifyCardPlayAuto);
}

void Mgr::notifyCardPlayPlan() {
  callIfHeld(m_direction, &BattleDirectionBase::notifyCardPlayPlan);
}

void Mgr::notifyOperateModeChange() {
  callIfHeld(m_direction, &BattleDirectionBase::notifyOperateModeChange);
}

void Mgr::notifyPlayerChange() {
  callIfHeld(m_direction, &BattleDirectionBase::notifyPlayerChange);
}

void Mgr::notifyBurstSkillExec() {
  callIfHeld(m_direction, &BattleDirectionBase::notifyBurstSkillExec);
}

void Mgr::notifyUpDownHandSlotSet() {
  callIfHeld(m_direction, &BattleDirectionBase::notifyUpDownHandSlotSet);
}

void Mgr::notifyLimitTime() { callIfHeld(m_direction, &BattleDirectionBase::notifyLimitTime); }

void Mgr::notifySelectDravelTimerStart() {
  callIfHeld(m_direction, &BattleDirectionBase::notifySelectDravelTimerStart);
}

void Mgr::notifySelectDravelTimerEnd() {
  callIfHeld(m_direction, &BattleDirectionBase::notifySelectDravelTimerEnd);
}

void Mgr::notifyBtlActResultCmd(const ResultCmdGroup& group) {
  callIfHeld(m_direction, &BattleDirectionBase::notifyBtlActResultCmd, group);
}

void Mgr::notifyBtlActResultCmdEnd() {
  callIfHeld(m_direction, &BattleDirectionBase::notifyBtlActResultCmdEnd);
}

void Mgr::onExecContinue() { callIfHeld(m_direction, &BattleDirectionBase::onExecContinue); }

void Mgr::onCancelContinue() { callIfHeld(m_direction, &BattleDirectionBase::onCancelContinue); }

void Mgr::BeginWaitEndCallback() {
  // Paired with EndWaitEndCallback(); the subscription in listen() calls one when web waiting
  // begins and the other when it ends.
  callIfHeld(m_direction, &BattleDirectionBase::BeginWaitEndCallback);
}

void Mgr::EndWaitEndCallback() {
  callIfHeld(m_direction, &BattleDirectionBase::EndWaitEndCallback);
}

void Mgr::notifyBtlDebugCmd() {
  if (m_direction) m_direction->notifyBtlDebugCmd();
}

void Mgr::onExecRetire() { callIfHeld(m_direction, &BattleDirectionBase::onExecRetire); }

void Mgr::notifyDisconnect() { callIfHeld(m_direction, &BattleDirectionBase::notifyDisconnect); }

void Mgr::notifyComebackResult() {
  callIfHeld(m_direction, &BattleDirectionBase::notifyComebackResult);
}

void Mgr::notifyRoomComeback() {
  callIfHeld(m_direction, &BattleDirectionBase::notifyRoomComeback);
}

void Mgr::notifyComebackFailed() {
  callIfHeld(m_direction, &BattleDirectionBase::notifyComebackFailed);
}

void Mgr::notifyReadyToComeback() {
  callIfHeld(m_direction, &BattleDirectionBase::notifyReadyToComeback);
}

void Mgr::notifyCloseSynchroWait() {
  callIfHeld(m_direction, &BattleDirectionBase::notifyCloseSynchroWait);
}

// A battle taken up again starts without its start notice.
void Mgr::notifyPreExecComeback() {
  hideLoading();
  callIfHeld(m_direction, &BattleDirectionBase::notifyPreExecComeback);
}

void Mgr::hideLoading() {
  // The flag is cleared as it is read, so each show() is matched by at most one hide(). The battle
  // start, a comeback and release() can all call this in any order, and only the first has an
  // effect.
  if (std::exchange(m_is_loading_shown, false)) LoadingUIMgr::hide();
}

void Mgr::notifyOpenSynchroWait() {
  callIfHeld(m_direction, &BattleDirectionBase::notifyOpenSynchroWait);
}

void Mgr::notifyOpenComeback() {
  callIfHeld(m_direction, &BattleDirectionBase::notifyOpenComeback);
}

void Mgr::notifyCloseComeback() {
  callIfHeld(m_direction, &BattleDirectionBase::notifyCloseComeback);
}

void Mgr::notifyEnemyAttack() { callIfHeld(m_direction, &BattleDirectionBase::notifyEnemyAttack); }

void Mgr::notifyRaceMessage() { callIfHeld(m_direction, &BattleDirectionBase::notifyRaceMessage); }

void Mgr::notifyDirectionEnd() {
  // Runs the opposite way to the other notices: it reports to the result command manager that the
  // staging has ended, instead of telling the presentation something.
  if (const auto results = BattleResultCmdMgr::getInstance()) results->notifyDirectionEnd();
}

// A second initialisation makes a new presentation, but the notices still reach it once.
void Mgr::unlisten() {
  using ui::battle::HudRequests;
  // These eight requests must match those subscribed in listen(). One added there but not here
  // would gain another handler at each initialisation, and a second initialisation would make one
  // card play count twice.
  for (MulticastBase* request : std::initializer_list<MulticastBase*>{
           &HudRequests::input_end, &HudRequests::card_play, &HudRequests::card_play_auto,
           &HudRequests::card_play_plan, &HudRequests::dravel_select_end,
           &HudRequests::operate_mode_change, &HudRequests::burst_skill_exec,
           &HudRequests::updown_hand_slot_set}) {
    // Removal is by owner, so it also takes off handlers bound as lambdas, such as the one for web
    // waiting, which could not be named individually.
    request->removeAll(this);
  }
  if (const auto results = BattleResultCmdMgr::getInstance()) {
    results->events().phase.removeAll(this);
    results->events().batch.removeAll(this);
    results->events().web_wait_changed.removeAll(this);
  }
}

void Mgr::listen() {
  // Clearing first makes the call repeatable: however often initialize() runs, each event holds
  // one handler of this manager.
  unlisten();
  const auto results = BattleResultCmdMgr::getInstance();
  // Without a result command manager nothing is subscribed, not even the battle screen's requests
  // below.
  if (!results) return;
  results->events().phase += bind(this, &Mgr::onPhase);
  results->events().batch += bind(this, &Mgr::onBatch);
  // While the server computes the next step, the end of what is staged waits for its reply.
  results->events().web_wait_changed += bind(this, [this](bool is_waiting) {
    if (is_waiting) {
      BeginWaitEndCallback();
    } else {
      EndWaitEndCallback();
    }
  });
  // What the player does on the battle screen.
  using ui::battle::HudRequests;
  // These handlers are bound to the manager and not to the presentation, so they look up
  // m_direction at the time of the call and reach whichever presentation is current.
  HudRequests::input_end += bind(this, &Mgr::notifyInputEnd);
  HudRequests::card_play += bind(this, &Mgr::notifyCardPlay);
  HudRequests::card_play_auto += bind(this, &Mgr::notifyCardPlayAuto);
  HudRequests::card_play_plan += bind(this, &Mgr::notifyCardPlayPlan);
  HudRequests::dravel_select_end += bind(this, &Mgr::notifyDravelSelectEnd);
  HudRequests::operate_mode_change += bind(this, &Mgr::notifyOperateModeChange);
  HudRequests::burst_skill_exec += bind(this, &Mgr::notifyBurstSkillExec);
  HudRequests::updown_hand_slot_set += bind(this, &Mgr::notifyUpDownHandSlotSet);
}

void Mgr::onPhase(const PhaseNotice& phase) {
  using Notice = void (Mgr::*)(Stage::Hold);
  // Maps each notice to its named method, so that whatever a method does besides forwarding also
  // happens for notices arriving as events. BATTLE_START depends on this: sent straight to
  // stagePhase() it would leave the loading mark up.
  static constexpr std::pair<N, Notice> kNotices[] = {
      {N::BATTLE_START, &Mgr::notifyBattleStart},
      {N::BATTLE_START_END, &Mgr::notifyBattleStartEnd},
      {N::BATTLE_END, &Mgr::notifyBattleEnd},
      {N::TURN_PHASE, &Mgr::notifyTurnPhase},
      {N::TURN_PHASE_END, &Mgr::notifyTurnPhaseEnd},
      {N::USER_PHASE, &Mgr::notifyUserPhase},
      {N::INPUT_START, &Mgr::notifyInputStart},
      {N::USER_ATTACK, &Mgr::notifyUserAttack},
      {N::USER_PHASE_END, &Mgr::notifyUserPhaseEnd},
      {N::CHALICE_SPHR_EXEC_USER_PHASE, &Mgr::notifyChaliceSphrExecUserPhase},
      {N::CHALICE_SPHR_EXEC_USER_PHASE_END, &Mgr::notifyChaliceSphrExecUserPhaseEnd},
      {N::ENEMY_PHASE, &Mgr::notifyEnemyPhase},
      {N::ENEMY_PHASE_END, &Mgr::notifyEnemyPhaseEnd},
      {N::CHALICE_SPHR_EXEC_ENEMY_PHASE, &Mgr::notifyChaliceSphrExecEnemyPhase},
      {N::CHALICE_SPHR_EXEC_ENEMY_PHASE_END, &Mgr::notifyChaliceSphrExecEnemyPhaseEnd},
      {N::CONTINUE, &Mgr::notifyContinue},
      {N::CONTINUE_END, &Mgr::notifyContinueEnd},
      {N::GIMMICK_PREVIEW, &Mgr::notifyGimmickPreview},
      {N::GIMMICK_FIX, &Mgr::notifyGimmickFix},
      {N::GIMMICK_PHASE, &Mgr::notifyGimmickPhase},
      {N::GIMMICK_PHASE_END, &Mgr::notifyGimmickPhaseEnd},
  };
  // A linear search by the first member of each pair, so the order of the table does not matter.
  const auto named = std::ranges::find(kNotices, phase.notice, &std::pair<N, Notice>::first);
  // A loss of the connection and a comeback that the interpreter raises wait their turn behind
  // what is staged, where the room's own notices of them do not.
  if (named == std::end(kNotices)) return stagePhase(phase.notice, phase.stage.hold());
  (this->*named->second)(phase.stage.hold());
}

void Mgr::onBatch(const CommandBatch& batch) {
  // A batch without a group is ignored before a hold is taken from its stage.
  if (!batch.group) return;
  // An immediate batch takes no hold and gets no end notice.
  if (batch.immediate) return notifyResultCmdImmediate(*batch.group);
  // The end notice must follow its own group directly, so the presentation receives each staged
  // batch as a closed pair: first the commands, then their end.
  notifyResultCmd(*batch.group, batch.stage.hold());
  notifyResultCmdEnd();
}

// Lets other code ask for the current step without holding the manager. NONE is the answer both
// when there is no manager and when it has no presentation, so the two cannot be told apart here.
BattleDirectionBase::STEP directionStep() {
  const auto mgr = BattleDirectionMgr::getInstance();
  return mgr && mgr->_direction() ? mgr->_direction()->step() : BattleDirectionBase::STEP::NONE;
}

}  // namespace battle
