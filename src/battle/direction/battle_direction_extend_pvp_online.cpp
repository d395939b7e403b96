/*
 * Runs the screen side of a live battle in which plays, time-ups, retirement and the result are
 * sent to the arena session instead of the local rules. The input clock lives in an InputTimerFlow
 * made by initialize, and it calls back into onInputTimeUp, which closes the input and sends what
 * is outstanding. Commanders that the player does not steer are found in one helper and played for
 * at input start, on time-up and after a change of mode. A lost link stops the clock and offers a
 * reconnect, whose outcome arrives in onConnect. The commander choice has its own countdown, found
 * once in the battle screen and reused.
 */
#include "battle/direction/battle_direction_extend_pvp_online.h"

#include "app/scene/simple_scene_mgr.h"
#include "arena/pvp_mgr.h"
#include "arena/pvpsv_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/belts/info_belt.h"
#include "battle/hud/clocks/input_time_counter.h"
#include "battle/hud/clocks/limit_turn_display.h"
#include "battle/hud/commanders/dravel_member_panel.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/panels/diagram.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/hud/panels/retire_btn.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/gauges/timer.h"

namespace battle {
namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Step = BattleDirectionBase::STEP;
using Operate = DRAVEL_OPERATE_MODE;

constexpr int32_t kSynchroWaitSub = 2;
constexpr int32_t kNoRoomSub = 1;
constexpr int32_t kNoRoomText = 10;

Ref<PvPsvMgr> session() { return PvPsvMgr::getInstance(); }
Member player() { return BattleDefs::getPlayerMemberType(); }

Operate operateMode() {
  const auto battles = BattleMgr::getInstance();
  // With no battle manager the mode falls back to ALL_MANUAL, for which commandersToPlayFor
  // returns an empty list, so nothing is sent on the player's behalf.
  return battles ? battles->_dravel_operate_mode() : Operate::ALL_MANUAL;
}

void goHome() {
  // The way out when the player turns the reconnect down: the change is forced and the scene stack
  // cleared, so no battle scene is left beneath home.
  sceneMgr().setNextSceneID(SCENE_HOME, {.is_force_change = true, .is_clear_stack = true});
}

// The commanders, last panel first, that are still to play this turn and are not the player's to
// steer.
std::vector<Member> commandersToPlayFor() {
  std::vector<Member> members;
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const auto params = BattleParamMgr::getInstance();
  const Operate mode = operateMode();
  // ALL_MANUAL yields nobody, ONE_MANUAL yields the others but not the player's commander, and
  // ALL_AUTO can yield the player's commander as well.
  if (!panels || !params || mode == Operate::ALL_MANUAL) return members;
  const auto& list = panels->dravelpanels();
  // The test compares before it decrements, so three panels are visited as 2, 1, 0, and an empty
  // list ends at once although the index is unsigned.
  for (size_t i = list.size(); i-- > 0;) {
    if (!list[i]) continue;
    const Member type = list[i]->_member_type();
    const Ptr<MemberData> member = params->getMemberData(type);
    if (!member || !member->dravel || member->isDead()) continue;
    // A commander whose hand is already selected, or whose panel has played, is done for this
    // turn. Leaving it in would send a second play for it.
    if (member->dravel->hands_data && member->dravel->hands_data->is_selected) continue;
    if (list[i]->_is_card_played()) continue;
    if (mode == Operate::ONE_MANUAL && type == player()) continue;
    members.push_back(type);
  }
  return members;
}

}  // namespace

bool BattleDirectionExtendPvPOnline::initialize() {
  // The parent's initialize calls registHeadPath virtually, so the override below is the one that
  // runs.
  BattleDirectionExtendPvP::initialize();
  // The flow has to exist before update or one of the clock notifications arrives, since those use
  // it without a check.
  m_input_timer_flow =
      makePtr<InputTimerFlow>(bind(this, &BattleDirectionExtendPvPOnline::onInputTimeUp));
  createInfoBelt();
  createComebackWindows(bind(this, &BattleDirectionExtendPvPOnline::onExecReconnect),
                        bind(this, &BattleDirectionExtendPvPOnline::onCancelReconnect));
  return true;
}

void BattleDirectionExtendPvPOnline::registHeadPath() {
  // This override replaces the parent's, so the shared player-versus-player folder is registered
  // here again before the narrower one.
  insertHeadPath("script/battle/3d/pvp/");
  insertHeadPath("script/battle/3d/pvp/one_on_one/");
}

