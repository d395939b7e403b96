#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/direction/battle_direction_extend_team_race.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/presentation/battle_direction_team_race.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "raid/race/team_race_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "rules/commands/result_commands.h"

// The team race's side of the room session: a list of members for each race room on the floor,
// the race points, and what the server announces of the race.

namespace {

using room::Member;

const BattlesvMgr::MemberInfo kNoMember;

constexpr int32_t kUsers = Const::BATTLE5_USER_MAX;

std::optional<size_t> userSlot(Member type) {
  const int32_t slot = toInt(type) - toInt(Member::USER1);
  if (slot < 0 || slot >= kUsers) return std::nullopt;
  return static_cast<size_t>(slot);
}

int64_t ownRaceRoom() {
  const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance();
  return race ? race->my_roomid() : 0;
}

// A seat that nobody has taken yet: the computer's, until the server says otherwise.
room::RoomMemberInfo placeholder(int32_t slot, int64_t roomid) {
  room::RoomMemberInfo member{.member_type = static_cast<Member>(toInt(Member::USER1) + slot),
                              .userid = -1,
                              .dravel_type = static_cast<DRAVEL_TYPE>(slot + 1),
                              .job_type = static_cast<JOB_TYPE>(slot + 1),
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
  if (current && current->is_temp_data && info.userid < 1) info.is_temp_data = true;
  m_list[*slot] = std::move(info);
}

void BattlesvMgr::RoomMemberInfoList::removeMember(Member type) {
  if (const auto slot = userSlot(type)) m_list[*slot].reset();
}

void BattlesvMgr::RoomMemberInfoList::setRoomID(int64_t roomid) {
  m_roomid = roomid;
  for (MemberInfo& member : m_list) {
    if (member) member->roomid = roomid;
  }
}

// The session.

void BattlesvMgr::makeRaceRoomLists() {
  m_tm_member_info_list.clear();
  for (const int64_t roomid : {ownRaceRoom(), int64_t{0}}) {
    m_tm_member_info_list.emplace_back(roomid);
  }
}

void BattlesvMgr::initRace() {
  m_race_msg_list.clear();
  m_game_end.reset();
  m_is_race_catching_up = false;
  m_teamrace_pt = 0;
}

void BattlesvMgr::listenRace(room::BattlesvClient& link) {
  link.received<room::TmRaceRoomMemberInfo>() += bind(this, &BattlesvMgr::OnRaceRoomMember);
  link.received<room::TmRaceMemberChat>() += bind(this, &BattlesvMgr::OnRaceMemberChat);
  link.received<room::TeamRaceRoomCountdownFinish>() +=
      bind(this, &BattlesvMgr::OnRaceCountdownFinish);
  link.received<room::GimmickPreview>() +=
      bind(this, [this](const room::GimmickPreview& preview) { mp_gimmick_prev = preview; });
  link.received<room::GimmickFix>() +=
      bind(this, [this](const room::GimmickFix& fix) { mp_gimmick_fix = fix; });
  link.received<room::GimmickAction>() +=
      bind(this, [this](const room::GimmickAction& action) { mp_gimmick_action = action; });
  link.received<room::GimmickComeback>() +=
      bind(this, [this](const room::GimmickComeback& comeback) { mp_gimmick_comeback = comeback; });
  link.received<room::RaceMessage>() +=
      bind(this, [this](const room::RaceMessage& message) { m_race_msg_list.push_back(message); });
}

bool BattlesvMgr::SendRaceRoomCreateRequest(const room::RaceRoomCreateRequest& request) {
  m_is_create_pending = client().send(request);
  return m_is_create_pending;
}

bool BattlesvMgr::SendRaceRoomEnterRequest(const room::RaceRoomEnterRequest& request) {
  m_is_enter_pending = client().send(request);
  return m_is_enter_pending;
}

void BattlesvMgr::OnRaceRoomMember(const room::TmRaceRoomMemberInfo& info) {
  const room::RoomMemberInfo member = readMember(info);
  auto list =
      std::ranges::find(m_tm_member_info_list, member.roomid, &RoomMemberInfoList::getRoomID);
  if (list == m_tm_member_info_list.end()) {
    list = m_tm_member_info_list.insert(m_tm_member_info_list.end(),
                                        RoomMemberInfoList(member.roomid));
  }
  list->addMember(member);
  std::ranges::stable_sort(m_tm_member_info_list, {}, &RoomMemberInfoList::getRoomID);
  if (member.is_player) mp_member_type_player = member.member_type;
  notices.membersEntry(member);
}

void BattlesvMgr::OnRaceMemberChat(const room::TmRaceMemberChat& chat) {
  if (chat.roomid == ownRaceRoom()) notices.chat(chat.member_type, chat.msg_id);
}

// The room tells the race's set-up again to one coming back, with the points as they stand: they
// are the count, not a change, since what the client last counted may be older than the legs that
// were cleared while it was away.
void BattlesvMgr::OnRaceCountdownFinish(const room::TeamRaceRoomCountdownFinish& start) {
  mp_multi_start_data = start.startData();
  if (IsComeback()) m_teamrace_pt = 0;
  sumTeamRacePt(start.tmrc_clear_pt);
  notices.countdownFinish();
}

// The race battle's end and its messages.

namespace {

// Nothing of the battle is being staged: no script, no group of commands.
bool isRaceIdle() {
  const Ref<battle::BattleDirectionMgr> direction = battle::BattleDirectionMgr::getInstance();
  if (direction && direction->isDirect()) return false;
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

}  // namespace

// The end waits for what is being staged, and for a comeback under way: the comeback brings the
// battle up to date first, and the race must still end after it. A close that names no end is
// still the end of this room's race: the room has stopped, so it has not won.
void BattlesvMgr::OnRaceGameClose(const room::GameEndResult& end) {
  if (!IsComeback()) {
    if (const auto direction = battle::BattleDirectionMgr::getInstance()) {
      direction->notifyCloseSynchroWait();
    }
  }
  m_game_end = end;
  if (m_game_end->end_type == room::GAME_END::STAY) m_game_end->end_type = room::GAME_END::ESCAPE;
}

void BattlesvMgr::onRaceCatchUp(const battle::CommandBatch& batch) {
  if (!batch.group || batch.group->name != kComebackBatch) return;
  if (const auto results = battle::BattleResultCmdMgr::getInstance()) {
    results->events().batch -= bind(this, &BattlesvMgr::onRaceCatchUp);
  }
  batch.stage.whenOver(bind(this, [this] { m_is_race_catching_up = false; }));
}

void BattlesvMgr::updateRace() {
  const Ref<battle::BattleMgr> battles = battle::BattleMgr::getInstance();
  if (!battles || (!battles->_is_battle() && !m_game_end)) return;
  // A comeback rebuilds the battle from its catch-up: how the battle stood before it says nothing
  // until that has been staged.
  if (m_is_race_catching_up && !IsComeback() && isRaceIdle()) m_is_race_catching_up = false;
  if (m_game_end) {
    if (IsComeback() || m_is_race_catching_up) return;
    // The room's word may come only after the last leg's end has been shown and the race has
    // gone on to await a next leg: no leg is left to end, so the race's result is asked for.
    if (const auto race = racePolicy(); race && race->isNextLegAwaited()) {
      const room::GameEndResult end = *std::exchange(m_game_end, std::nullopt);
      mp_gameend = true;
      race->sendResult(end.end_type == room::GAME_END::USER_WIN);
      if (mp_battlesv_client) mp_battlesv_client->Close();
      return;
    }
    const Ref<battle::BattleParamMgr> params = battle::BattleParamMgr::getInstance();
    // A room that won is staging its end from the battle's own commands, which waits for this.
    const bool has_ended = params && params->is_end;
    if (!has_ended && !isRaceIdle()) return;
    const room::GameEndResult end = *std::exchange(m_game_end, std::nullopt);
    mp_gameend = true;
    // A leg that this room won is not the race: when the room says that the race is lost, that is
    // how the battle ends, whether or not its own end is already being staged.
    if (params && (!has_ended || end.end_type != room::GAME_END::USER_WIN)) {
      params->setBattleEnd(static_cast<battle::BATTLE_END>(toInt(end.end_type)));
    }
    // A battle whose own end was decided while the race's end was awaited still runs: the
    // race's end is told to it, so that it is decided again.
    const bool is_told = !has_ended || (battles->_is_battle() && isRaceIdle());
    if (params && is_told) {
      if (const auto direction = battle::BattleDirectionMgr::getInstance();
          direction && direction->_direction()) {
        direction->_direction()->notify(battle::DIRECTION_NOTICE::BATTLE_END, {});
      }
    }
    if (mp_battlesv_client) mp_battlesv_client->Close();
    return;
  }
  if (mp_gameend || !isStackRaceMessage() || mp_race_message) return;
  if (const auto race = racePresentation()) race->notifyRaceMessage();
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

int32_t BattlesvMgr::getOrderOfRaceIndex(int64_t roomid) const {
  const auto list =
      std::ranges::find(m_tm_member_info_list, roomid, &RoomMemberInfoList::getRoomID);
  if (list == m_tm_member_info_list.end()) return -1;
  return static_cast<int32_t>(list - m_tm_member_info_list.begin());
}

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
  return roomid == ownRaceRoom() && type == mp_room_info.owner_member_type;
}

bool BattlesvMgr::IsRaceHostSelf() const {
  return IsRaceHostMember(mp_member_type_player, ownRaceRoom());
}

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
  if (m_teamrace_pt < 1) m_teamrace_pt = 0;
}

int32_t BattlesvMgr::getWinTeamRacePt(int32_t battle_idx) const {
  if (battle_idx < 0 || battle_idx >= static_cast<int32_t>(room::kBattleMax)) return 0;
  return mp_multi_start_data.battles[static_cast<size_t>(battle_idx)].enemy_pt;
}
