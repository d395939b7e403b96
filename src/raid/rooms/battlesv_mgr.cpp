/*
 * Carries the room session through its life: it is set up for a play mode, connected, polled once
 * a frame and at last closed or dropped. Messages and link events arrive inside the client's
 * `Poll`, where the handlers below record what the session itself needs and pass most notices on
 * to the current notifier. Because those handlers run inside the client, nothing they replace is
 * destroyed there: old clients and notifiers are parked, and a requested drop is only flagged,
 * until `onFrame` has its poll behind it. The same frame step then applies a race's pending end
 * and looks after a lost link. The last part answers questions about seats and mute flags from the
 * stored records.
 */
#include "raid/rooms/battlesv_mgr.h"

#include "app/session/game_mgr.h"
#include "battle/session/battle_function_base.h"
#include "battle/session/battle_mgr.h"
#include "home/chat/battle_chat.h"
#include "net/api/records/sv_err.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/rooms/team_battle_mode.h"
#include "raid/rooms/team_race_mode.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

namespace {

using room::Member;

// Stands in for a seat outside the table. `GetRoomMemberInfo` returns a reference, so the empty
// value has to outlive the call.
const BattlesvMgr::MemberInfo kNoMember;

// An empty seat is not human, so callers need no separate check for one.
bool isHuman(const BattlesvMgr::MemberInfo& member) { return member && member->is_cpu != 1; }

// The seats that the room's checks look at: the players' and the enemies'.
constexpr int32_t kFirstSeat = toInt(Member::USER1);
constexpr int32_t kLastSeat = toInt(Member::ENEMY4);

// The answer to a room request that a close cut short.
constexpr int32_t kCutOff = -1;

}  // namespace

// The base notifier fills the place until `Initialize` picks a mode, so the handlers can call
// `m_notify_mode` without a null check.
BattlesvMgr::BattlesvMgr() : m_notify_mode(std::make_unique<NotifyModeBase>(*this)) {}

// Defined here because the header only declares the notifier classes, and destroying their
// `unique_ptr` needs the complete type.
BattlesvMgr::~BattlesvMgr() = default;

// The existing session is reset in place rather than replaced, so it can be called again for
// another mode or for a reconnection. The order matters: the old client and notifier are parked
// first, the state is cleared, and the new notifier is initialized only once the session's fields
// and race lists are ready.
Ref<BattlesvMgr> BattlesvMgr::Initialize(PLAY_MODE mode, bool reconnection) {
  const Ref<BattlesvMgr> session = Instance();
  const auto layout = mode == PLAY_MODE::TEAMRACE ? room::BattlesvClient::Layout::TEAMRACE
                                                  : room::BattlesvClient::Layout::TEAMBATTLE;
  // An earlier client or notifier may be the one whose callback asks for this: it goes after the
  // poll.
  if (session->mp_battlesv_client)
    session->m_old_clients.push_back(std::move(session->mp_battlesv_client));
  session->mp_battlesv_client = std::make_unique<room::BattlesvClient>(layout);
  // A reconnection returns to the seat already held, which `GetRoomMemberInfoPlayer` and
  // `IsHostSelf` look up; a new entry has no seat yet.
  if (!reconnection) session->mp_member_type_player = Member::NONE;
  session->mp_gameend = false;
  session->mp_gamenextstart_cl = false;
  session->mp_gamenextstart_sv = false;
  session->mp_comeback_state = COMEBACK_STATE::NONE;
  session->mp_select_time = CARD_SELECT_INIT_TIME;
  session->mp_play_mode = mode;
  session->mp_gimmick_prev.reset();
  session->mp_gimmick_fix.reset();
  session->mp_gimmick_action.reset();
  session->mp_gimmick_comeback.reset();
  session->mp_race_message.reset();
  // Taken before the notifier is parked, and still valid below because parking moves only the
  // owning pointer, not the object. It is null when the earlier mode was no race.
  const TeamRaceMode* const earlier_race = session->raceMode();
  // `m_notify_mode` is empty between this line and the next, so nothing may be dispatched to it in
  // between.
  session->m_old_notify_modes.push_back(std::move(session->m_notify_mode));
  session->m_notify_mode = session->makeNotifier(mode);
  if (mode == PLAY_MODE::TEAMRACE) {
    session->makeRaceRoomLists();
    // A comeback keeps an end that has come; an entry waits for no catch-up of an earlier race.
    if (reconnection && earlier_race) session->raceMode()->takePendingEnd(*earlier_race);
    if (!reconnection) session->m_is_race_catching_up = false;
  }
  session->m_notify_mode->Initialize();
  session->bindStampLine();
  return session;
}

