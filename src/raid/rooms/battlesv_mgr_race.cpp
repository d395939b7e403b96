/*
 * Keeps a list of seats for each race room and answers lookups by room id and seat from those
 * lists. makeRaceRoomLists builds them anew with computer placeholders in the seats, so it has to
 * run before a member can be found, and running it again ends the references that the getters gave
 * out. Gimmick notices overwrite the one held before, while race messages queue up and leave
 * through popRaceMessage in the order they came. The create and enter requests leave a pending
 * flag that says whether the request went out.
 */
#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/session/battle_mgr.h"
#include "raid/race/team_race_mgr.h"
#include "raid/rooms/notify_mode_base.h"

// The team race's side of the room session: a list of members for each race room on the floor,
// the race points, and what the server announces of the race. The race's notifier fills them.

namespace {

using room::Member;

// The getters return references, so a failed lookup needs an empty member that outlives the call.
const BattlesvMgr::MemberInfo kNoMember;

constexpr int32_t kUsers = Const::BATTLE5_USER_MAX;

int64_t ownRaceRoom() {
  const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance();
  return race ? race->my_roomid() : 0;
}

// Turns a seat into an index: USER1 gives 0 and the seat after it gives 1. Values outside the user
// seats give nothing, which keeps them from indexing m_list.
std::optional<size_t> userSlot(Member type) {
  const int32_t slot = toInt(type) - toInt(Member::USER1);
  if (slot < 0 || slot >= kUsers) return std::nullopt;
  return static_cast<size_t>(slot);
}

// A seat that nobody has taken yet: the computer's, until the server says otherwise.
room::RoomMemberInfo placeholder(int32_t slot, int64_t roomid) {
  // Slot 0 becomes USER1 with both types set to 1, slot 1 the next seat with both set to 2.
  room::RoomMemberInfo member{.member_type = static_cast<Member>(toInt(Member::USER1) + slot),
                              .userid = -1,
                              .dravel_type = slot + 1,
                              .job_type = slot + 1,
                              .is_cpu = 1,
                              .leader_cardid = -1,
                              .is_room_loading = 1};
  member.roomid = roomid;
  member.is_temp_data = true;
  return member;
}

}  // namespace

// The lists of one room.

BattlesvMgr::RoomMemberInfoList::RoomMemberInfoList(int64_t roomid) : m_roomid(roomid) {
  for (int32_t slot = 0; slot < kUsers; ++slot) m_list[slot] = placeholder(slot, roomid);
}

const BattlesvMgr::MemberInfo& BattlesvMgr::RoomMemberInfoList::getMember(Member type) const {
  const auto slot = userSlot(type);
  return slot ? m_list[*slot] : kNoMember;
}

void BattlesvMgr::RoomMemberInfoList::addMember(room::RoomMemberInfo info) {
  const auto slot = userSlot(info.member_type);
  if (!slot) return;
  const MemberInfo& current = m_list[*slot];
  // A placeholder replaced by a record without a real user stays temporary: userid 0 or -1 keeps
  // the mark, while userid 5 leaves the flag as the record brought it. This has to be read before
  // the assignment below, since current refers to the very seat that is overwritten.
  if (current && current->is_temp_data && info.userid < 1) info.is_temp_data = true;
  m_list[*slot] = std::move(info);
}

// Leaves the seat empty instead of restoring the placeholder, so the next addMember finds no
// temporary mark to carry over.
void BattlesvMgr::RoomMemberInfoList::removeMember(Member type) {
  if (const auto slot = userSlot(type)) m_list[*slot].reset();
}

// Renames the list only; members already stored keep the roomid they came with.
void BattlesvMgr::RoomMemberInfoList::setRoomID(int64_t roomid) { m_roomid = roomid; }

// The session.

bool BattlesvMgr::isOwnRaceRoom(int64_t roomid) { return roomid == ownRaceRoom(); }

void BattlesvMgr::makeRaceRoomLists() {
  m_tm_member_info_list.clear();
  // The player's own room goes first and so has index 0. The second list has id 0 until setRoomID
  // gives it another, and a lookup by its real id fails before that.
  for (const int64_t roomid : {ownRaceRoom(), int64_t{0}}) {
    m_tm_member_info_list.emplace_back(roomid);
  }
}

void BattlesvMgr::OnGimmickAction(const room::GimmickAction& action) { mp_gimmick_action = action; }

void BattlesvMgr::OnRaceMessage(const room::RaceMessage& message) {
  m_race_msg_list.push_back(message);
}

void BattlesvMgr::OnGimmickPreview(const room::GimmickPreview& preview) {
  mp_gimmick_prev = preview;
}

void BattlesvMgr::OnGimmickFix(const room::GimmickFix& fix) { mp_gimmick_fix = fix; }

void BattlesvMgr::OnGimmickComeback(const room::GimmickComeback& comeback) {
  mp_gimmick_comeback = comeback;
}

