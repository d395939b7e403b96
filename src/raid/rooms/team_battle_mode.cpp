#include "raid/rooms/team_battle_mode.h"

#include "home/chat/battle_chat.h"
#include "net/api/records/sv_err.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/rooms/team_room.h"

// The raid's manager is told what answers its room requests, and the room screen what the room
// said, from the moment it is made: it reads what came before it from the session.

namespace {

// What a failed link answers the room requests that wait on it.
constexpr int32_t kCreateExceptionCode = -1;
constexpr int32_t kEnterExceptionCode = toInt(SV_ERR::TEAMBATTLE_ROOM_DRAVEL_TYPE_FILL);
constexpr std::string_view kExceptionText = "例外が発生しました\n{0}";

// The room screen, while it exists.
Ref<TeamRoom> roomScreen() { return TeamRoom::getInstance(); }

}  // namespace

void BattlesvMgr::TeamBattleMode::DoInitialize() { m_teambt_mgr = TeamBtMgr::getInstance(); }

bool BattlesvMgr::TeamBattleMode::SendComeback() {
  return m_btlsv_mgr.mp_battlesv_client->SendComeback(m_btlsv_mgr.comebackMessage());
}

void BattlesvMgr::TeamBattleMode::OnConnect() {
  m_btlsv_mgr.finishConnect();
  const Ref<TeamBtMgr> raid = m_teambt_mgr;
  if (raid && raid->mp_is_busy_connect) raid->onBattleSvConnect();
}

void BattlesvMgr::TeamBattleMode::OnClose() {
  if (const Ref<TeamRoom> screen = roomScreen()) screen->OnBattlesvClosed();
  m_btlsv_mgr.notices.closed();
}

// Only the link's own requests are answered here. The game server's room enter is left to its
// reply, which comes whatever the link does: answered here as well, that reply would then answer
// whichever request was made after it, and take the pass to a room that was given up.
void BattlesvMgr::TeamBattleMode::OnException(std::string_view except, const std::string&) {
  const Ref<TeamBtMgr> raid = m_teambt_mgr;
  if (!raid) return;
  if (raid->mp_is_busy_connect) raid->onBattleSvConnect();
  if (raid->mp_is_busy_room_enter_req) raid->onBattleSvRoomEnterRequest({kEnterExceptionCode, ""});
  if (raid->mp_is_busy_multi_room_create_req) {
    raid->onBattleSvRoomCreateRequest(
        {kCreateExceptionCode, fmt::format(fmt::runtime(kExceptionText), except)});
  }
}

void BattlesvMgr::TeamBattleMode::OnGameClose(const room::GameEndResult&) {
  BattlesvMgr& session = m_btlsv_mgr;
  session.mp_gameend = true;
  if (session.mp_comeback_state == COMEBACK_STATE::NONE) session.mp_battlesv_client->Close();
}

void BattlesvMgr::TeamBattleMode::OnRoomCreateRequestResult(
    const room::RoomCreateRequestResult& result) {
  if (result.res_code == 0) keepRoom(result.room_info);
  if (const Ref<TeamBtMgr> raid = m_teambt_mgr) {
    raid->onBattleSvRoomCreateRequest(result.res_code, result.res_str);
  }
  m_btlsv_mgr.notices.roomCreateResult(result.res_code, result.res_str);
}

void BattlesvMgr::TeamBattleMode::OnRoomEnterRequestResult(
    const room::RoomEnterRequestResult& result) {
  if (result.res_code == 0) keepRoom(result.room_info);
  if (const Ref<TeamBtMgr> raid = m_teambt_mgr) {
    raid->onBattleSvRoomEnterRequest(result.res_code, result.res_str);
  }
  m_btlsv_mgr.notices.roomEnterResult(result.res_code, result.res_str);
}

void BattlesvMgr::TeamBattleMode::keepRoom(const room::RoomInfo& info) {
  m_btlsv_mgr.mp_room_info = info;
  if (const Ref<TeamBtMgr> raid = m_teambt_mgr) raid->mp_room_id = info.roomid;
}

void BattlesvMgr::TeamBattleMode::OnRoomMember(const room::RoomMemberInfo& info) {
  BattlesvMgr& session = m_btlsv_mgr;
  const room::RoomMemberInfo member = readMember(info);
  const auto slot = static_cast<size_t>(member.member_type);
  session.m_member_info_list.at(slot) = member;
  session.m_member_reserve_list.at(slot).reset();
  if (member.is_player) session.mp_member_type_player = member.member_type;
  if (const Ref<TeamRoom> screen = roomScreen()) screen->OnMembersEntry(member);
  session.notices.membersEntry(member);
}

void BattlesvMgr::TeamBattleMode::OnRoomMemberReserve(const room::RoomMemberReserveInfo& reserve) {
  m_btlsv_mgr.m_member_reserve_list.at(static_cast<size_t>(reserve.member_type)) = reserve;
  if (const Ref<TeamRoom> screen = roomScreen()) screen->OnMembersReserve(reserve);
}

void BattlesvMgr::TeamBattleMode::OnMemberChat(const room::MemberChat& chat) {
  if (const Ref<Chat> scene = Chat::getInstance()) scene->RecvChat(chat.member_type, chat.msg_id);
}

void BattlesvMgr::TeamBattleMode::OnRoomDelete() {
  if (const Ref<TeamRoom> screen = roomScreen()) screen->OnRoomDelete();
}

void BattlesvMgr::TeamBattleMode::OnRoomCountdownStart(const room::RoomCountdownStart& start) {
  if (const Ref<TeamRoom> screen = roomScreen()) screen->OnRoomCountdownStart(start.count);
  m_btlsv_mgr.notices.countdownStart(start.count);
}

void BattlesvMgr::TeamBattleMode::OnRoomCountdownFinish(const room::RoomCountdownFinish& start) {
  m_btlsv_mgr.mp_multi_start_data = start;
  if (const Ref<TeamRoom> screen = roomScreen()) screen->OnRoomCountdownFinish();
  m_btlsv_mgr.notices.countdownFinish();
}

void BattlesvMgr::TeamBattleMode::OnRoomCountdownFailed(const room::RoomCountdownFailed& failure) {
  if (const Ref<TeamRoom> screen = roomScreen()) {
    screen->OnRoomCountdownFailed(failure.res_code, failure.res_str);
  }
}

void BattlesvMgr::TeamBattleMode::OnRoomCountdownCancel() {
  if (const Ref<TeamRoom> screen = roomScreen()) screen->OnRoomCountdownCancel();
  m_btlsv_mgr.notices.countdownCancel();
}

void BattlesvMgr::TeamBattleMode::OnRoomCountdownStartRequestRes(
    const room::RoomCountDownStartRequest& answer) {
  if (const Ref<TeamRoom> screen = roomScreen()) screen->OnRoomCountdownStartRequest(answer.flag);
  m_btlsv_mgr.notices.countdownStartRequest(answer.flag);
}

void BattlesvMgr::TeamBattleMode::OnRoomMatchingConditionReset() {
  if (const Ref<TeamRoom> screen = roomScreen()) screen->OnRoomMatchingConditionReset();
}
