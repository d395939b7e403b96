#pragma once

#include "net/room/frame_reader.h"
#include "net/room/room_messages.h"
#include "sandbox/rooms/chat_limit.h"
#include "sandbox/rooms/race_battle.h"
#include "sandbox/rooms/room_net.h"

namespace sandbox {

class Realm;

// The team race's side of the room server: the race rooms that the game server's entries place,
// two to a floor. A seat without a player is the computer's, and a floor whose second room does
// not fill in time races a team that the computer plays. When a floor has its two rooms, its
// countdown runs, and its end sets the race's battles out for every member of the floor.
class RaceRooms {
 public:
  // How long a floor waits for a second room before the computer's team takes its place.
  static constexpr double kGatherSeconds = 3;
  static constexpr int32_t kCountdownMilliseconds = 5'000;
  static constexpr int32_t kGameSpeed = 100;

  // `deadline_seconds`: how long a race battle waits for its players' answers to a phase;
  // `countdown_milliseconds`: how long a full floor counts down before its race starts.
  RaceRooms(Realm& realm, RoomNet& net, double deadline_seconds = 30,
            int32_t countdown_milliseconds = kCountdownMilliseconds);
  ~RaceRooms();

  // True when the frame is the race's: a message of a race member, or a race pass shown.
  bool handle(RoomNet::Link link, const room::Frame& frame);
  void leave(RoomNet::Link link);
  // Brings computer teams and ends countdowns that have fallen due.
  bool serve();
  std::optional<double> nextDue() const;

 private:
  struct Seat;
  struct Room;
  struct Floor;
  struct Racer {
    int32_t userid = 0;
    int64_t roomid = 0;
    ChatLimit chats;
  };

  bool join(RoomNet::Link link, const room::Frame& frame);
  bool comeback(RoomNet::Link link, const room::Frame& frame);
  void resume(RoomNet::Link link, const Racer& racer);
  void startRace(Floor& floor, const room::TeamRaceRoomCountdownFinish& start);
  void endFloorWhenLeft(int64_t floorid);
  void seat(Room& room, RoomNet::Link link, int32_t userid, DRAVEL_TYPE type, bool is_create);
  Room& roomFor(int64_t roomid, int64_t floorid, int32_t owner);
  void gather(Floor& floor);
  void startCountdown(Floor& floor);
  void finishCountdown(Floor& floor);
  void resetCondition(const Racer& racer);
  void chat(RoomNet::Link link, Racer& racer, const room::Chat& message);
  void tellFloor(int64_t floorid, const room::RoomMemberInfo& member, RoomNet::Link except = 0);

  template <room::Message M>
  void send(RoomNet::Link link, const M& message);
  template <room::Message M>
  void sendFloor(const Floor& floor, const M& message, RoomNet::Link except = 0);

  Realm& m_realm;
  RoomNet& m_net;
  double m_deadline_seconds = 30;
  int32_t m_countdown_milliseconds = kCountdownMilliseconds;
  std::map<RoomNet::Link, Racer> m_members;
  std::map<int64_t, Room> m_rooms;
  std::map<int64_t, Floor> m_floors;
};

}  // namespace sandbox