void BattleDirectionExtendPvPOnline::update() { m_input_timer_flow->update(); }

// Plays go to the room.

void BattleDirectionExtendPvPOnline::notifyCardPlay() {
  // At the end of the input the play is sent at once and followed by the finish message. During
  // the input it waits for the panel animation, and dravelAnimationEndCallback sends it then.
  if (step() == Step::USER_PHASE_INPUTEND) {
    if (const auto arena_room = session()) {
      arena_room->SendCardPlay(player());
      arena_room->SendCardPlayFinish();
    }
    return;
  }
  if (const auto panels = ui::battle::DravelPanelSet::getInstance()) {
    panels->setAnimEndCallback(
        bind(this, &BattleDirectionExtendPvPOnline::dravelAnimationEndCallback));
  }
}

void BattleDirectionExtendPvPOnline::dravelAnimationEndCallback() {
  if (const auto arena_room = session())
    arena_room->SendCardPlay(BattleDefs::getCardPlayMemberType());
}

void BattleDirectionExtendPvPOnline::notifyCardPlayAuto() {
  // The plays go out before the finish message, which tells the room that this side has no more to
  // send.
  playCPUCard();
  if (const auto arena_room = session()) arena_room->SendCardPlayFinish();
}

void BattleDirectionExtendPvPOnline::notifyCardPlayPlan() {
  if (const auto arena_room = session()) arena_room->SendCardPlayPlan(player());
}

void BattleDirectionExtendPvPOnline::notifyOperateModeChange() {
  if (step() != Step::USER_PHASE_INPUTSTART && step() != Step::USER_PHASE_INPUT) return;
  if (!BattleDefs::isManualDravelOperateMode()) return;
  if (const auto panels = ui::battle::DravelPanelSet::getInstance()) {
    // The commanders still open are sent as time-up plays after the running panel animation has
    // ended, not in the middle of it. In ALL_MANUAL the callback finds nobody to play for.
    panels->setAnimEndCallback(bind(
        this, &BattleDirectionExtendPvPOnline::dravelAnimationEndCallbackForTimeupCPUCardPlay));
  }
  openInfoBelt(true, false);
}

void BattleDirectionExtendPvPOnline::dravelAnimationEndCallbackForCPUCardPlay() { playCPUCard(); }

void BattleDirectionExtendPvPOnline::playCPUCard() {
  const auto arena_room = session();
  const auto params = BattleParamMgr::getInstance();
  if (!arena_room || !params) return;
  // The list is built before the first send, so what a send does to the panels cannot change who
  // is visited in this pass.
  for (const Member type : commandersToPlayFor()) {
    const Ptr<MemberData> member = params->getMemberData(type);
    const bool has_decided = member && member->dravel && member->dravel->hands_data &&
                             !member->dravel->hands_data->getDecideHandSlots().empty();
    // Slots already decided for this commander go out as an ordinary play. With none decided, or
    // no hand data, the room is asked to play for it.
    if (has_decided) {
      arena_room->SendCardPlay(type);
    } else {
      arena_room->SendCardPlayAuto(type);
    }
  }
}

void BattleDirectionExtendPvPOnline::playTimeupCPUCardPlay() {
  const auto arena_room = session();
  if (!arena_room) return;
  for (const Member type : commandersToPlayFor()) arena_room->SendCardPlayTimeup(type);
}

void BattleDirectionExtendPvPOnline::cbBattleStartDirectEnd() {
  // The first turn is not started locally as in the replay; the room is told that the opening has
  // finished.
  if (const auto arena_room = session()) arena_room->SendGameStartFinish();
}

void BattleDirectionExtendPvPOnline::cbBattleEndDirectEnd() {
  BattleMgr::Instance()->set_nextbattle_type(NEXTBATTLE_TYPE::NONE);
  const auto params = BattleParamMgr::getInstance();
  // False for ENEMY_WIN and true for the other end types. Where a replay changes scene at this
  // point, the live battle sends its result.
  const bool is_win = !params || params->end_type != BATTLE_END_TYPE::ENEMY_WIN;
  if (const auto arena_room = session()) arena_room->sendResult(is_win);
}

// The input clock, against the room's limit.