// The second function reads the seat when it is called, so a seat that the room assigns later is
// seen without binding again.
void BattlesvMgr::bindStampLine() {
  Chat::stamp_line = {bind(this, &BattlesvMgr::sendStamp),
                      bind(this, [this] { return mp_member_type_player; })};
}

bool BattlesvMgr::sendStamp(int32_t id) {
  return IsConnected() && mp_battlesv_client->SendChat(id);
}

std::unique_ptr<BattlesvMgr::NotifyModeBase> BattlesvMgr::makeNotifier(PLAY_MODE mode) {
  if (mode == PLAY_MODE::TEAMRACE) return std::make_unique<TeamRaceMode>(*this);
  return std::make_unique<TeamBattleMode>(*this);
}

// Null whenever the current notifier is not the race's, including the base one set by the
// constructor.
BattlesvMgr::TeamRaceMode* BattlesvMgr::raceMode() const {
  return dynamic_cast<TeamRaceMode*>(m_notify_mode.get());
}

bool BattlesvMgr::mp_wait_teamrace_btl_end() const { return m_notify_mode->IsWaitBattleEnd(); }

void BattlesvMgr::OnRoomMember(const room::RoomMemberInfo& info) {
  m_notify_mode->OnRoomMember(info);
}

void BattlesvMgr::OnRoomMemberReserve(const room::RoomMemberReserveInfo& reserve) {
  m_notify_mode->OnRoomMemberReserve(reserve);
}

void BattlesvMgr::OnRoomDelete() { m_notify_mode->OnRoomDelete(); }

void BattlesvMgr::OnRoomCountdownStartRequestRes(const room::RoomCountDownStartRequest& answer) {
  m_notify_mode->OnRoomCountdownStartRequestRes(answer);
}

void BattlesvMgr::OnRoomCountdownStart(const room::RoomCountdownStart& start) {
  m_notify_mode->OnRoomCountdownStart(start);
}

void BattlesvMgr::OnRoomCountdownFinish(const room::RoomCountdownFinish& start) {
  m_notify_mode->OnRoomCountdownFinish(start);
}

void BattlesvMgr::OnRoomCountdownFailed(const room::RoomCountdownFailed& failure) {
  m_notify_mode->OnRoomCountdownFailed(failure);
}

void BattlesvMgr::OnRoomCountdownCancel() { m_notify_mode->OnRoomCountdownCancel(); }

void BattlesvMgr::OnRoomMatchingConditionReset() { m_notify_mode->OnRoomMatchingConditionReset(); }

void BattlesvMgr::OnMemberChat(const room::MemberChat& chat) { m_notify_mode->OnMemberChat(chat); }

void BattlesvMgr::OnGameClose(const room::GameEndResult& end) { m_notify_mode->OnGameClose(end); }

std::vector<battle::BattleWave> BattlesvMgr::startWaves() const {
  const room::RoomCountdownFinish& start = mp_multi_start_data;
  // The server's count is held between 0 and the number of party slots in the record, so a
  // `battle_num` of -1 yields no waves and one that is too large cannot run past that list.
  const auto count = std::clamp<size_t>(static_cast<size_t>(std::max(start.battle_num, 0)), 0,
                                        start.enemy_partyid.size());
  std::vector<battle::BattleWave> waves;
  for (size_t i = 0; i < count; ++i) {
    waves.push_back(
        {.enemy_party_id = start.enemy_partyid[i],
         .enemy_type = static_cast<ENEMY_TYPE>(start.enemy_type[i]),
         .talks = {{.talkid = start.start_talkid[i], .script_name = start.start_talkscript[i]},
                   {.talkid = start.end_talkid[i], .script_name = start.end_talkscript[i]}}});
  }
  return waves;
}

// The parked objects are freed only after `Poll` returns, since one of them may have been running
// the callback that parked it. The drop comes next, and a true answer ends the step at once
// because the session has been given up.
void BattlesvMgr::onFrame() {
  if (!mp_battlesv_client) return;
  mp_battlesv_client->Poll();
  m_old_clients.clear();
  m_old_notify_modes.clear();
  if (carryOutDisconnect()) return;
  // A race's end that has come is applied even once the battle no longer runs, and after the link
  // that brought it has gone.
  const Ref<battle::BattleMgr> battles = battle::BattleMgr::getInstance();
  if (battles && (battles->_is_battle() || m_notify_mode->IsWaitBattleEnd())) {
    m_notify_mode->DoUpdate();
  }
  stepComeback();
}

