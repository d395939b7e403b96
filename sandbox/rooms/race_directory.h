#pragma once

#include "sandbox/rooms/room_directory.h"

namespace sandbox {

// What the game server and the room server share of the team race: the passes to the race rooms,
// and where each race room stands. Two rooms race on a floor; a room holds four seats.
class RaceDirectory {
 public:
  static constexpr int32_t kRoomsOnFloor = 2;
  static constexpr int32_t kSeats = 4;
  static constexpr double kComputerLegSeconds = 150;

  struct Room {
    int64_t roomid = 0;
    int64_t floorid = 0;
    std::string pass;     // empty: anyone may be matched into it
    int32_t players = 0;  // those placed by the game server, and not yet gone
    bool is_computer = false;
  };
  struct Floor {
    int64_t floorid = 0;
    std::vector<int64_t> roomids;
    bool is_started = false;
  };
  // Where the game server sends a player.
  struct Place {
    int64_t floorid = 0;
    int64_t roomid = 0;
    bool is_create = false;
  };

  explicit RaceDirectory(uint32_t seed) : passes(seed + 1) {}

  // A room that holds this password and a free seat, on a floor that has not started; else a new
  // room, on a floor that waits for a second room or on a new one.
  Place place(std::string_view pass);
  // A room that only the computer plays, to complete a floor.
  int64_t addComputerRoom(int64_t floorid);
  // The floors that follow are numbered above this one.
  void goPastFloor(int64_t floorid) { m_last_floorid = std::max(m_last_floorid, floorid); }
  void leave(int64_t roomid);
  // Nobody is left in it: it goes, and so does a floor that nobody races on.
  void drop(int64_t roomid);
  Room* room(int64_t roomid);
  Floor* floorOf(int64_t roomid);

  // How long a room that only the computer plays takes over each leg of a race that starts.
  double computer_leg_seconds = kComputerLegSeconds;
  // The passes to the race rooms; the room server sets their address when it starts.
  RoomDirectory passes;
  std::map<int64_t, Room> rooms;
  std::map<int64_t, Floor> floors;

 private:
  int64_t newRoom(int64_t floorid, std::string pass, bool is_computer);
  int64_t m_last_floorid = 0;
};

}  // namespace sandbox
