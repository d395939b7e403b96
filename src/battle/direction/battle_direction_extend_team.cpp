/*
 * Carries the player's choices in a room battle to the battle room session and moves the screen on
 * at each stage of the fight. After initialize has built the input clock and the reconnect
 * windows, battleStart fills the screen, the input calls run the clock, and the end of the battle
 * leads to the next battle, the result or home. A lost link runs from notifyDisconnect through the
 * reconnect window to onReconnected, which asks the room for a comeback or leaves the battle.
 * Managers are looked up at the moment of use, while the chat object and the clock are kept
 * between calls.
 */
#include "battle/direction/battle_direction_extend_team.h"

#include "app/scene/simple_scene_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/buddies/buddy.h"
#include "battle/hud/commanders/dravel_member_panel.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/panels/diagram.h"
#include "battle/hud/panels/get_item_set.h"
#include "battle/hud/panels/retire_btn.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/results/result_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/session/npc_events.h"
#include "battle/state/member_data.h"
#include "battle/windows/cmn_window_continue.h"
#include "home/chat/battle_chat.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"

namespace battle {
namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Step = BattleDirectionBase::STEP;

// The error text of a reconnect whose room is not known.
constexpr int32_t kNoRoomSub = 1;
constexpr int32_t kNoRoomText = 10;

// Without a battle manager the battle counts as flat, so registHeadPath then picks the 2d scripts.
bool is2D() {
  const auto battles = BattleMgr::getInstance();
  return !battles || battles->_is_2d();
}

Ref<BattlesvMgr> rooms() { return BattlesvMgr::getInstance(); }

// Without battle parameters the end reads as STAY, which cbBattleEndDirectEnd takes as a battle
// that was not lost.
BATTLE_END_TYPE endType() {
  const auto params = BattleParamMgr::getInstance();
  return params ? params->end_type : BATTLE_END_TYPE::STAY;
}

// A stage that is played for its score sends its result after every battle, lost or won.
bool isScoreStage() {
  // With no boss group selected this is false, and a lost battle then leaves the room instead of
  // sending a result.
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (!teams || !teams->mp_select_boss_group) return false;
  const STAGE_TYPE type = teams->mp_select_boss_group->stage_type;
  return type == STAGE_TYPE::SCORE || type == STAGE_TYPE::MAIN_SCORE;
}

void goHome() {
  sceneMgr().setNextSceneID(SCENE_HOME, {.is_force_change = true, .is_clear_stack = true});
}

}  // namespace

// The clock has to exist before any input call or update arrives, because those use
// m_input_timer_flow without testing it.
bool BattleDirectionExtendTeam::initialize() {
  BattleDirectionExtendBase::initialize();
  // Forgetting the chat object makes the next battleStart look it up again and lower it.
  m_chat_ui = nullptr;
  m_input_timer_flow =
      makePtr<InputTimerFlow>(bind(this, &BattleDirectionExtendTeam::onInputTimeUp));
  createInfoBelt();
  createComebackWindows(bind(this, &BattleDirectionExtendTeam::onExecReconnect),
                        bind(this, &BattleDirectionExtendTeam::onCancelReconnect));
  return true;
}

void BattleDirectionExtendTeam::registHeadPath() {
  insertHeadPath(is2D() ? "script/battle/2d/team/" : "script/battle/3d/team/");
}

void BattleDirectionExtendTeam::update() {
  m_input_timer_flow->update();
  // A link lost before the reconnect window had loaded opens it once it has.
  if (m_is_reconnect_pending && _comebackexec_dialog()) {
    // Cleared before the window opens, so that the following updates do not open it again.
    m_is_reconnect_pending = false;
    openComebackExec();
  }
}

Ptr<ScriptorBase> BattleDirectionExtendTeam::loadNPCEventScriptor() {
  const auto params = BattleParamMgr::getInstance();
  const int32_t now = static_cast<int32_t>(step());
  // The second argument depends on the step: the kind of end at BATTLEEND, none at the two start
  // steps, and otherwise the turn. In turn 3 of a running battle the event is picked by the step
  // and 3; without parameters the turn is 0.
  if (step() == Step::BATTLEEND) return NpcEvents::playFor(false, {now, toInt(endType())});
  if (step() == Step::BATTLESTART || step() == Step::BATTLESTART_END) {
    return NpcEvents::playFor(false, {now});
  }
  return NpcEvents::playFor(false, {now, params ? params->turn : 0});
}

