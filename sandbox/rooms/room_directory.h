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
    int32_t deck_idx = 0;  // of the commander type that the holder sits as
    // The seat that it opens: the game server checked that this commander's is free.
    DRAVEL_TYPE dravel_type = DRAVEL_TYPE::NULL_;
    std::string comment;  // the host's word, for the room's listing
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
    std::string comment;
    bool is_friends_only = false;
    room::RoomMemberInfo host;              // as the room shows the host's seat
    std::array<int32_t, 4> seat_userids{};  // by commander type, from the first
  };

  // A seat held for a player on the way in from the lobby, by commander type from the first.
  struct Reservation {
    int64_t roomid = 0;
    size_t seat = 0;
    int32_t userid = 0;
    double expires = 0;
  };
  // A seat held or let go, which the room's members are to hear.
  struct ReserveNotice {
    int64_t roomid = 0;
    size_t seat = 0;
    bool is_reserved = false;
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
  // The ids that follow are above this one.
  void goPast(int64_t roomid) { m_last_roomid = std::max(m_last_roomid, roomid); }

  // Holds the seat for this many seconds of `Time::realNow`, letting go of any other that the
  // player held. False when the room is not listed or the seat is a player's or held for another.
  bool reserve(int64_t roomid, size_t seat, int32_t userid, double seconds);
  // Lets go of what the player holds; `is_told` false when the player has taken the seat.
  void cancelReserve(int32_t userid, bool is_told = true);
  // Whether a player sits there or it is held for someone other than this player.
  bool isTaken(const Listing& listing, size_t seat, int32_t userid) const;
  // What the rooms' members are to hear since the last call, expired holds included.
  std::vector<ReserveNotice> takeReserveNotices();
  std::optional<double> nextReserveExpiry() const;

 private:
  std::string signatureOf(std::string_view token, int32_t userid) const;

  std::string m_secret;
  std::map<std::string, Pass, std::less<>> m_passes;
  std::vector<Reservation> m_reservations;
  std::vector<ReserveNotice> m_reserve_notices;
  int64_t m_last_roomid = 0;
};

}  // namespace sandbox
