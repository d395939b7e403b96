#include "raid/rooms/team_race_mode.h"

#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/direction/battle_direction_extend_team_race.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/presentation/battle_direction_team_race.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "home/chat/battle_chat.h"
#include "raid/race/team_race_matching.h"
#include "raid/race/team_race_mgr.h"
#include "rules/commands/result_commands.h"

namespace {

// The active presentation is running a script.
bool isScriptRunning() {
  const Ref<battle::BattleDirectionMgr> direction = battle::BattleDirectionMgr::getInstance();
  return direction && direction->isDirect();
}

// Nothing of the battle is being staged: no script, no group of commands.
bool isRaceIdle() {
  if (isScriptRunning()) return false;
  const Ref<battle::BattleResultCmdMgr> results = battle::BattleResultCmdMgr::getInstance();
  return !results || !results->isDirect();
}

Ref<battle::BattleDirectionTeamRace> racePresentation() {
  const Ref<battle::BattleDirectionMgr> direction = battle::BattleDirectionMgr::getInstance();
  return direction ? direction->_direction().as<battle::BattleDirectionTeamRace>() : nullptr;
}

Ptr<battle::BattleDirectionExtendTeamRace> racePolicy() {
  const Ref<battle::BattleDirectionTeamRace> race = racePresentation();
  return race ? race->extend_direction().as<battle::BattleDirectionExtendTeamRace>() : nullptr;
}

// The race matching screen, while it exists.
Ref<TeamRaceMatching> matchingScreen() { return TeamRaceMatching::getInstance(); }

}  // namespace

void BattlesvMgr::TeamRaceMode::DoInitialize() { m_teamrc_mgr = TeamRaceMgr::getInstance(); }

bool BattlesvMgr::TeamRaceMode::SendComeback() {
  return m_btlsv_mgr.mp_battlesv_client->SendComeback2(m_btlsv_mgr.comebackMessage());
}

void BattlesvMgr::TeamRaceMode::OnConnect() {
  m_btlsv_mgr.finishConnect();
  const Ref<TeamRaceMgr> race = m_teamrc_mgr;
  if (race && race->is_busy()) race->onConnectBtlSVReceive(m_btlsv_mgr.IsConnected());
}

void BattlesvMgr::TeamRaceMode::OnClose() {
  if (const Ref<TeamRaceMatching> screen = matchingScreen()) screen->OnBattlesvClosed();
  m_btlsv_mgr.notices.closed();
}

void BattlesvMgr::TeamRaceMode::OnException(std::string_view except, const std::string& e) {
  if (const Ref<TeamRaceMgr> race = m_teamrc_mgr) race->onException(except, e);
}

void BattlesvMgr::TeamRaceMode::OnRoomCreateRequestResult(
    const room::RoomCreateRequestResult& result) {
  if (result.res_code == 0) m_btlsv_mgr.mp_room_info = result.room_info;
  if (const Ref<TeamRaceMgr> race = m_teamrc_mgr) {
    race->onRoomCreateBtlSVReceive(result.res_code, result.res_str);
  }
}

void BattlesvMgr::TeamRaceMode::OnRoomEnterRequestResult(
    const room::RoomEnterRequestResult& result) {
  if (result.res_code == 0) m_btlsv_mgr.mp_room_info = result.room_info;
  if (const Ref<TeamRaceMgr> race = m_teamrc_mgr) {
    race->onRoomEnterBtlSVReceive(result.res_code, result.res_str);
  }
}

void BattlesvMgr::TeamRaceMode::OnRoomMember(const room::RoomMemberInfo& info) {
  BattlesvMgr& session = m_btlsv_mgr;
  std::vector<RoomMemberInfoList>& lists = session.m_tm_member_info_list;
  const room::RoomMemberInfo member = readMember(info);
  auto list = std::ranges::find(lists, member.roomid, &RoomMemberInfoList::getRoomID);
  if (list == lists.end()) list = lists.insert(lists.end(), RoomMemberInfoList(member.roomid));
  list->addMember(member);
  std::ranges::stable_sort(lists, {}, &RoomMemberInfoList::getRoomID);
  if (member.is_player) session.mp_member_type_player = member.member_type;
  if (const Ref<TeamRaceMatching> screen = matchingScreen()) screen->OnMembersEntry(member);
  m_btlsv_mgr.notices.membersEntry(member);
}

void BattlesvMgr::TeamRaceMode::OnMemberChat(const room::MemberChat& chat) {
  const Ref<Chat> scene = Chat::getInstance();
  if (scene && isOwnRaceRoom(chat.roomid)) scene->RecvChat(chat.member_type, chat.msg_id);
}

void BattlesvMgr::TeamRaceMode::OnRoomDelete() {
  if (const Ref<TeamRaceMatching> screen = matchingScreen()) screen->OnRoomDelete();
}

void BattlesvMgr::TeamRaceMode::OnRoomCountdownStart(const room::RoomCountdownStart& start) {
  if (const Ref<TeamRaceMatching> screen = matchingScreen())
    screen->OnRoomCountdownStart(start.count);
  m_btlsv_mgr.notices.countdownStart(start.count);
}

