/*
 * Runs the screen side of solo and story battles: it answers direction events with calls to the
 * rules bridge, fills the commander panels and settles what follows a battle. In a solo turn,
 * inputStart has the computer's cards played and cbActionDirectEnd later asks once for the user
 * attack. The end of a battle leads either to the next one or to a recorded result and an end
 * request. The answers given in the continue and comeback windows go back to the same rules
 * object. The story class keeps this turn flow but changes the script folders, the event
 * arguments, the battle's start and its end, which it hands to a hook.
 */
#include "battle/direction/battle_direction_extend_solo.h"

#include "app/scene/simple_scene_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/buddies/buddy.h"
#include "battle/hud/commanders/dravel_member_panel.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/panels/diagram.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/hud/panels/get_item_set.h"
#include "battle/hud/panels/info_belt_dravel_change.h"
#include "battle/hud/panels/retire_btn.h"
#include "battle/hud/panels/speed_change_btn.h"
#include "battle/results/result_mgr.h"
#include "battle/session/battle_function_base.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/session/npc_events.h"
#include "battle/session/story_battle.h"
#include "battle/state/member_data.h"
#include "battle/windows/cmn_window_continue.h"
#include "raid/manager/team_bt_mgr.h"
#include "rules/battle_plugin.h"
#include "rules/battle_plugin_mgr.h"
#include "script/scriptor_mgr.h"
#include "shared/global/global.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"

namespace battle {
namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Operate = DRAVEL_OPERATE_MODE;
using Step = BattleDirectionBase::STEP;

// The server no longer has the run that the continue is for.
constexpr int32_t kRunGone = -6700;

bool is2D() {
  const auto battles = BattleMgr::getInstance();
  // With no battle manager the 2D scripts are chosen, since the folder has to be picked either
  // way.
  return !battles || battles->_is_2d();
}

bool isTutorial() {
  const auto battles = BattleMgr::getInstance();
  return battles && battles->_is_tutorial();
}

BATTLE_END_TYPE endType() {
  const auto params = BattleParamMgr::getInstance();
  return params ? params->end_type : BATTLE_END_TYPE::STAY;
}

void slideDiagramAndBuddy(bool is_in) {
  if (const auto diagram = ui::battle::Diagram::getInstance()) diagram->inout(is_in);
  if (const auto buddy = ui::battle::BuddyBtn::getInstance()) buddy->inout(is_in);
}

int32_t turn() {
  const auto params = BattleParamMgr::getInstance();
  return params ? params->turn : 0;
}

// The solo end request, built from what the results recorded of the battle.
void sendSoloEnd(bool clear) { ResultMgr::Instance()->TeamBattleSoloEndSend(clear); }

}  // namespace

// Solo.

bool BattleDirectionExtendSolo::initialize() {
  m_is_comeback_wait = false;
  // Dispatched virtually, so a story battle that comes through here registers the story folders.
  registHeadPath();
  createDravelBelt();
  m_is_infobelt_dravel_open = false;
  // The comeback windows are made in modes that use the web alone; initializeWeb returns early in
  // the others.
  initializeWeb();
  return true;
}

void BattleDirectionExtendSolo::registHeadPath() {
  insertHeadPath(is2D() ? "script/battle/2d/solo/" : "script/battle/3d/solo/");
}

bool BattleDirectionExtendSolo::isManual() {
  const auto battles = BattleMgr::getInstance();
  const Operate mode = battles ? battles->_dravel_operate_mode() : Operate::ALL_MANUAL;
  // ONE_MANUAL counts as manual too, because the player still steers one commander and may change
  // to another.
  return mode == Operate::ALL_MANUAL || mode == Operate::ONE_MANUAL;
}

bool BattleDirectionExtendSolo::isInputStep() const {
  return step() == Step::USER_PHASE_INPUTSTART || step() == Step::USER_PHASE_INPUT;
}