// Without a client, or when the connect fails at once, the notifier is told directly.
// `IsConnected` is false then, which is how the failure shows.
void BattlesvMgr::Connect(const proto::BattleSvInfo& server) {
  m_is_connecting = true;
  if (!mp_battlesv_client || mp_battlesv_client->Connect(server) == room::TbpClient::kFailed)
    m_notify_mode->OnConnect();
}

bool BattlesvMgr::IsConnected() const {
  return mp_battlesv_client && mp_battlesv_client->IsConnected();
}

// With a live link this only stores the request: `OnClosed` runs the callback and `onFrame` does
// the drop. A second call before the link has closed replaces the first one's callback and drop
// flag.
void BattlesvMgr::Disconnect(bool is_delete, Action callback) {
  if (IsConnected()) {
    m_disconnect_callback = std::move(callback);
    m_disconnect_delete = is_delete;
    mp_battlesv_client->Close();
    return;
  }
  if (mp_battlesv_client) mp_battlesv_client->Close();
  if (callback) callback();
  if (is_delete) delete_();
}

// The flag is cleared as it is read, so one close leads to at most one drop.
bool BattlesvMgr::carryOutDisconnect() {
  if (!std::exchange(m_is_drop_due, false)) return false;
  delete_();
  return true;
}

void BattlesvMgr::retire() {
  // Set before the link closes, so that `stepComeback` does not take the close for a lost link and
  // offer a reconnect.
  mp_gameend = true;
  mp_comeback_state = COMEBACK_STATE::NONE;
  Disconnect(true);
}

void BattlesvMgr::finishConnect() {
  // Clearing the flag before the notice gives one notice per connect, and lets a subscriber call
  // `Connect` again from inside it without losing the new flag.
  if (!std::exchange(m_is_connecting, false)) return;
  notices.connectFinished(IsConnected());
}

void BattlesvMgr::OnConnected() {
  // Allows the next lost link to be announced; `notifyLinkLost` stays silent while this is set.
  m_disconnect_notify = false;
  m_notify_mode->OnConnect();
}

// Each pending flag and the callback are cleared before they are acted on, so none is answered
// twice. Requests are answered first, then the closer's callback runs, then the notifier hears of
// the close.
void BattlesvMgr::OnClosed() {
  // A request that the link took with it failed for want of the link, not for want of a seat.
  if (std::exchange(m_is_create_pending, false)) {
    m_notify_mode->OnRoomCreateRequestResult(room::RoomCreateRequestResult{.res_code = kCutOff});
  }
  if (std::exchange(m_is_enter_pending, false)) {
    m_notify_mode->OnRoomEnterRequestResult(room::RoomEnterRequestResult{.res_code = kCutOff});
  }
  // A requested close is answered before the screens hear of it; the drop waits for the poll.
  if (const Action done = std::exchange(m_disconnect_callback, {})) done();
  m_notify_mode->OnClose();
  // False until a `Disconnect` asks for the drop, so a link that merely breaks leaves the session
  // in place for a comeback.
  m_is_drop_due = m_disconnect_delete;
}

void BattlesvMgr::OnException(std::string_view except, const std::string& error) {
  logWarning("The room link failed ({}): {}", except, error);
  m_notify_mode->OnException(except, error);
}

void BattlesvMgr::OnMalformed(const std::string& error) {
  logWarning("The room link ends: {}", error);
  DialogMgr::Instance()->openErrorDialogDefault(StrTable::format(200, 10, 22),
                                                ERROR_DIALOG_CB::CLOSE);
}

bool BattlesvMgr::SendRoomCreateRequest(const room::RoomCreateRequest& request) {
  // Set only when the request went, so that `OnClosed` makes up an answer only for a request that
  // was really sent.
  m_is_create_pending = mp_battlesv_client && mp_battlesv_client->SendRoomCreateRequest(request);
  return m_is_create_pending;
}

bool BattlesvMgr::SendRoomEnterRequest(const room::RoomEnterRequest& request) {
  m_is_enter_pending = mp_battlesv_client && mp_battlesv_client->SendRoomEnterRequest(request);
  return m_is_enter_pending;
}

void BattlesvMgr::OnRoomCreateRequestResult(const room::RoomCreateRequestResult& result) {
  // Cleared before the notifier is told, so a new request sent from its callback keeps its own
  // pending flag.
  m_is_create_pending = false;
  m_notify_mode->OnRoomCreateRequestResult(result);
}

