/*
 * Runs the lobby of raid rooms: lists bosses, opens, finds and enters rooms, and holds seats. The
 * open rooms live in the directory at `call.realm.rooms`, which the handlers share. Creating and
 * entering both end in accessTo, which asks the directory for a pass and puts it in the reply. A
 * search builds the boss groups once, tests rooms with isFound and describes the matches with
 * roomInfoOf. Reserving holds a seat for a limited time, either on request or through an automatic
 * search.
 */
#include "net/api/raid/rooms.h"
#include "engine/core/text.h"
#include "net/api/raid/lobby.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/players.h"
#include "sandbox/server/handlers/raid.h"

namespace sandbox {
namespace {

using namespace proto;

constexpr int32_t kReserveSeconds = 30;
// In milliseconds, unlike the times in seconds around it.
constexpr int32_t kRetryMilliseconds = 3'000;
constexpr int32_t kAutoSearchSeconds = 30;
constexpr int32_t kRookieContinues = 1;
// A host of this level or below is a newcomer, whom the rookie search finds.
constexpr int32_t kRookieLevel = 20;
constexpr int32_t kListedRooms = 30;

void requireRoomDeck(DRAVEL_TYPE type) {
  // The test relies on the commander types standing next to each other in the enum, MERCENARY
  // first and SINGER last, as seatOf does too.
  require(type >= DRAVEL_TYPE::MERCENARY && type <= DRAVEL_TYPE::SINGER, SV_ERR::GENERIC,
          "A room takes the decks of the four commanders.");
}

// A password is digits, as many as the room set-up asks, or none.
void requireRoomPassword(std::string_view pass) {
  // An empty password passes this test as well, so its length needs the separate exception below.
  const bool is_digits = std::ranges::all_of(pass, [](char c) { return c >= '0' && c <= '9'; });
  require(is_digits && (pass.empty() || std::ssize(pass) == Const::TEAMBATTLE_ROOM_PASSWORD_LEN),
          SV_ERR::BATTLESV_PROTO_PASSWORD, "A room's password is four digits.");
}

TeamBattleRoomAccess accessTo(Call& call, const RoomDirectory::Pass& pass) {
  // The pass comes with one free continue, whether the player opens the room or joins it.
  return {.battlesv = call.realm.rooms.issue(pass), .free_continue_remain = kRookieContinues};
}

std::optional<size_t> seatOf(DRAVEL_TYPE type) {
  if (type < DRAVEL_TYPE::MERCENARY || type > DRAVEL_TYPE::SINGER) return std::nullopt;
  // Seats count from 0, so MERCENARY gets 0 and the type after it 1. Code that dereferences the
  // result must have ruled out other types beforehand.
  return static_cast<size_t>(toInt(type) - toInt(DRAVEL_TYPE::MERCENARY));
}

// The room search's categories, one for each tab of the boss lists.
enum class SearchType : int8_t { NORMAL = 1, SPECIAL, KEY, EVENT };

// The boss lists with the category of each group, as the lobby's filter offers them.
TeamBattleSoloShowReceiveData searchableGroups(Call& call) {
  TeamBattleSoloShowReceiveData groups = raidBossGroups(call);
  const auto mark = [](std::vector<TeamBattleBossGroupInfo>& list, SearchType type) {
    // isFound compares this mark with the category that the search asks for.
    for (TeamBattleBossGroupInfo& group : list) group.searchid = static_cast<int8_t>(type);
  };
  mark(groups.normal_groups, SearchType::NORMAL);
  mark(groups.special_groups, SearchType::SPECIAL);
  mark(groups.key_groups, SearchType::KEY);
  mark(groups.event_groups, SearchType::EVENT);
  return groups;
}

// The first matches any, as the filter offers it before the others.
std::vector<TeamBattleBossSearchInfo> searchTypes() {
  return {{0, "All Bosses"},
          {toInt(SearchType::NORMAL), "Regular Bosses"},
          {toInt(SearchType::SPECIAL), "Special Bosses"},
          {toInt(SearchType::KEY), "Sealed Bosses"},
          {toInt(SearchType::EVENT), "Event Bosses"}};
}

const TeamBattleBossGroupInfo* groupOfBoss(const TeamBattleSoloShowReceiveData& groups,
                                           int32_t bossid) {
  // The pointer returned points into `groups`, so it holds only as long as those lists are neither
  // moved nor changed. A boss in none of them gives null.
  for (const auto* list :
       {&groups.normal_groups, &groups.special_groups, &groups.key_groups, &groups.event_groups}) {
    for (const TeamBattleBossGroupInfo& group : *list) {
      if (std::ranges::find(group.bosses, bossid, &TeamBattleBossInfo::bossid) !=
          group.bosses.end()) {
        return &group;
      }
    }
  }
  return nullptr;
}

void teamBattleMultiShow(Call& call, const TeamBattleMultiShowSendData&,
                         TeamBattleMultiShowReceiveData& reply) {
  TeamBattleSoloShowReceiveData groups = raidBossGroups(call);
  reply.normal_groups = std::move(groups.normal_groups);
  // The stage quest's area, whose stages a room fights as well.
  reply.normal_groups.insert(reply.normal_groups.begin(), stageQuestGroup());
  reply.special_groups = std::move(groups.special_groups);
  reply.key_groups = std::move(groups.key_groups);
  reply.event_groups = std::move(groups.event_groups);
}

void teamBattleMultiRoomCreate(Call& call, const TeamBattleMultiRoomCreateSendData& request,
                               TeamBattleMultiRoomCreateReceiveData& reply) {
  // The refusals stand before accessTo, so a bad request is turned down with no pass issued.
  require(isRaidBoss(request.bossid) || isStageBoss(request.bossid),
          SV_ERR::TEAMBATTLE_BOSS_NOT_APPEAR, "That boss is not out.");
  requireRoomDeck(request.deck_dravel_type);
  requireRoomPassword(request.pass);
  requireRoomBp(call, request.bossid);
  // Length is counted in UTF-16 units, so a character outside the basic plane, such as most emoji,
  // counts as two.
  require(utf16Length(request.comment) <= Const::TEAMBATTLE_MULTI_ROOM_COMMENT_MAX_LEN,
          SV_ERR::GENERIC, "That comment is too long.");
  // The cast picks the part that this reply shares with the one for entering, and assigns just
  // that.
  static_cast<TeamBattleRoomAccess&>(reply) =
      accessTo(call, {.userid = call.userid,
                      .bossid = request.bossid,
                      .deck_idx = request.deck_dravel_type_idx,
                      .dravel_type = request.deck_dravel_type,
                      .comment = request.comment});
}

// The open room of this id, with the seat of the player's commander type free for them.
const RoomDirectory::Listing& requireFreeSeat(Call& call, int64_t roomid, DRAVEL_TYPE type) {
  // Has to come before `*seatOf(type)` below, which would have no value for another type.
  requireRoomDeck(type);
  const auto found = call.realm.rooms.rooms.find(roomid);
  require(found != call.realm.rooms.rooms.end(), SV_ERR::TEAMBATTLE_ROOM_NOT_FOUND,
          "That room is closed.");
  require(!call.realm.rooms.isTaken(found->second, *seatOf(type), call.userid),
          SV_ERR::TEAMBATTLE_ROOM_DRAVEL_TYPE_FILL, "Another player holds that commander's seat.");
  return found->second;
}

void teamBattleMultiRoomEnter(Call& call, const TeamBattleMultiRoomEnterSendData& request,
                              TeamBattleMultiRoomEnterReceiveData& reply) {
  const RoomDirectory::Listing& room =
      requireFreeSeat(call, request.roomid, request.deck_dravel_type);
  // The boss comes from the listing, not from the request.
  requireRoomBp(call, room.bossid);
  static_cast<TeamBattleRoomAccess&>(reply) =
      accessTo(call, {.userid = call.userid,
                      .roomid = request.roomid,
                      .bossid = room.bossid,
                      .deck_idx = request.deck_dravel_type_idx,
                      .dravel_type = request.deck_dravel_type});
}

bool isRookie(int32_t lv) { return lv <= kRookieLevel; }

TeamBattleRoomInfo roomInfoOf(Call& call, const TeamBattleSoloShowReceiveData& groups,
                              const RoomDirectory::Listing& listing) {
  const room::RoomMemberInfo& host = listing.host;
  TeamBattleRoomInfo info{.roomid = listing.roomid,
                          .bossid = listing.bossid,
                          .owner_leader_card_fame = static_cast<int16_t>(host.leader_fame),
                          .need_deck_rank = listing.need_deck_rank,
                          .need_hp = listing.need_hp,
                          .need_fame = static_cast<int16_t>(listing.need_fame),
                          .comment = listing.comment};
  Call owner(call.realm, listing.owner_userid);
  if (owner.hasUser()) {
    // Name and level are the account's present ones, while deck rank and leader card come from the
    // listing. Without an account `owner` keeps its defaults.
    const int32_t lv = owner.user()->lv;
    info.owner = {.userid = listing.owner_userid,
                  .name = owner.user()->name,
                  .lv = lv,
                  .dravel_type = host.dravelType(),
                  .deck_rank = static_cast<int8_t>(toInt(host.deck_rank)),
                  .leader_card = {.cardid = host.leader_cardid, .lv = host.leader_lv},
                  .friend_state = friendStateOf(call, listing.owner_userid),
                  .is_rookie_bonus = isRookie(lv) ? 1 : 0};
  }
  if (const TeamBattleBossGroupInfo* group = groupOfBoss(groups, listing.bossid)) {
    // A copy, so cutting it down to the room's boss leaves `groups` whole for the rooms that
    // follow. From bosses 1, 2 and 3, a room fighting 2 keeps just 2.
    info.boss_group = *group;
    // The room's boss leads its group's list.
    std::erase_if(info.boss_group.bosses,
                  [&](const auto& boss) { return boss.bossid != listing.bossid; });
  }
  for (const int32_t userid : listing.seat_userids) info.entry_users.push_back({.userid = userid});
  return info;
}

// Whether the search's filter lets the player see the room, and its seat is free for them.
bool isFound(Call& call, const TeamBattleSoloShowReceiveData& groups,
             const TeamBattleMultiRoomSearchSendData& request,
             const RoomDirectory::Listing& listing) {
  const auto seat = seatOf(request.deck_dravel_type);
  // The password has to match exactly: a search without one finds rooms without one. The player's
  // own rooms are left out, and the next line drops rooms where they already have a seat.
  if (!seat || listing.owner_userid == call.userid || listing.pass != request.pass) return false;
  if (std::ranges::count(listing.seat_userids, call.userid) > 0) return false;
  if (call.realm.rooms.isTaken(listing, *seat, call.userid)) return false;
  if (listing.is_friends_only &&
      friendStateOf(call, listing.owner_userid) != FRIEND_STATE::FRIEND) {
    return false;
  }
  if (request.is_rookie != 0 && !isRookie(Call(call.realm, listing.owner_userid).user()->lv)) {
    return false;
  }
  // The narrowest filter wins: a boss id settles the matter alone, then a group id, then the
  // category. With a boss id of 5 and category 2, the category is not looked at.
  if (request.bossid != 0) return listing.bossid == request.bossid;
  const TeamBattleBossGroupInfo* group = groupOfBoss(groups, listing.bossid);
  if (request.boss_groupid != 0) return group && group->boss_groupid == request.boss_groupid;
  // Category 0 accepts even a boss that is in no group, for which the filters by group and
  // category find nothing.
  return request.searchid == 0 || (group && group->searchid == request.searchid);
}

// An automatic search holds the first room found for the player and lists only that one.
void holdFirstRoom(Call& call, const TeamBattleMultiRoomSearchSendData& request,
                   TeamBattleMultiRoomSearchReceiveData& reply) {
  if (reply.rooms.size() > 1) reply.rooms.resize(1);
  if (reply.rooms.empty()) return;
  const int64_t roomid = reply.rooms.front().roomid;
  // The seat has a value here, as isFound lets no room into the list without one.
  call.realm.rooms.reserve(roomid, *seatOf(request.deck_dravel_type), call.userid, kReserveSeconds);
  reply.reserve_roomid = roomid;
  reply.reserve_limit_time = call.now + kReserveSeconds;
}

void teamBattleMultiRoomSearch(Call& call, const TeamBattleMultiRoomSearchSendData& request,
                               TeamBattleMultiRoomSearchReceiveData& reply) {
  TeamBattleSoloShowReceiveData groups = searchableGroups(call);
  for (const auto& [roomid, listing] : call.realm.rooms.rooms) {
    // Counts the rooms found, not the rooms looked at, so a filter that matches few may walk the
    // whole directory.
    if (std::ssize(reply.rooms) >= kListedRooms) break;
    if (isFound(call, groups, request, listing))
      reply.rooms.push_back(roomInfoOf(call, groups, listing));
  }
  if (request.is_auto != 0) holdFirstRoom(call, request, reply);
  reply.retry_interval = kRetryMilliseconds;
  reply.auto_search_time = kAutoSearchSeconds;
  // A nonzero time skips the filter's choices, and the reply carries just rooms and times.
  if (request.quest_get_time != 0) return;
  reply.search_datas = searchTypes();
  // Moved out last, since the loop above reads `groups` for the rooms it tests.
  reply.normal_groups = std::move(groups.normal_groups);
  reply.special_groups = std::move(groups.special_groups);
  reply.key_groups = std::move(groups.key_groups);
  reply.event_groups = std::move(groups.event_groups);
}

void teamBattleMultiRoomReserve(Call& call, const TeamBattleMultiRoomReserveSendData& request,
                                TeamBattleMultiRoomReserveReceiveData& reply) {
  // Called for its refusals; the listing it returns is not needed.
  requireFreeSeat(call, request.roomid, request.deck_dravel_type);
  call.realm.rooms.reserve(request.roomid, *seatOf(request.deck_dravel_type), call.userid,
                           kReserveSeconds);
  // The same 30 seconds as the hold itself, so at 1000 the player is told 1030.
  reply.reserve_limit_time = call.now + kReserveSeconds;
}

// Letting go of a seat that is no longer held, or of a room that has closed, is no failure.
void teamBattleMultiRoomReserveCancel(Call& call, const TeamBattleMultiRoomReserveCancelSendData&) {
  // No room id is passed: the player's id alone says which hold to drop.
  call.realm.rooms.cancelReserve(call.userid);
}

const Handlers kHandlers(teamBattleMultiShow, teamBattleMultiRoomCreate, teamBattleMultiRoomEnter,
                         teamBattleMultiRoomSearch, teamBattleMultiRoomReserve,
                         teamBattleMultiRoomReserveCancel);

}  // namespace
}  // namespace sandbox