std::vector<int32_t> BattleDirectionExtendSolo::miniStoryEventArgs() const {
  const int32_t now = static_cast<int32_t>(step());
  // The first value is the step, and the rest depends on it: the end adds how the battle ended,
  // the two start steps add nothing, and other steps add the turn. In turn 3 of an input step this
  // gives the step and 3.
  if (step() == Step::BATTLEEND) return {now, toInt(endType())};
  if (step() == Step::BATTLESTART || step() == Step::BATTLESTART_END) return {now};
  return {now, turn()};
}

Ptr<ScriptorBase> BattleDirectionExtendSolo::loadNPCEventScriptor() {
  return NpcEvents::playFor(false, miniStoryEventArgs());
}

void BattleDirectionExtendSolo::onExecContinue() {
  if (const auto battles = BattleMgr::getInstance(); battles && battles->function()) {
    // The report is brought up to date before the continue is asked for.
    battles->function()->updateReport();
  }
  // The raid's manager pays for it; a free one it grants at once.
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (!teams) return;
  teams->TeamBattleSoloContinueSend(bind(this, [this](const proto::CommonReceiveData& cmndata) {
    // There are three outcomes: granted, the run gone (an error that leads to the title), and
    // other refusals, which show the error and then offer the continue again.
    if (cmndata.ok()) return onContinueGranted();
    if (cmndata.res_code == kRunGone) {
      return DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_TITLE);
    }
    // A positive code is refused too; the offer stands until it is answered.
    DialogMgr::Instance()->openErrorDialog(cmndata,
                                           [direction = m_direction](Ref<SceneObject> window) {
                                             DialogMgr::onErrorDialogClose(window);
                                             if (direction) direction->notifyContinue();
                                           });
  }));
}

void BattleDirectionExtendSolo::onContinueGranted() {
  // The waiting flag is lowered before the rules resume, so that what the rules trigger does not
  // find the battle still waiting for an answer.
  if (const Ref<BattleParamMgr> params = BattleParamMgr::getInstance()) params->is_continue = false;
  if (const Ref<BattlePluginMgr> rules = BattlePluginMgr::getInstance())
    rules->Continue(Member::USER1);
}

void BattleDirectionExtendSolo::onCancelContinue() {
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  if (!params) return;
  params->is_continue = false;
  const Ref<BattlePluginMgr> rules = BattlePluginMgr::getInstance();
  if (!rules) return;
  // Refusing the continue is final for the members that were waiting on it, and the rules are told
  // for one after the other.
  for (const Member member : params->getContinueWaitList()) rules->GameOver(member);
}

void BattleDirectionExtendSolo::onExecRetire() {
  // Retiring is recorded and sent as a defeat, in the same order as a lost battle.
  SetSoloBattleState(false);
  sendSoloEnd(false);
}

void BattleDirectionExtendSolo::notifyCardPlayAuto() {
  BattlePluginMgr::Instance()->CardPlayAuto();
}

void BattleDirectionExtendSolo::notifyBurstSkillExec() {
  BattlePluginMgr::Instance()->BurstSkillExec();
}

void BattleDirectionExtendSolo::notifyOperateModeChange() {
  if (!isInputStep()) return;
  // Commanders that the new mode gives to the computer are played for once the panels have
  // settled; the belt is then offered if the player still steers someone.
  playCPUCardsAfterPanels();
  if (isManual()) openInfoBelt(true);
}

void BattleDirectionExtendSolo::notifyUpDownHandSlotSet() {
  if (!isInputStep()) return;
  const auto hand = ui::battle::HandSlotSet::getInstance();
  // A raised hand needs the room, so the belt closes; when the hand is lowered again in a manual
  // mode, the belt comes back.
  if (hand && hand->mode() == ui::battle::HandSlotSet::MODE::UP) return closeInfoBelt();
  if (isManual()) openInfoBelt(true);
}

