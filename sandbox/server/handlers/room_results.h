#pragma once

#include "net/room/room_messages.h"

namespace sandbox {

class Call;
class Store;

// How a player's room battle ended, as the room server saw it: its rewards are granted once, when
// the result is first asked for.
struct RoomBattleResult {
  int64_t roomid = 0;
  int32_t bossid = 0;
  int8_t is_clear = 0;
  std::vector<int32_t> team_userids;  // the other players of the room
  // The answer that granted it, which the same question gets again; empty until then.
  std::string reply;
  int8_t is_host = 0;  // the player led the room
  FIELDS(roomid, bossid, is_clear, team_userids, reply, is_host);
};

struct RoomBattleResults {
  std::vector<RoomBattleResult> battles;
  FIELDS(battles);
};

// The last room id that this store has handed out. Results are kept by room id, so a later launch
// goes on past it and never hands out an id that a result holds already.
struct RoomIdsIssued {
  int64_t last_roomid = 0;
  FIELDS(last_roomid);
};

// Inside a transaction. A store from before the last id was kept answers the highest id among the
// results that it holds.
int64_t lastRoomIdIssued(Store& store);
void keepRoomIdIssued(Store& store, int64_t roomid);

// The first end of a room's battle counts for the player; another of the same room is dropped.
void recordRoomBattle(Call& call, const RoomBattleResult& result);

// A continue in a room's battle: a free one while the player has any left, then coins. None when
// the player has too few coins.
std::optional<room::ContinueResult> buyRoomContinue(Call& call, int32_t& free_left);

}  // namespace sandbox
