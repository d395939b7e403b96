#include "net/api/raid/rooms.h"
#include "engine/core/text.h"
#include "net/api/raid/lobby.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/raid.h"

namespace sandbox {
namespace {

using namespace proto;

constexpr int32_t kReserveSeconds = 30;
constexpr int32_t kRetryMilliseconds = 3'000;
constexpr int32_t kAutoSearchSeconds = 30;
constexpr int32_t kRookieContinues = 1;

void requireRoomDeck(DRAVEL_TYPE type) {
  require(type >= DRAVEL_TYPE::MERCENARY && type <= DRAVEL_TYPE::SINGER, SV_ERR::GENERIC,
          "A room takes the decks of the four commanders.");
}

// A password is digits, as many as the room set-up asks, or none.
void requireRoomPassword(std::string_view pass) {
  const bool is_digits = std::ranges::all_of(pass, [](char c) { return c >= '0' && c <= '9'; });
  require(is_digits && (pass.empty() || std::ssize(pass) == Const::TEAMBATTLE_ROOM_PASSWORD_LEN),
          SV_ERR::BATTLESV_PROTO_PASSWORD, "A room's password is four digits.");
}

TeamBattleRoomAccess accessTo(Call& call, const RoomDirectory::Pass& pass) {
  return {.battlesv = call.realm.rooms.issue(pass), .free_continue_remain = kRookieContinues};
}

void teamBattleMultiShow(Call& call, const TeamBattleMultiShowSendData&,
                         TeamBattleMultiShowReceiveData& reply) {
  TeamBattleSoloShowReceiveData groups = raidBossGroups(call);
  reply.normal_groups = std::move(groups.normal_groups);
  reply.special_groups = std::move(groups.special_groups);
  reply.key_groups = std::move(groups.key_groups);
  reply.event_groups = std::move(groups.event_groups);
}

void teamBattleMultiRoomCreate(Call& call, const TeamBattleMultiRoomCreateSendData& request,
                               TeamBattleMultiRoomCreateReceiveData& reply) {
  require(isRaidBoss(request.bossid), SV_ERR::TEAMBATTLE_BOSS_NOT_APPEAR, "That boss is not out.");
  requireRoomDeck(request.deck_dravel_type);
  requireRoomPassword(request.pass);
  require(utf16Length(request.comment) <= Const::TEAMBATTLE_MULTI_ROOM_COMMENT_MAX_LEN,
          SV_ERR::GENERIC, "That comment is too long.");
  static_cast<TeamBattleRoomAccess&>(reply) =
      accessTo(call, {.userid = call.userid, .bossid = request.bossid});
}

void teamBattleMultiRoomEnter(Call& call, const TeamBattleMultiRoomEnterSendData& request,
                              TeamBattleMultiRoomEnterReceiveData& reply) {
  requireRoomDeck(request.deck_dravel_type);
  const auto room = call.realm.rooms.rooms.find(request.roomid);
  require(room != call.realm.rooms.rooms.end(), SV_ERR::TEAMBATTLE_ROOM_NOT_FOUND,
          "That room is closed.");
  static_cast<TeamBattleRoomAccess&>(reply) = accessTo(
      call, {.userid = call.userid, .roomid = request.roomid, .bossid = room->second.bossid});
}

TeamBattleRoomInfo roomInfoOf(Call& call, const RoomDirectory::Listing& listing) {
  TeamBattleRoomInfo info{.roomid = listing.roomid,
                          .bossid = listing.bossid,
                          .need_deck_rank = listing.need_deck_rank,
                          .need_hp = listing.need_hp,
                          .need_fame = static_cast<int16_t>(listing.need_fame)};
  Call owner(call.realm, listing.owner_userid);
  if (owner.hasUser()) {
    info.owner = {
        .userid = listing.owner_userid, .name = owner.user()->name, .lv = owner.user()->lv};
  }
  if (auto group = raidGroupOf(call, listing.bossid)) info.boss_group = std::move(*group);
  for (const int32_t userid : listing.seat_userids) info.entry_users.push_back({.userid = userid});
  return info;
}

void teamBattleMultiRoomSearch(Call& call, const TeamBattleMultiRoomSearchSendData& request,
                               TeamBattleMultiRoomSearchReceiveData& reply) {
  for (const auto& [roomid, listing] : call.realm.rooms.rooms) {
    if (request.bossid != 0 && listing.bossid != request.bossid) continue;
    if (listing.pass != request.pass) continue;
    reply.rooms.push_back(roomInfoOf(call, listing));
  }
  if (request.quest_get_time == 0) {
    TeamBattleSoloShowReceiveData groups = raidBossGroups(call);
    reply.normal_groups = std::move(groups.normal_groups);
    reply.special_groups = std::move(groups.special_groups);
    reply.key_groups = std::move(groups.key_groups);
    reply.event_groups = std::move(groups.event_groups);
  }
  reply.retry_interval = kRetryMilliseconds;
  reply.auto_search_time = kAutoSearchSeconds;
}

void teamBattleMultiRoomReserve(Call& call, const TeamBattleMultiRoomReserveSendData& request,
                                TeamBattleMultiRoomReserveReceiveData& reply) {
  require(call.realm.rooms.rooms.contains(request.roomid), SV_ERR::TEAMBATTLE_ROOM_NOT_FOUND,
          "That room is closed.");
  reply.reserve_limit_time = call.now + kReserveSeconds;
}

void teamBattleMultiRoomReserveCancel(Call&, const TeamBattleMultiRoomReserveCancelSendData&) {}

const Handlers kHandlers(teamBattleMultiShow, teamBattleMultiRoomCreate, teamBattleMultiRoomEnter,
                         teamBattleMultiRoomSearch, teamBattleMultiRoomReserve,
                         teamBattleMultiRoomReserveCancel);

}  // namespace
}  // namespace sandbox