void BattleDirectionExtendSolo::cbNextBattleDirectEnd() { BattleMgr::Instance()->battleStart(); }

void BattleDirectionExtendSolo::cbBattleStartDirectEnd() {
  BattlePluginMgr::Instance()->TurnPhase();
}

void BattleDirectionExtendSolo::cbBattleEndDirectEnd() {
  const Ref<BattleMgr> battles = BattleMgr::Instance();
  battles->set_nextbattle_type(NEXTBATTLE_TYPE::NONE);
  const BATTLE_END_TYPE end = endType();
  // Only a defeat is no clear: a draw goes on, or clears the stage, as a win does.
  if (end == BATTLE_END_TYPE::ENEMY_WIN) {
    SetSoloBattleState(false);
    return sendSoloEnd(false);
  }
  // Between battles nothing is recorded or sent; the type set here just says how to go on, with
  // AWAKE kept apart from an ordinary next battle. In a run of three, the first two wins end here
  // and the third reaches the lines below.
  if (battles->isNextBattle()) {
    battles->set_nextbattle_type(end == BATTLE_END_TYPE::AWAKE ? NEXTBATTLE_TYPE::AWAKE
                                                               : NEXTBATTLE_TYPE::NEXT);
    return;
  }
  SetSoloBattleState(true);
  sendSoloEnd(true);
}

void BattleDirectionExtendSolo::cbActionDirectEnd() {
  if (step() != Step::USER_PHASE_INPUTEND) return;
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  // While some commander has yet to play, the flag below stays untouched, so that the last play to
  // finish is the one that asks for the attack.
  if (panels && !panels->isAllCardPlay()) return;
  // Each play of the input ends an action here; the attack is asked for once.
  if (std::exchange(m_is_user_attack_sent, true)) return;
  BattlePluginMgr::Instance()->UserAttack();
}

void BattleDirectionExtendSolo::notifyDisconnect() {
  m_is_comeback_wait = false;
  // The earlier windows and the waiting message are closed before the offer to reconnect opens
  // over the battle.
  closeComebackWait();
  closeComeback();
  notifyCloseSynchroWait();
  openComebackExec();
}

// The flag matters in an alchemist battle alone: true shows the empty places from the start, and
// false prepares them but keeps them hidden.
void BattleDirectionExtendSolo::setUpDravelPanels(bool shows_alchemist_places) {
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const auto params = BattleParamMgr::getInstance();
  if (!panels || !params) return;
  // The members are handed out once. A later battle of the same run skips the loop and goes on to
  // reset the display below.
  if (!panels->isInitialized()) {
    const bool is_alchemist = BattleDefs::isAlchemistBattleMode();
    const auto& list = panels->dravelpanels();
    for (size_t i = 0; i < list.size(); ++i) {
      const auto member_type = BattleDefs::cnvIndex2UserMemberType(static_cast<int32_t>(i));
      const auto member = params->getMemberData(member_type);
      // The set decides whether the place is shown for this member; a refused place is left as it
      // is.
      if (!panels->showPlace(i, member.get())) continue;
      if (const auto mate = list[i].as<ui::battle::DravelMemberPanel>()) {
        // The team-mates are the computer's. An alchemist's places belong to nobody, so that its
        // summons take them as they come (`DravelPanelSet::addSummonsMember`).
        mate->initialize(is_alchemist ? BATTLE5_MEMBER_TYPE::NONE : member_type, *member);
        mate->setPlayerType(ui::battle::DravelMemberPanel::PLAYER_TYPE::NPC);
        // In an ordinary battle the team-mates are shown whatever the argument says.
        const bool shows = !is_alchemist || shows_alchemist_places;
        mate->inout(shows);
        mate->show(shows);
        mate->showSummonsPanel(!is_alchemist);
        continue;
      }
      // Of the panels that are not team-mates, the player's own is filled here and other kinds are
      // passed over.
      if (list[i]->getPanelType() != ui::battle::DravelPanelBase::PANEL_TYPE::SELF) continue;
      list[i]->initialize(member_type, *member);
      list[i]->inout(true);
      list[i]->show(true);
    }
  }
  panels->setDisplay(ui::battle::DravelPanelSet::DISPLAY::NORMAL);
}