void BattlesvMgr::OnRoomEnterRequestResult(const room::RoomEnterRequestResult& result) {
  m_is_enter_pending = false;
  m_notify_mode->OnRoomEnterRequestResult(result);
}

room::RoomMemberInfo BattlesvMgr::readMember(const room::RoomMemberInfo& info) {
  room::RoomMemberInfo member = info;
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  // Overwrites whatever the record held. With nobody logged in, no seat is the player's.
  member.is_player = user && member.userid == user->userid && member.is_cpu == 0;
  return member;
}

void BattlesvMgr::OnApiGameStart(int32_t sv_time) {
  if (const auto teams = TeamBtMgr::getInstance()) teams->mp_game_start_time = sv_time;
  // From here on a lost link counts as a loss again, which `stepComeback` ignores while the game
  // is marked as ended.
  mp_gameend = false;
}

void BattlesvMgr::OnContinueResult(const room::ContinueResult& result) {
  // A refused continue leaves the coins and the free count as they were.
  if (!result.is_continue) return;
  gameMgr().setUserInfoCoin(result.coin, result.coin_free);
  if (const auto teams = TeamBtMgr::getInstance()) {
    teams->mp_rookie_continue_remain = result.free_continue_remain;
  }
  if (const auto battle = battle::BattleMgr::getInstance(); battle && battle->function()) {
    battle->function()->updateContinueMode();
  }
}

void BattlesvMgr::OnContinueFailed(const room::ContinueFailed& failure) {
  DialogMgr::Instance()->openErrorDialogDefault(failure.res_str, ERROR_DIALOG_CB::CLOSE);
}

void BattlesvMgr::OnUserPhaseLimitTime(const room::TimeupResult& timeup) {
  mp_select_time = timeup.select_time;
}

void BattlesvMgr::OnChaliceSphrSkipExec(const room::ChaliceSphrSkipExec&) {
  if (const auto battle = battle::BattleMgr::getInstance()) battle->skipMovie();
}

void BattlesvMgr::OnDisconnect(const room::Disconnect&) {
  // Keeps `stepComeback` from opening a reconnect over this dialog, which leads to the title.
  mp_disconnected = true;
  DialogMgr::Instance()->openErrorDialogDefault(StrTable::format(200, 10, 21),
                                                ERROR_DIALOG_CB::GOTO_TITLE);
}

const BattlesvMgr::MemberInfo& BattlesvMgr::GetRoomMemberInfo(Member type) const {
  // The cast to an unsigned type lets one comparison catch both ends: a value of -1 becomes the
  // largest `size_t` and fails the test below.
  const auto slot = static_cast<size_t>(toInt(type));
  return slot < kMemberSlots ? m_member_info_list[slot] : kNoMember;
}

// Seats of both sides count together, without empty or computer seats: with
// `game_start_member_num` at 4, three users and one enemy player are enough.
bool BattlesvMgr::IsRoomMemberMinimum() const {
  int32_t humans = 0;
  for (int32_t seat = kFirstSeat; seat <= kLastSeat; ++seat)
    humans += isHuman(m_member_info_list[seat]);
  return humans >= mp_room_info.game_start_member_num;
}

// Stricter than the minimum: a single empty or computer seat makes it false.
bool BattlesvMgr::IsRoomMemberGathered() const {
  for (int32_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
    if (!isHuman(m_member_info_list[seat])) return false;
  }
  return true;
}

// With several reservations the lowest seat wins.
BattlesvMgr::Member BattlesvMgr::IsRoomMemberReserve() const {
  for (int32_t seat = kFirstSeat; seat <= kLastSeat; ++seat) {
    const auto& reserve = m_member_reserve_list[seat];
    if (reserve && reserve->reserves()) return reserve->member_type;
  }
  return Member::NONE;
}

bool BattlesvMgr::GetMuteState(DRAVEL_TYPE type) const {
  // Each type has one bit: type 3 reads the bit worth 8. The mask keeps the shift below 32, beyond
  // which it would be undefined.
  return (static_cast<uint32_t>(muteDravalTypeFlag) >> (toInt(type) & 31)) & 1;
}

void BattlesvMgr::SetMuteState(DRAVEL_TYPE type, bool is_mute) {
  const uint32_t bit = 1u << (toInt(type) & 31);
  const auto flags = static_cast<uint32_t>(muteDravalTypeFlag);
  // Only the one bit changes: muting type 1 turns flags 5 into 7, and unmuting type 0 then leaves
  // 6.
  muteDravalTypeFlag = static_cast<int32_t>(is_mute ? flags | bit : flags & ~bit);
}