// The room tells the race's set-up again to one coming back, with the points as they stand: they
// are the count, not a change, since what the client last counted may be older than the legs that
// were cleared while it was away.
void BattlesvMgr::TeamRaceMode::OnRoomCountdownFinish(const room::RoomCountdownFinish& start) {
  BattlesvMgr& session = m_btlsv_mgr;
  session.mp_multi_start_data = start;
  if (session.IsComeback()) session.m_teamrace_pt = 0;
  session.sumTeamRacePt(start.tmrc_clear_pt);
  if (const Ref<TeamRaceMatching> screen = matchingScreen()) screen->OnRoomCountdownFinish();
  m_btlsv_mgr.notices.countdownFinish();
}

void BattlesvMgr::TeamRaceMode::OnRoomCountdownFailed(const room::RoomCountdownFailed& failure) {
  if (const Ref<TeamRaceMatching> screen = matchingScreen()) {
    screen->OnRoomCountdownFailed(failure.res_code, failure.res_str);
  }
}

void BattlesvMgr::TeamRaceMode::OnRoomCountdownCancel() {
  if (const Ref<TeamRaceMatching> screen = matchingScreen()) screen->OnRoomCountdownCancel();
  m_btlsv_mgr.notices.countdownCancel();
}

void BattlesvMgr::TeamRaceMode::OnRoomMatchingConditionReset() {
  if (const Ref<TeamRaceMatching> screen = matchingScreen()) screen->OnRoomMatchingConditionReset();
}

// The race battle's end and its messages.

// The end waits for what is being staged, and for a comeback under way: the comeback brings the
// battle up to date first, and the race must still end after it. A close that names no end is
// still the end of this room's race: the room has stopped, so it has not won.
void BattlesvMgr::TeamRaceMode::OnGameClose(const room::GameEndResult& end) {
  if (!m_btlsv_mgr.IsComeback()) {
    if (const auto direction = battle::BattleDirectionMgr::getInstance()) {
      direction->notifyCloseSynchroWait();
    }
  }
  m_game_end = end;
  if (m_game_end->end_type == room::BATTLE_END::STAY)
    m_game_end->end_type = room::BATTLE_END::ESCAPE;
}

void BattlesvMgr::TeamRaceMode::DoUpdate() {
  BattlesvMgr& session = m_btlsv_mgr;
  // A comeback rebuilds the battle from its catch-up: how the battle stood before it says nothing
  // until that has been staged.
  if (session.m_is_race_catching_up && !session.IsComeback() && isRaceIdle()) {
    session.m_is_race_catching_up = false;
  }
  if (m_game_end) {
    if (session.IsComeback() || session.m_is_race_catching_up) return;
    const auto race = racePolicy();
    if (!race || !race->isNextLegAwaited()) return applyEnd();
    if (isRaceIdle()) endAwaitedRace(*race);
    return;
  }
  if (session.mp_gameend || !session.isStackRaceMessage() || session.mp_race_message) return;
  if (const auto race = racePresentation()) race->notifyRaceMessage();
}

// The room's word may come only after the last leg's end has been shown and the race has gone on to
// await a next leg: no leg is left to end, so the race's result is asked for in place of the
// battle's end.
void BattlesvMgr::TeamRaceMode::endAwaitedRace(battle::BattleDirectionExtendTeamRace& race) {
  BattlesvMgr& session = m_btlsv_mgr;
  session.mp_gameend = true;
  const room::GameEndResult end = *std::exchange(m_game_end, std::nullopt);
  race.sendResult(end.end_type == room::BATTLE_END::USER_WIN);
  if (session.mp_battlesv_client) session.mp_battlesv_client->Close();
}

void BattlesvMgr::TeamRaceMode::applyEnd() {
  BattlesvMgr& session = m_btlsv_mgr;
  const Ref<battle::BattleMgr> battles = battle::BattleMgr::getInstance();
  const Ref<battle::BattleParamMgr> params = battle::BattleParamMgr::getInstance();
  // A room that won is staging its end from the battle's own commands, which waits for this.
  const bool has_ended = params && params->is_end;
  if (!has_ended && isScriptRunning()) return;
  session.mp_gameend = true;
  const room::BATTLE_END end_type = m_game_end->end_type;
  // A leg that this room won is not the race: when the room says that the race is lost, that is
  // how the battle ends, whether or not its own end is already being staged.
  if (params && (!has_ended || end_type != room::BATTLE_END::USER_WIN)) {
    params->setBattleEnd(static_cast<battle::BATTLE_END>(toInt(end_type)));
  }
  m_game_end.reset();
  // A battle whose own end was decided while the race's end was awaited still runs: the race's end
  // is told to it, so that it is decided again.
  const bool is_told = !has_ended || (battles && battles->_is_battle() && isRaceIdle());
  if (params && is_told) {
    if (const auto direction = battle::BattleDirectionMgr::getInstance())
      direction->notifyBattleEnd();
  }
  if (session.mp_battlesv_client) session.mp_battlesv_client->Close();
}
