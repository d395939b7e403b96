/*
 * Runs a team battle as one leg of a race between rooms, adding the points, the turns left and the
 * gimmick panel to the team battle's screen. The gimmick panel loads asynchronously from
 * initialize, so the gimmick calls pass over it until it has arrived. Its overrides mostly wrap
 * the team version, and the order around that call matters where the base shows something a race
 * hides. Battle end, reconnect and member lookup are replaced outright, going through the race
 * manager or the race room's data.
 */
#include "battle/direction/battle_direction_extend_team_race.h"

#include "battle/hud/clocks/limit_turn_display.h"
#include "battle/hud/commanders/dravel_member_panel.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/panels/diagram.h"
#include "battle/hud/panels/get_item_set.h"
#include "battle/hud/panels/retire_btn.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/results/result_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "home/chat/battle_chat.h"
#include "raid/race/race_battle_panels.h"
#include "raid/race/team_race_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "script/scriptor_base.h"
#include "shared/global/global.h"
#include "ui/factory/ui_mgr.h"

namespace battle {
namespace {

using Member = BATTLE5_MEMBER_TYPE;
using ui::battle::TeamRaceReserveGimmick;

constexpr int32_t kSlots = Const::TEAMBATTLE_GIMMICK_EFFECT_TYPE_SKILL_USE_MAX;

Ref<BattlesvMgr> rooms() { return BattlesvMgr::getInstance(); }

// Without a race manager the room id is 0.
int64_t ownRaceRoom() {
  const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance();
  return race ? race->my_roomid() : 0;
}

}  // namespace

bool BattleDirectionExtendTeamRace::initialize() {
  BattleDirectionExtendTeam::initialize();
  if (const Ref<BattlesvMgr> session = rooms()) {
    // Removing this object's handlers first keeps a repeated initialize from subscribing twice,
    // which would handle each entry twice.
    session->notices.membersEntry.removeAll(this);
    session->notices.membersEntry += bind(this, &BattleDirectionExtendTeamRace::onMemberEntry);
  }
  // A panel that is present or still on its way is not requested a second time.
  if (m_reserve_gimmick || m_is_gimmick_loading) return true;
  m_is_gimmick_loading = true;
  UIMgr::create2DAsync(
      "Battle_RaceGimmickWindow", {Global::ANCHOR::R, Global::LAYER::N},
      bind(this,
           [this](Ref<SceneObject> obj) {
             // Cleared before the object is checked, so after a failed load a later initialize can
             // try again.
             m_is_gimmick_loading = false;
             const auto panel =
                 obj ? obj->getComponentInChildren<TeamRaceReserveGimmick>(Search::All) : nullptr;
             if (!panel) return;
             m_reserve_gimmick = panel;
             panel->DoInitialize();
           }),
      this);
  return true;
}

void BattleDirectionExtendTeamRace::registHeadPath() {
  BattleDirectionExtendTeam::registHeadPath();
  // The race uses this one path for the flat and the 3D battle alike, whereas the team path added
  // before it depends on the view.
  insertHeadPath("script/battle/2d/teamrace/");
}

// A race goes on to its next battle only when the room is not waiting for the race's end.
void BattleDirectionExtendTeamRace::cbBattleEndDirectEnd() {
  // The leg's points are off the count once its end has been shown, also the last leg's.
  showPoints();
  const Ref<BattleMgr> battles = BattleMgr::Instance();
  // Reset first, so that the returns below leave no next battle set.
  battles->set_nextbattle_type(NEXTBATTLE_TYPE::NONE);
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  const BATTLE_END_TYPE end = params ? params->end_type : BATTLE_END_TYPE::STAY;
  // Another team reached the goal first: the race is lost, not won.
  if (end == BATTLE_END_TYPE::ENEMY_WIN || end == BATTLE_END_TYPE::ESCAPE) return sendResult(false);
  // The losing ends are already handled, so having no battle left here means that the race is won.
  if (!battles->isNextBattle()) return sendResult(true);
  const Ref<BattlesvMgr> session = rooms();
  // While the room waits for the race's end, the type stays NONE and no result is sent from here.
  if (session && session->mp_wait_teamrace_btl_end()) return;
  battles->set_nextbattle_type(NEXTBATTLE_TYPE::NEXT);
  // Stays set until battleStart of the next leg clears it.
  m_is_next_leg_awaited = true;
}

void BattleDirectionExtendTeamRace::sendResult(bool is_win) {
  // The flag is shared with the team battle. The first call sets it and goes on, and later calls
  // return, whichever outcome they bring.
  if (std::exchange(m_is_result_sent, true)) return;
  const Ref<ResultMgr> results = ResultMgr::Instance();
  results->setTempInfoBattle(is_win);
  if (ResumeSave::save_team_race) ResumeSave::save_team_race();
  results->TeamRaceResultSend();
}

void BattleDirectionExtendTeamRace::notifyUserAttack(const Ptr<ScriptorBase>& scriptor) {
  if (m_reserve_gimmick) m_reserve_gimmick->notifyUserAttack();
  BattleDirectionExtendTeam::notifyUserAttack(scriptor);
}

void BattleDirectionExtendTeamRace::inputStart() {
  if (m_reserve_gimmick) m_reserve_gimmick->notifyInputStart();
  BattleDirectionExtendTeam::inputStart();
}

void BattleDirectionExtendTeamRace::notifyRoomComeback() {
  BattleDirectionExtendTeam::notifyRoomComeback();
  const Ref<BattlesvMgr> session = rooms();
  if (!session) return;
  if (m_reserve_gimmick) {
    // Every slot from 0 to kSlots - 1 is restored before endGimmickComeback closes the comeback
    // below. That close also happens when the panel has not loaded.
    for (int32_t idx = 0; idx < kSlots; ++idx) m_reserve_gimmick->notifyGimmickComeback(idx);
  }
  session->endGimmickComeback();
}

void BattleDirectionExtendTeamRace::notifyGimmickPreview(const Ptr<ScriptorBase>& scriptor,
                                                         int32_t idx) {
  // The panel takes the scriptor by reference, so an empty one is dropped here, as in the two
  // methods that follow.
  if (scriptor && m_reserve_gimmick) m_reserve_gimmick->notifyGimmickPreview(*scriptor, idx);
}

void BattleDirectionExtendTeamRace::notifyGimmickFix(const Ptr<ScriptorBase>& scriptor,
                                                     int32_t idx) {
  if (scriptor && m_reserve_gimmick) m_reserve_gimmick->notifyGimmickFix(*scriptor, idx);
}

void BattleDirectionExtendTeamRace::notifyGimmickPhase(const Ptr<ScriptorBase>& scriptor,
                                                       int32_t idx) {
  if (scriptor && m_reserve_gimmick) m_reserve_gimmick->notifyGimmickPhase(*scriptor, idx);
}

bool BattleDirectionExtendTeamRace::checkGimmickPreviewAction(int32_t idx) const {
  // A panel that has not loaded answers false, as it does for the fix and phase checks below.
  return m_reserve_gimmick && m_reserve_gimmick->checkGimmickPreviewAction(idx);
}

bool BattleDirectionExtendTeamRace::checkGimmickFixAction(int32_t idx) const {
  return m_reserve_gimmick && m_reserve_gimmick->checkGimmickFixAction(idx);
}

bool BattleDirectionExtendTeamRace::checkGimmickPhaseAction(int32_t idx) const {
  return m_reserve_gimmick && m_reserve_gimmick->checkGimmickPhaseAction(idx);
}

void BattleDirectionExtendTeamRace::battleStart() {
  m_is_next_leg_awaited = false;
  // The team version slides the won-card counter in, so hideWonCards has to come after it.
  BattleDirectionExtendTeam::battleStart();
  showPoints();
  hideWonCards();
  showTurnsLeft();
}

void BattleDirectionExtendTeamRace::showPoints() {
  const Ref<BattlesvMgr> session = rooms();
  if (const auto points = ui::battle::TeamRaceBtlInfo::getInstance()) {
    // Without a session the display shows 0 points.
    points->setPoint(session ? session->getTeamRacePt() : 0);
  }
}

void BattleDirectionExtendTeamRace::hideWonCards() {
  if (const auto counter = ui::battle::GetItemSet::getInstance()) counter->uiInOut(false);
}

void BattleDirectionExtendTeamRace::onMemberEntry(const room::RoomMemberInfo& member) {
  // Seats repeat from room to room, so without this test an entry in another team's room would
  // change the panel of the same seat here.
  if (member.roomid != ownRaceRoom()) return;
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const auto panel = panels ? panels->getDravelPanel(member.member_type) : nullptr;
  if (!panel) return;
  using PLAYER_TYPE = ui::battle::DravelMemberPanel::PLAYER_TYPE;
  const bool is_cpu = member.is_cpu != 0;
  // A computer taking over needs no name, while a returning player's name is put back on the
  // panel.
  is_cpu ? panel->takenByComputer() : panel->takenBackBy(member.name);
  // The ONLINE or NPC mark exists on team-mate panels only; a panel of another kind skips this
  // step.
  if (const auto mate = panel.as<ui::battle::DravelMemberPanel>()) {
    mate->setPlayerType(is_cpu ? PLAYER_TYPE::NPC : PLAYER_TYPE::ONLINE);
  }
}

// Also at an input taken up again after a comeback, which saw no turn phase.
void BattleDirectionExtendTeamRace::notifyUserPhase(const Ptr<ScriptorBase>& scriptor) {
  BattleDirectionExtendTeam::notifyUserPhase(scriptor);
  showTurnsLeft();
}

void BattleDirectionExtendTeamRace::showTurnsLeft() {
  const Ref<BattleParamMgr> params = BattleParamMgr::getInstance();
  const auto turns = ui::battle::LimitTurnDisplay::getInstance();
  // The display is left unchanged if the parameters or the display itself are absent.
  if (!params || !turns) return;
  turns->setTurn(params->getRemainingNegativeTurnNum());
}

void BattleDirectionExtendTeamRace::inoutUI(bool is_in) {
  if (const auto turns = ui::battle::LimitTurnDisplay::getInstance()) turns->inout(is_in);
  if (const auto points = ui::battle::TeamRaceBtlInfo::getInstance()) points->inout(is_in);
  if (m_reserve_gimmick) m_reserve_gimmick->uiInOut(is_in, false);
  // A race wins no cards. The flat battle's screen is out of play at its start, which undoes the
  // counter's slide then: it leaves again whenever the screen comes in.
  hideWonCards();
  BattleDirectionExtendTeam::inoutUI(is_in);
  // The team version has just moved the attribute chart in with the rest, so it is sent out again
  // afterwards; before that call this would have no lasting effect.
  if (const auto diagram = ui::battle::Diagram::getInstance()) diagram->inout(false);
}

void BattleDirectionExtendTeamRace::notifyDisconnect() {
  // The retire window is closed before the team version opens the reconnect window.
  ui::battle::RetireBtn::RetirePvPWindowClose();
  BattleDirectionExtendTeam::notifyDisconnect();
}

// The reconnect window is bound to the team class's method, but that method is virtual, so the
// player's answer arrives here. The steps match the team version except that the race manager
// makes the connection.
void BattleDirectionExtendTeamRace::onExecReconnect() {
  m_is_reconnect_pending = false;
  closeComebackExec();
  const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance();
  if (!race) return onReconnected(false);
  race->connectBtlSVSend(bind(this, &BattleDirectionExtendTeamRace::onReconnected), true);
}

const BattleDirectionExtendTeam::MemberInfo& BattleDirectionExtendTeamRace::getRoomMemberInfo(
    Member member_type) const {
  static const MemberInfo none;
  const Ref<BattlesvMgr> session = rooms();
  // The seat alone does not identify a member in a race, so the own race room's id goes with it.
  // The team's setUpDravelPanels reads its members through this override.
  return session ? session->GetRaceRoomMemberInfo(member_type, ownRaceRoom()) : none;
}

const BattleDirectionExtendTeam::MemberInfo&
BattleDirectionExtendTeamRace::getRoomMemberInfoPlayer() const {
  static const MemberInfo none;
  const Ref<BattlesvMgr> session = rooms();
  return session ? session->GetRaceRoomMemberInfoPlayer() : none;
}

void BattleDirectionExtendTeamRace::closeChatWindow() {
  // Close is called only for a window that is open.
  if (const auto chat = Chat::getInstance(); chat && chat->isWindowOpen()) chat->Close();
}

}  // namespace battle