// What the player chooses goes to the room, which fights the battle.

void BattleDirectionExtendTeam::onExecContinue() {
  if (const auto session = rooms()) session->mp_battlesv_client->SendContinue();
}

void BattleDirectionExtendTeam::onCancelContinue() {
  // Declining is an answer too: the room is told that the continue phase is finished.
  if (const auto session = rooms()) session->mp_battlesv_client->SendContinuePhaseFinish();
}

void BattleDirectionExtendTeam::notifyCardPlay() {
  if (const auto session = rooms()) session->SendCardPlay();
}

void BattleDirectionExtendTeam::notifyCardPlayPlan() {
  if (const auto session = rooms()) session->SendCardPlayPlan();
}

void BattleDirectionExtendTeam::notifyBurstSkillExec() {
  if (const auto session = rooms()) session->SendBurstSkillExecReserve();
}

void BattleDirectionExtendTeam::cbNextBattleDirectEnd() { BattleMgr::Instance()->battleStart(); }

void BattleDirectionExtendTeam::cbBattleStartDirectEnd() {
  // The wait is opened before the room hears that the start has been shown. battleStartEnd closes
  // it, and so does notifyDisconnect if the link is lost meanwhile.
  if (const auto direction = BattleDirectionMgr::getInstance()) direction->notifyOpenSynchroWait();
  if (const auto session = rooms()) session->mp_battlesv_client->SendGameStartFinish();
}

// Three ways out. ENEMY_WIN on an ordinary stage leaves the room with no result sent. A score
// stage, or a battle with none after it, sends the result. Anything else sets the type of the next
// battle, so an AWAKE end with a battle to follow gives AWAKE and other ends give NEXT.
void BattleDirectionExtendTeam::cbBattleEndDirectEnd() {
  const Ref<BattleMgr> battles = BattleMgr::Instance();
  // Reset first, so that the paths returning early do not leave the type of an earlier battle
  // standing.
  battles->set_nextbattle_type(NEXTBATTLE_TYPE::NONE);
  const BATTLE_END_TYPE end = endType();
  const bool is_lost = end == BATTLE_END_TYPE::ENEMY_WIN;
  const bool is_score = isScoreStage();
  if (!is_score && is_lost) return leaveRoomBattle();
  // A loss gets this far only on a score stage, which also never goes on to a next battle from
  // here.
  if (is_lost || is_score || !battles->isNextBattle()) {
    // The room's result is asked for once, however the end arrived.
    if (std::exchange(m_is_result_sent, true)) return;
    // The outcome is stored before the result is sent. On a score stage it can be false, on the
    // others it is true here.
    ResultMgr::Instance()->setTempInfoBattle(!is_lost);
    // The save hook may be unset, so it is tested before the call.
    if (ResumeSave::save_team_battle) ResumeSave::save_team_battle();
    ResultMgr::Instance()->TeamBattleResultSend();
    return;
  }
  battles->set_nextbattle_type(end == BATTLE_END_TYPE::AWAKE ? NEXTBATTLE_TYPE::AWAKE
                                                             : NEXTBATTLE_TYPE::NEXT);
}

// The input clock.

void BattleDirectionExtendTeam::notifyUserPhase(const Ptr<ScriptorBase>& scriptor) {
  m_input_timer_flow->notifyUserPhase(scriptor);
}

void BattleDirectionExtendTeam::notifyUserAttack(const Ptr<ScriptorBase>& scriptor) {
  m_input_timer_flow->notifyUserAttack(scriptor);
}

void BattleDirectionExtendTeam::inputStart() { m_input_timer_flow->inputStart(); }

void BattleDirectionExtendTeam::inputEnd() { m_input_timer_flow->inputEnd(); }

// The local input is closed before the time-up goes to the room. Without a session neither
// happens, and the input stays as it is.
void BattleDirectionExtendTeam::onInputTimeUp() {
  const Ref<BattlesvMgr> session = rooms();
  if (!session) return;
  if (const auto direction = BattleDirectionMgr::getInstance()) direction->notifyInputEnd();
  session->SendCardPlayTimeup();
}

// The lost link and the comeback.