void BattleDirectionExtendSolo::battleStart() {
  setUpDravelPanels(true);
  // Made after the panels are set up, ready for onExecContinue and onCancelContinue to answer it.
  createContinueWindow(false);
  if (const auto counter = ui::battle::GetItemSet::getInstance()) {
    counter->initialize();
    counter->uiInOut(true);
  }
  BattleMgr::Instance()->set_nextbattle_type(NEXTBATTLE_TYPE::NONE);
}

void BattleDirectionExtendSolo::inputStart() {
  // Cleared before the computer's cards are played, so that this turn can ask for its attack again
  // after last turn set the flag.
  m_is_user_attack_sent = false;
  BattlePluginMgr::Instance()->CPUCardPlay();
  const auto battles = BattleMgr::getInstance();
  const Operate mode = battles ? battles->_dravel_operate_mode() : Operate::ALL_MANUAL;
  if (mode == Operate::ALL_AUTO) {
    // In full automatic there is no commander to choose. A log being played falls through both
    // branches and leaves the belt as it was.
    closeInfoBelt();
  } else if (mode != Operate::PLAY_RESCMD_LOG) {
    openInfoBelt(true);
  }
}

void BattleDirectionExtendSolo::inputEnd() { closeInfoBelt(); }

void BattleDirectionExtendSolo::inoutUI(bool is_in) {
  if (const auto retire = ui::battle::RetireBtn::getInstance()) retire->inout(is_in);
  slideDiagramAndBuddy(is_in);
}

void BattleDirectionExtendSolo::inoutSpeedUI(bool is_in) {
  if (const auto autoplay = ui::battle::AutoBtn::getInstance()) autoplay->inout(is_in);
  if (const auto speed = ui::battle::SpeedChangeBtn::getInstance()) speed->inout(is_in);
}

void BattleDirectionExtendSolo::openInfoBelt(bool is_dravel) {
  const Ref<ScriptorMgr> scripts = ScriptorMgr::getInstance();
  const auto hand = ui::battle::HandSlotSet::getInstance();
  // Several callers ask for the belt without checking, so the conditions are gathered here: an
  // input step, a battle with fixed commanders, more than one alive, scripts not paused and the
  // hand not raised. One failing condition leaves the belt as it is rather than closing it.
  const bool opens = isInputStep() && is_dravel && !BattleDefs::isAlchemistBattleMode() &&
                     isMultipleMemberAlive() && !(scripts && scripts->isPause()) &&
                     !(hand && hand->mode() == ui::battle::HandSlotSet::MODE::UP);
  if (!opens || !m_infobelt_dravel) return;
  m_infobelt_dravel->Open();
  // Set after the real opening, so a request turned down above does not mark the belt as open.
  m_is_infobelt_dravel_open = true;
}

void BattleDirectionExtendSolo::closeInfoBelt() {
  if (m_infobelt_dravel) m_infobelt_dravel->Close();
  // Lowered even when there is no belt object, so the flag cannot stay raised after a close.
  m_is_infobelt_dravel_open = false;
}

void BattleDirectionExtendSolo::initializeWeb() {
  const auto battles = BattleMgr::getInstance();
  if (!battles || !BattlePlugin::IsEnableWeb(battles->_battle_mode())) return;
  createComebackWindows(bind(this, &BattleDirectionExtendSolo::onExecComeback),
                        bind(this, &BattleDirectionExtendSolo::onCancelComeback));
}

