#pragma once

#include "net/api/records/battle.h"
#include "net/room/room_messages.h"

namespace sandbox {

// What the game server and the room server share: the passes that the game server's room replies
// issue, and the rooms that are open, for the room search.
class RoomDirectory {
 public:
  // How long a pass may wait before it is shown to the room server.
  static constexpr double kPassSeconds = 120;

  // What a pass lets its holder do.
  struct Pass {
    int32_t userid = 0;
    int64_t roomid = 0;  // 0: create a room
    int32_t bossid = 0;
    double expires = 0;
  };

  // An open room as a search lists it.
  struct Listing {
    int64_t roomid = 0;
    int32_t bossid = 0;
    int32_t owner_userid = 0;
    std::string pass;
    int32_t need_deck_rank = 0;
    int32_t need_hp = 0;
    int32_t need_fame = 0;
    std::array<int32_t, 4> seat_userids{};  // by commander type, from the first
  };

  explicit RoomDirectory(uint32_t seed);

  // Where the room server listens; set when it starts.
  std::string host = "127.0.0.1";
  int32_t port = 0;

  // The room server's address with a new pass, for a game server reply.
  proto::BattleSvInfo issue(const Pass& pass);
  // The pass that this token and signature show, once: none when either is wrong, the pass has
  // expired, or it is someone else's.
  std::optional<Pass> redeem(std::string_view token, std::string_view signature, int32_t userid);

  std::map<int64_t, Listing> rooms;
  int64_t nextRoomId() { return ++m_last_roomid; }

 private:
  std::string signatureOf(std::string_view token, int32_t userid) const;

  std::string m_secret;
  std::map<std::string, Pass, std::less<>> m_passes;
  int64_t m_last_roomid = 0;
};

}  // namespace sandbox