void BattleDirectionExtendTeam::notifyDisconnect() {
  // The comeback windows, the synchronisation wait and the effect wall are all taken down before
  // the reconnect window is opened, so that no earlier wait is left beside it.
  m_is_comeback_wait = false;
  closeComebackWait();
  closeComeback();
  if (const auto direction = BattleDirectionMgr::getInstance()) direction->notifyCloseSynchroWait();
  if (const auto effects = ScreenEffectMgr::getInstance()) effects->clearWall();
  // The open call below is made in either case. If the window has not loaded yet, the flag makes
  // update repeat the call once it has.
  m_is_reconnect_pending = !_comebackexec_dialog();
  openComebackExec();
}

void BattleDirectionExtendTeam::onExecReconnect() {
  // Dropped so that update cannot open the window again while the connection is being made.
  m_is_reconnect_pending = false;
  closeComebackExec();
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  // A missing manager counts as a failed connection and takes the same path as one.
  if (!teams) return onReconnected(false);
  teams->BattleSvReConnect(bind(this, &BattleDirectionExtendTeam::onReconnected));
}

void BattleDirectionExtendTeam::onReconnected(bool is_connected) {
  // A failure is reported as a new disconnect, which offers the reconnect again, so the player can
  // retry until the connection succeeds or the window is cancelled.
  if (!is_connected) {
    Dbg::Log("再接続失敗！");
    if (const auto direction = BattleDirectionMgr::getInstance()) direction->notifyDisconnect();
    return;
  }
  Dbg::Log("再接続成功！");
  const Ref<BattlesvMgr> session = rooms();
  // The connection alone is not enough: the comeback request must also go out. If there is no
  // session or SendComeback returns false, the player gets the error dialog and then leaves.
  if (session && session->SendComeback()) return;
  DialogMgr::Instance()->openErrorDialog(
      StrTable::getString(StrTable::MAIN_ID::BATTLE, kNoRoomSub, kNoRoomText),
      [](Ref<SceneObject> dialog) {
        // The callback captures nothing and leaveRoomBattle is static, so the answer does not
        // depend on this object still existing.
        if (dialog) dialog->setActive(false);
        leaveRoomBattle();
      });
}

void BattleDirectionExtendTeam::onCancelReconnect() {
  closeComebackExec();
  leaveRoomBattle();
}

void BattleDirectionExtendTeam::leaveRoomBattle() {
  if (const Ref<BattlesvMgr> session = rooms()) {
    // Both states are set before Disconnect, so whatever reacts to the closing finds the game
    // already ended and no comeback under way.
    session->mp_gameend = true;
    session->mp_comeback_state = BattlesvMgr::COMEBACK_STATE::NONE;
    session->Disconnect(true);
  }
  // The player goes home even when there was no session to end.
  goHome();
}

void BattleDirectionExtendTeam::notifyComebackResult() {
  BattleDirectionExtendBase::notifyComebackResult();
  m_input_timer_flow->dropTimeUp();
}

void BattleDirectionExtendTeam::notifyRoomComeback() {
  BattleDirectionExtendBase::notifyRoomComeback();
  m_input_timer_flow->stop();
}

void BattleDirectionExtendTeam::notifyReadyToComeback() {
  if (const auto session = rooms()) session->mp_battlesv_client->SendReadyToComeback();
}

// The battle screen.

void BattleDirectionExtendTeam::battleStart() {
  setUpDravelPanels();
  // Looked up and lowered only while m_chat_ui is empty, since this runs at every battle of a
  // stage and lowerChat moves the panel further each time.
  if (!m_chat_ui) lowerChat(m_chat_ui = SceneObject::find("Chat"));
  m_input_timer_flow->battleStart();
  createContinueWindow(true);
  // The mode can only be set once the continue window exists, hence after createContinueWindow.
  if (const auto window = ui::cmn::CmnWindowContinue::getInstance()) {
    window->setMode(ui::cmn::CmnWindowContinue::MODE::TEAMBATTLE);
  }
  if (const auto counter = ui::battle::GetItemSet::getInstance()) {
    counter->initialize();
    counter->uiInOut(true);
  }
}

