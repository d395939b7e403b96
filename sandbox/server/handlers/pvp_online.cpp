// The arena's live matches: the entry places the player in a room of the room server, which
// fights the match and keeps each player's result until the player asks for it, once.

#include "net/api/quest/pvp.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/arena.h"
#include "sandbox/server/handlers/collection.h"

namespace sandbox {
namespace {

using namespace proto;

constexpr int32_t kFieldId = 1;
constexpr int32_t kTurnMax = 10;
// The messages of the arena's refusals.
constexpr int32_t kClosed = 1;

bool isCommander(DRAVEL_TYPE type) {
  return type >= DRAVEL_TYPE::MERCENARY && type <= DRAVEL_TYPE::SINGER;
}

// A password is up to eight digits, or none.
void requireMatchPassword(std::string_view pass) {
  const bool is_digits = std::ranges::all_of(pass, [](char c) { return c >= '0' && c <= '9'; });
  require(is_digits && std::ssize(pass) <= Const::PVP_ROOM_PASSWORD_MAX_LEN,
          SV_ERR::BATTLESV_PROTO_PASSWORD, "A match's password is up to eight digits.");
}

void pvpOnlineEntry(Call& call, const PvpOnlineEntrySendData& request,
                    PvpOnlineEntryReceiveData& reply) {
  require(isCommander(request.dravel_type), SV_ERR::GENERIC,
          "A match is led by one of the four commanders.");
  requireMatchPassword(request.pass);
  const PvpResetInfo reset = arenaReset(call.now);
  if (call.now >= reset.start_time && call.now <= reset.end_time) {
    reply.result = kClosed;
    return;
  }
  const Collection& owned = call.state<Collection>();
  const int32_t own = toInt(request.dravel_type) - toInt(DRAVEL_TYPE::MERCENARY);
  const int8_t own_idx = own < std::ssize(request.deck_idx) ? request.deck_idx[own] : 0;
  const Ptr<DeckInfo> deck = owned.deck(request.dravel_type, own_idx);
  require(deck && !deck->card_uniqid.empty(), SV_ERR::DECK_CARD_NUM,
          "The commander who leads has no cards in the deck.");
  ArenaDirectory& arena = call.realm.arena;
  ArenaDirectory::Entry entry{.userid = call.userid,
                              .type = request.type,
                              .pass = request.pass,
                              .dravel_type = request.dravel_type,
                              .fieldid = kFieldId};
  for (size_t i = 0; i < entry.deck_idx.size() && i < request.deck_idx.size(); ++i) {
    entry.deck_idx[i] = request.deck_idx[i];
  }
  arena.entries[call.userid] = entry;
  reply.roomid = arena.place(call.userid, request.pass);
  reply.pvpsv = arena.passes.issue({.userid = call.userid, .roomid = reply.roomid});
  reply.fieldid = kFieldId;
  reply.turn_max = kTurnMax;
}

// The match's result counts once: a second request for it is refused.
void pvpOnlineResult(Call& call, const PvpOnlineResultSendData& request,
                     PvpOnlineResultReceiveData& reply) {
  const std::optional<ArenaDirectory::Result> result =
      call.realm.arena.takeResult(request.roomid, call.userid);
  require(result.has_value(), SV_ERR::GENERIC, "This match has no result for you.");
  const ArenaBattle& fought =
      recordArenaBattle(call, result->type, result->enemy_userid, result->is_win);
  reply.result = fought.is_win ? 1 : -1;
  reply.bf_pvp_point = fought.bf_pvp_point;
  reply.af_pvp_point = fought.af_pvp_point;
}

const Handlers kHandlers(pvpOnlineEntry, pvpOnlineResult);

}  // namespace
}  // namespace sandbox
