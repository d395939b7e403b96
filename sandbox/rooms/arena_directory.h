#pragma once

#include "net/api/quest/pvp.h"
#include "sandbox/rooms/room_directory.h"

namespace sandbox {

// What the game server and the room server share of the arena's live matches: the passes to the
// arena's rooms, the entries that they were issued for, the rooms that wait for an opponent, and
// the result of each player's match until the player asks for it.
class ArenaDirectory {
 public:
  // What the game server took of an entry, for the room that its pass opens.
  struct Entry {
    int32_t userid = 0;
    PVP_BATTLE_TYPE type = PVP_BATTLE_TYPE::FREE;
    std::string pass;
    DRAVEL_TYPE dravel_type = DRAVEL_TYPE::NULL_;
    std::array<int8_t, 4> deck_idx{};  // by commander type, from the first
    int32_t fieldid = 0;
  };
  // A room that waits for its opponent.
  struct Waiting {
    int64_t roomid = 0;
    int32_t host_userid = 0;
    std::string pass;
  };
  // How a match ended for one of its players.
  struct Result {
    PVP_BATTLE_TYPE type = PVP_BATTLE_TYPE::FREE;
    int32_t enemy_userid = 0;
    bool is_win = false;
  };

  explicit ArenaDirectory(uint32_t seed) : passes(seed + 2) {}

  // The room of another player that waits with the same password; 0 when there is none, and the
  // player is to make one.
  int64_t place(int32_t userid, std::string_view pass) const;
  void wait(Waiting room) { waiting[room.roomid] = std::move(room); }
  void stopWaiting(int64_t roomid) { waiting.erase(roomid); }

  // Kept once for each player of a room: a second word on the same match changes nothing.
  void record(int64_t roomid, int32_t userid, Result result);
  // The result of the player's match in that room, once.
  std::optional<Result> takeResult(int64_t roomid, int32_t userid);
  bool hasResult(int64_t roomid, int32_t userid) const {
    return results.contains({roomid, userid});
  }

  // The passes to the arena's rooms; the room server sets their address when it starts.
  RoomDirectory passes;
  // A second listener of the room server, to which it may move a room; 0 when there is none.
  int32_t second_port = 0;
  std::map<int32_t, Entry> entries;  // by account, the last entry
  std::map<int64_t, Waiting> waiting;
  std::map<std::pair<int64_t, int32_t>, Result> results;
};

}  // namespace sandbox