void BattleDirectionExtendSolo::SetSoloBattleState(bool is_win) {
  // Without the team battle manager there is no run to record, and no save is made either.
  if (!TeamBtMgr::getInstance()) return;
  // The result is stored before the save hook runs, so that a resumed game finds the battle
  // already decided as won or lost.
  ResultMgr::Instance()->setTempInfoBattle(is_win);
  if (ResumeSave::save_solo_battle) ResumeSave::save_solo_battle();
}

void BattleDirectionExtendSolo::onExecComeback() {
  // The question is closed before the rules try to come back, which leaves the screen free for
  // what they show next.
  closeComebackExec();
  BattlePluginMgr::Instance()->Comeback();
}

void BattleDirectionExtendSolo::onCancelComeback() {
  closeComebackExec();
  sceneMgr().setNextSceneID(SCENE_HOME);
}

// Story.

bool BattleDirectionExtendStory::initialize() {
  BattleDirectionExtendSolo::initialize();
  const auto row = StoryBattle::row();
  // The row's id becomes the first event argument; -1 stands in when no story battle row is set.
  m_btl_id = row ? row->id : -1;
  return true;
}

void BattleDirectionExtendStory::registHeadPath() {
  insertHeadPath(is2D() ? "script/battle/2d/story/" : "script/battle/3d/story/");
}

std::vector<int32_t> BattleDirectionExtendStory::storyEventArgs() const {
  // Story events are keyed by battle, tutorial flag and step, with the same kind of last value as
  // the mini story. Battle 12, no tutorial, turn 3 gives 12, 0, the step and 3, while a start step
  // stops after the first three.
  std::vector<int32_t> args{m_btl_id, isTutorial() ? 1 : 0, static_cast<int32_t>(step())};
  if (step() == Step::BATTLEEND) {
    args.push_back(toInt(endType()));
  } else if (step() != Step::BATTLESTART && step() != Step::BATTLESTART_END) {
    args.push_back(turn());
  }
  return args;
}

Ptr<ScriptorBase> BattleDirectionExtendStory::loadNPCEventScriptor() {
  // A story event takes precedence. When none answers these arguments, the mini-story lookup of
  // the solo class is tried with its shorter list.
  if (const Ptr<ScriptorBase> event = NpcEvents::playFor(true, storyEventArgs())) return event;
  return BattleDirectionExtendSolo::loadNPCEventScriptor();
}

void BattleDirectionExtendStory::cbBattleEndDirectEnd() {
  // Only the enemy's win stops a story: a draw lets the chapter go on.
  if (StoryBattle::battle_ended) StoryBattle::battle_ended(endType() != BATTLE_END_TYPE::ENEMY_WIN);
}

// Replaces the solo start instead of extending it: no continue window is made, the item counter is
// not set up, and an alchemist's places begin hidden.
void BattleDirectionExtendStory::battleStart() { setUpDravelPanels(false); }

void BattleDirectionExtendStory::inoutUI(bool is_in) { slideDiagramAndBuddy(is_in); }

void BattleDirectionExtendStory::inoutSpeedUI(bool is_in) {
  // A tutorial keeps the automatic play button off the screen, while the speed button still slides
  // in and out.
  if (const auto autoplay = ui::battle::AutoBtn::getInstance(); autoplay && !isTutorial()) {
    autoplay->inout(is_in);
  }
  if (const auto speed = ui::battle::SpeedChangeBtn::getInstance()) speed->inout(is_in);
}

void BattleDirectionExtendStory::openInfoBelt() {
  if (!isTutorial()) BattleDirectionExtendSolo::openInfoBelt(false);
}

void BattleDirectionExtendStory::openInfoBelt(bool is_dravel) {
  // The belts are left alone during a tutorial, for closing as well as opening; otherwise the solo
  // conditions decide.
  if (!isTutorial()) BattleDirectionExtendSolo::openInfoBelt(is_dravel);
}

void BattleDirectionExtendStory::closeInfoBelt() {
  if (!isTutorial()) BattleDirectionExtendSolo::closeInfoBelt();
}

}  // namespace battle