// The battle's buttons fill the right edge where a room shows the stamp tab: here it hangs lower,
// between the attribute chart and the end button.
void BattleDirectionExtendTeam::lowerChat(const Ref<SceneObject>& chat) {
  constexpr float kBelowTheButtons = 110;
  const Ref<SceneObject> tab = chat ? chat->findDescendant("ChatTab") : nullptr;
  const Ref<SceneObject> panel = tab ? tab->parent() : nullptr;
  if (!panel) return;
  // The shift is relative to the present place: a panel at y 40 goes to -70, and a second call
  // would take it to -180.
  const Vec3 at = panel->localPosition();
  panel->set_localPosition({at.x, at.y - kBelowTheButtons, at.z});
}

void BattleDirectionExtendTeam::battleStartEnd() {
  if (const auto direction = BattleDirectionMgr::getInstance()) direction->notifyCloseSynchroWait();
}

void BattleDirectionExtendTeam::setUpDravelPanels() {
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const auto params = BattleParamMgr::getInstance();
  if (!panels || !params) return;
  // The panels are filled in the first battle only; later battles just set the display back to
  // NORMAL.
  if (!panels->isInitialized()) {
    const MemberInfo& player = getRoomMemberInfoPlayer();
    std::vector<Member> order;
    if (player) order.push_back(player->member_type);
    // The player is skipped here, being already in front. A player in USER3 gives USER3, USER1,
    // USER2 and then the later seats; without player data the plain seat order remains.
    for (int32_t type = toInt(Member::USER1); type <= Const::BATTLE5_USER_MAX; ++type) {
      if (!player || type != toInt(player->member_type)) order.push_back(Member(type));
    }
    const auto& list = panels->dravelpanels();
    for (size_t i = 0; i < list.size() && i < order.size(); ++i) {
      // A virtual call, so a race fills the panels from its own race room.
      const MemberInfo& info = getRoomMemberInfo(order[i]);
      const Ptr<MemberData> member = params->getMemberData(order[i]);
      // A seat without data leaves its panel untouched; the later members keep their places and do
      // not move up.
      if (!info || !member || !list[i]) continue;
      // The third argument goes by a negative userid, while the NPC mark below goes by is_cpu, so
      // the two can differ.
      list[i]->initialize(order[i], *member, info->userid < 0);
      list[i]->inout(true);
      list[i]->show(true);
      if (const auto mate = list[i].as<ui::battle::DravelMemberPanel>()) {
        using Player = ui::battle::DravelMemberPanel::PLAYER_TYPE;
        mate->setPlayerType(info->is_cpu != 0 ? Player::NPC : Player::ONLINE);
      }
    }
  }
  panels->setDisplay(ui::battle::DravelPanelSet::DISPLAY::NORMAL);
}

void BattleDirectionExtendTeam::showUI(bool is_show) {
  if (m_chat_ui) m_chat_ui->setActive(is_show);
  m_input_timer_flow->showUI(is_show);
}

void BattleDirectionExtendTeam::inoutUI(bool is_in) {
  // The chat is opened when the screen comes in, but sliding out does not close it here.
  if (is_in) {
    if (const auto chat = Chat::getInstance()) chat->Open();
  }
  if (const auto diagram = ui::battle::Diagram::getInstance()) diagram->inout(is_in);
  if (const auto retire = ui::battle::RetireBtn::getInstance()) retire->inout(is_in);
  if (const auto buddy = ui::battle::BuddyBtn::getInstance()) buddy->inout(is_in);
}

void BattleDirectionExtendTeam::inoutChatUI(bool is_in) {
  if (m_chat_ui) m_chat_ui->setActive(is_in);
  if (!is_in) return;
  if (const auto chat = Chat::getInstance()) chat->Open();
}

const BattleDirectionExtendTeam::MemberInfo& BattleDirectionExtendTeam::getRoomMemberInfo(
    Member member_type) const {
  // An empty optional that outlives the call, so that a reference can be returned without a
  // session. Callers must test the optional before reading it.
  static const MemberInfo none;
  const Ref<BattlesvMgr> session = rooms();
  return session ? session->GetRoomMemberInfo(member_type) : none;
}

const BattleDirectionExtendTeam::MemberInfo& BattleDirectionExtendTeam::getRoomMemberInfoPlayer()
    const {
  static const MemberInfo none;
  const Ref<BattlesvMgr> session = rooms();
  return session ? session->GetRoomMemberInfoPlayer() : none;
}

}  // namespace battle