void BattleDirectionExtendPvPOnline::notifyUserPhase(const Ptr<ScriptorBase>& scriptor) {
  m_input_timer_flow->notifyUserPhase(scriptor);
}

void BattleDirectionExtendPvPOnline::notifyUserAttack(const Ptr<ScriptorBase>& scriptor) {
  closeInfoBelt();
  // The opponent's cards, placed hidden while the player chose, are shown now.
  if (const auto enemies = ui::battle::EnemySet::getInstance()) enemies->notifyCardDirection();
  m_input_timer_flow->notifyUserAttack(scriptor);
}

// The first limit sets the clock up; a later one only changes what the next user phase counts from.
void BattleDirectionExtendPvPOnline::notifyLimitTime() { m_input_timer_flow->initializeOnce(); }

void BattleDirectionExtendPvPOnline::inputStart() {
  // The clock is started before the mode is looked at, so it runs in the automatic modes too.
  m_input_timer_flow->inputStart();
  const Operate mode = operateMode();
  if (mode == Operate::ALL_AUTO) {
    // Here the commanders' own decided slots are sent when they have some, unlike the time-up
    // plays used below for the partly manual modes.
    playCPUCard();
    return closeInfoBelt();
  }
  // A log that is being played brings its own plays, so none are sent and no belt opens.
  if (mode == Operate::PLAY_RESCMD_LOG) return;
  // With ONE_MANUAL this sends the team-mates and leaves the player's commander to the player;
  // with ALL_MANUAL it sends nothing.
  playTimeupCPUCardPlay();
  openInfoBelt(true, false);
}

void BattleDirectionExtendPvPOnline::inputEnd() {
  m_input_timer_flow->inputEnd();
  closeInfoBelt();
}

// The input ran out: it ends as though the player had finished, and what was chosen goes.
void BattleDirectionExtendPvPOnline::onInputTimeUp() {
  const auto arena_room = session();
  if (!arena_room) return;
  // The input is closed first, then the player's commander goes out, then the others, and the
  // finish message last. Moving the finish message up would announce the end while plays are still
  // to come.
  if (const auto direction = BattleDirectionMgr::getInstance()) direction->notifyInputEnd();
  arena_room->SendCardPlayTimeup(player());
  playTimeupCPUCardPlay();
  arena_room->SendCardPlayFinish();
}

void BattleDirectionExtendPvPOnline::showUI(bool is_show) { m_input_timer_flow->showUI(is_show); }

// The diagram, the choice of who plays for the commanders, the retire button and the turns left.
void BattleDirectionExtendPvPOnline::inoutUI(bool is_in) {
  if (const auto diagram = ui::battle::Diagram::getInstance()) diagram->inout(is_in);
  if (const auto automatic = ui::battle::AutoBtn::getInstance()) automatic->inout(is_in);
  if (const auto retire = ui::battle::RetireBtn::getInstance()) retire->inout(is_in);
  if (const auto turns = ui::battle::LimitTurnDisplay::getInstance()) turns->inout(is_in);
}

void BattleDirectionExtendPvPOnline::notifyOpenSynchroWait() {
  if (const auto& belt = _infobelt()) {
    // The message is set before the belt opens. The flags that follow open the message belt alone,
    // as the commander belt needs its own flag.
    belt->setMsg(StrTable::getString(StrTable::MAIN_ID::BATTLE, kSynchroWaitSub, 0));
  }
  openInfoBelt(false, true);
}

void BattleDirectionExtendPvPOnline::openInfoBelt(bool is_dravel, bool is_wait) {
  // The base is named explicitly because the replay class's version without arguments calls this
  // method with both flags false, which would open nothing. The two belts are independent: (false,
  // true) shows the waiting message, and (true, false) offers the commander change.
  if (is_wait) BattleDirectionExtendBase::openInfoBelt();
  BattleDirectionExtendPvP::openInfoBelt(is_dravel, false);
}

void BattleDirectionExtendPvPOnline::closeInfoBelt() {
  // Both belts are closed together, so callers need not know which of the two is open.
  BattleDirectionExtendBase::closeInfoBelt();
  BattleDirectionExtendPvP::closeInfoBelt();
}

// The battle screen.