bool BattlesvMgr::SendRaceRoomCreateRequest(const room::RaceRoomCreateRequest& request) {
  // Without a client, or when the send fails, the flag becomes false even if an earlier request
  // had set it.
  m_is_create_pending =
      mp_battlesv_client && mp_battlesv_client->SendRaceRoomCreateRequest(request);
  return m_is_create_pending;
}

bool BattlesvMgr::SendRaceRoomEnterRequest(const room::RaceRoomEnterRequest& request) {
  m_is_enter_pending = mp_battlesv_client && mp_battlesv_client->SendRaceRoomEnterRequest(request);
  return m_is_enter_pending;
}

void BattlesvMgr::onRaceCatchUp(const battle::CommandBatch& batch) {
  // Batches with no group or another name are passed over, and the handler stays subscribed for
  // the comeback batch.
  if (!batch.group || batch.group->name != kComebackBatch) return;
  if (const auto results = battle::BattleResultCmdMgr::getInstance()) {
    // The comeback batch is handled once, so the handler takes itself off the event here.
    results->events().batch -= bind(this, &BattlesvMgr::onRaceCatchUp);
  }
  // Catching up ends when the batch's stage is over, not when the batch arrives.
  batch.stage.whenOver(bind(this, [this] { m_is_race_catching_up = false; }));
}

// Queries of the race.

const BattlesvMgr::MemberInfo& BattlesvMgr::GetRaceRoomMemberInfo(Member idx,
                                                                  int64_t roomid) const {
  const auto list =
      std::ranges::find(m_tm_member_info_list, roomid, &RoomMemberInfoList::getRoomID);
  return list == m_tm_member_info_list.end() ? kNoMember : list->getMember(idx);
}

const BattlesvMgr::MemberInfo& BattlesvMgr::GetRaceRoomMemberInfoPlayer() const {
  return GetRaceRoomMemberInfo(mp_member_type_player, ownRaceRoom());
}

int64_t BattlesvMgr::getOrderOfRaceRoomID(int32_t idx) const {
  if (idx < 0 || idx >= mp_team_num()) return 0;
  return m_tm_member_info_list[static_cast<size_t>(idx)].getRoomID();
}

// The reverse of getOrderOfRaceRoomID: a position in the list order, or -1 for an id that no list
// has.
int32_t BattlesvMgr::getOrderOfRaceIndex(int64_t roomid) const {
  const auto list =
      std::ranges::find(m_tm_member_info_list, roomid, &RoomMemberInfoList::getRoomID);
  if (list == m_tm_member_info_list.end()) return -1;
  return static_cast<int32_t>(list - m_tm_member_info_list.begin());
}

// A seat counts only when it is filled and not the computer's, so freshly made lists answer false
// until the placeholders are replaced. With no lists at all the answer is true, as all_of gives
// for an empty range.
bool BattlesvMgr::IsRaceRoomMemberGathered() const {
  return std::ranges::all_of(m_tm_member_info_list, [](const RoomMemberInfoList& list) {
    for (int32_t slot = 0; slot < kUsers; ++slot) {
      const MemberInfo& member = list.getMember(static_cast<Member>(toInt(Member::USER1) + slot));
      if (!member || member->is_cpu == 1) return false;
    }
    return true;
  });
}

bool BattlesvMgr::IsRaceHostMember(Member type, int64_t roomid) const {
  // The owner's seat is compared for the player's own room alone; the same seat in another race
  // room answers false.
  return isOwnRaceRoom(roomid) && type == mp_room_info.owner_member_type;
}

bool BattlesvMgr::IsRaceHostSelf() const {
  return IsRaceHostMember(mp_member_type_player, ownRaceRoom());
}

// The returned reference is to a member that the next call overwrites, so a caller that needs the
// message longer has to copy it. An empty queue gives an empty optional, not the previous message.
const std::optional<room::RaceMessage>& BattlesvMgr::popRaceMessage() {
  mp_race_message.reset();
  if (!m_race_msg_list.empty()) {
    mp_race_message = std::move(m_race_msg_list.front());
    m_race_msg_list.pop_front();
  }
  return mp_race_message;
}

void BattlesvMgr::sumTeamRacePt(int32_t pt) {
  m_teamrace_pt += pt;
  // The total never drops below zero: 30 points and a change of -50 give 0, not -20.
  if (m_teamrace_pt < 1) m_teamrace_pt = 0;
}

int32_t BattlesvMgr::getWinTeamRacePt() const {
  const Ref<battle::BattleMgr> battles = battle::BattleMgr::getInstance();
  // No battle manager gives -1, which the range check below turns into 0 points like an index past
  // the last battle.
  const int32_t battle_idx = battles ? battles->_battle_idx() : -1;
  if (battle_idx < 0 || battle_idx >= static_cast<int32_t>(room::kBattleMax)) return 0;
  return mp_multi_start_data.enemy_pt[static_cast<size_t>(battle_idx)];
}