void BattleDirectionExtendPvPOnline::battleStart() {
  // Comes before the parent's battleStart, whose own panel set-up returns early if the set is
  // already initialized. The other way round, the parent would hand out the members by its index
  // rule.
  setUpOnlineDravelPanels();
  BattleDirectionExtendPvP::battleStart();
  // Set up once the room sends its limit.
  m_input_timer_flow->take();
  setUpSelectTimer();
}

// The choice's countdown runs in seconds as the player counts them, whatever the battle's speed.
void BattleDirectionExtendPvPOnline::setUpSelectTimer() {
  // The lookup and the first set-up happen once. A later battle start finds the counter kept here
  // and merely stops it.
  if (!m_select_timer) {
    // Hidden until a choice opens, so looked for in the battle screen, shown or not.
    const Ref<SceneObject> screen = SceneObject::find(BATTLE_UI_OBJECT_NAME);
    const Ref<SceneObject> object =
        screen ? screen->findDescendant(SELECT_TIMER_OBJECT_NAME) : nullptr;
    m_select_timer =
        object ? object->getComponentInChildren<ui::common::TimeCounter>(Search::All) : nullptr;
    // Without a counter in the screen the choice runs with no countdown shown, and the start and
    // end notifications return early.
    if (!m_select_timer) return;
    m_select_timer->initialize(SELECT_DRAVEL_TIME, 0, true);
    m_select_timer->object()->setActive(false);
  }
  m_select_timer->setRun(false);
}

// The commander choice.

void BattleDirectionExtendPvPOnline::notifySelectDravelTimerStart() {
  if (!m_select_timer) return;
  m_select_timer->object()->setActive(true);
  if (const Ref<Animation> anim = m_select_timer->object()->getComponent<Animation>()) {
    // The slide-in is stopped before it is played, so that a choice opened soon after another
    // begins the animation from its start.
    anim->stop();
    anim->play(TIMER_IN_ANIM_NAME);
  }
  // The time is refilled to 10 seconds and the callback set before the countdown runs. Otherwise
  // it could go on from the last choice's remainder, or end with nobody told.
  m_select_timer->setTime(SELECT_DRAVEL_TIME);
  m_select_timer->setNotifyEndFunc(
      bind(this, &BattleDirectionExtendPvPOnline::notifySelectDravelTimerEndFunc));
  m_select_timer->setRun(true);
}

void BattleDirectionExtendPvPOnline::notifySelectDravelTimerEnd() {
  if (!m_select_timer || !m_select_timer->object()->activeSelf()) return;
  if (const Ref<Animation> anim = m_select_timer->object()->getComponent<Animation>()) {
    anim->stop();
    anim->play(TIMER_OUT_ANIM_NAME);
  }
  // Taking the callback away before the stop keeps a choice made in time from also being handled
  // as one that ran out.
  m_select_timer->setNotifyEndFunc({});
  m_select_timer->setRun(false);
}

void BattleDirectionExtendPvPOnline::notifySelectDravelTimerEndFunc(Ref<ui::common::Timer>) {
  const auto arena_room = session();
  // The countdown may end after the room has already left the choice, and then the panels are not
  // told.
  if (!arena_room || !arena_room->isDravelSelect) return;
  if (const auto panels = ui::battle::DravelPanelSet::getInstance()) {
    panels->notifySelectDravelTimerEnd();
  }
}

// The player's commander on its own panel, the others in order on the team-mates'.
void BattleDirectionExtendPvPOnline::setUpOnlineDravelPanels() {
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const auto params = BattleParamMgr::getInstance();
  if (!panels || !params || panels->isInitialized()) return;
  const Member self = player();
  // Counts the next member for a team-mate panel and steps over the player's own. If the player is
  // the second user member, the mate panels get the first, then the third, and so on.
  int32_t next = toInt(Member::USER1);
  const auto& list = panels->dravelpanels();
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    const auto mate = list[i].as<ui::battle::DravelMemberPanel>();
    Member type = self;
    if (mate) {
      if (next == toInt(self)) ++next;
      // Skips this panel but keeps looping, because the player's own panel may come later in the
      // list and takes no number from the count.
      if (next > Const::BATTLE5_USER_MAX) continue;
      // The number is used up even when the member turns out to be missing below, so the following
      // panels still get their usual members.
      type = static_cast<Member>(next++);
    }
    const Ptr<MemberData> member = params->getMemberData(type);
    if (!member || !panels->showPlace(i, member.get())) continue;
    list[i]->initialize(type, *member);
    if (mate) mate->setPlayerType(ui::battle::DravelMemberPanel::PLAYER_TYPE::NPC);
    list[i]->inout(true);
    list[i]->show(true);
  }
}

// The match is over, maybe in the middle of an input that the other's retire cut short: its clock
// and the foes' marks go with it, rather than standing over the result.
void BattleDirectionExtendPvPOnline::battleEnd() {
  closeComebackWait();
  m_input_timer_flow->stop();
  m_input_timer_flow->showUI(false);
  if (const auto enemies = ui::battle::EnemySet::getInstance()) {
    enemies->setTarget(TARGET_STATE::OFF);
    enemies->setAllTarget(TARGET_STATE::OFF);
  }
}

// The lost link and the comeback.

void BattleDirectionExtendPvPOnline::notifyDisconnect() {
  const auto arena_room = session();
  // During the commander choice a lost link is not handled here: no window opens and the clocks
  // are left as they are.
  if (arena_room && arena_room->isDravelSelect) return;
  m_is_comeback_wait = false;
  closeComebackWait();
  closeComeback();
  // The windows that are open, the retire question among them, are closed before the reconnect
  // offer appears, so that two questions do not stand on screen together.
  if (const auto retire = ui::battle::RetireBtn::getInstance()) retire->RetirePvPWindowClose();
  if (m_input_timer_flow->timer()) {
    m_input_timer_flow->stop();
    // An input cut short by the lost link is closed as well, or its hand and panels would stay
    // open to the player behind the offer.
    if (step() == Step::USER_PHASE_INPUT || step() == Step::USER_PHASE_INPUTSTART) {
      if (const auto direction = BattleDirectionMgr::getInstance()) direction->notifyInputEnd();
    }
  }
  openComebackExec();
}

void BattleDirectionExtendPvPOnline::onExecReconnect() {
  closeComebackExec();
  const auto arena_room = session();
  // A missing session is treated as a failed connection, so it goes through the same handling as a
  // refused one.
  if (!arena_room) return onConnect(false);
  arena_room->SetConnectCb(bind(this, &BattleDirectionExtendPvPOnline::onConnect));
  arena_room->Connect();
}

void BattleDirectionExtendPvPOnline::onConnect(bool res) {
  const auto arena_room = session();
  if (arena_room)
    arena_room->RemoveConnectCb(bind(this, &BattleDirectionExtendPvPOnline::onConnect));
  if (!res) {
    Dbg::Log("再接続失敗！");
    if (const auto direction = BattleDirectionMgr::getInstance()) direction->notifyDisconnect();
    return;
  }
  Dbg::Log("再接続成功！");
  // True means that the request went out and the room's answer will carry on from here. Otherwise
  // the player is told, and closing the dialog retires from the battle.
  if (arena_room && arena_room->SendComeback()) return;
  DialogMgr::Instance()->openErrorDialog(
      StrTable::getString(StrTable::MAIN_ID::BATTLE, kNoRoomSub, kNoRoomText),
      [](Ref<SceneObject> dialog) {
        if (dialog) dialog->setActive(false);
        // The session is looked up again when the dialog closes, as it may have gone while the
        // message was up.
        if (const auto arena_room = session()) arena_room->SendRetire();
      });
}

void BattleDirectionExtendPvPOnline::onCancelReconnect() {
  closeComebackExec();
  goHome();
}

void BattleDirectionExtendPvPOnline::notifyComebackResult() {
  BattleDirectionExtendBase::notifyComebackResult();
  // Clocks started before the link was lost must not act on the restored battle, so both the
  // input's time-up and the choice's end callback are dropped.
  m_input_timer_flow->dropTimeUp();
  if (m_select_timer) m_select_timer->setNotifyEndFunc({});
}

void BattleDirectionExtendPvPOnline::notifyRoomComeback() {
  BattleDirectionExtendBase::notifyRoomComeback();
  m_input_timer_flow->stop();
  // The countdown is halted but keeps its callback here; notifyComebackResult is what clears it.
  if (m_select_timer) m_select_timer->setRun(false);
}

void BattleDirectionExtendPvPOnline::notifyReadyToComeback() {
  if (const auto arena_room = session()) arena_room->SendReadyToComeback();
}

}  // namespace battle
