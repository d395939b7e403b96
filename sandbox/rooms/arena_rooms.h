#pragma once

#include "net/room/frame_reader.h"
#include "net/room/pvp_messages.h"
#include "sandbox/rooms/room_net.h"
#include "sandbox/rules/arbiter.h"

namespace sandbox {

class Realm;

// The arena's side of the room server: live matches between two players, four commanders a side.
// A player who shows the pass of an entry makes a room, or enters the one that the entry named;
// a room that no opponent enters in time gets a computer opponent. The server has a second host,
// whose rooms the entries do not name: a player who waits on the first host while a room with
// the same password waits on the second is sent there, with a pass to enter it. Once both sides
// have loaded, the countdown runs, and the match is fought turn by turn: each player answers every
// phase, and the battle goes on when both have, or at the deadline. The end, or a retire, closes
// the match, and each player's result waits for the game server's result request.
class ArenaRooms {
 public:
  using Link = RoomNet::Link;

  // How long a room waits for a player before the computer opponent comes.
  static constexpr double kMatchSeconds = 10;
  static constexpr double kProgressSeconds = 1;
  static constexpr double kCountdownSeconds = 2;
  // The input time of a user phase that the players are told, and how long past it the room waits.
  static constexpr int32_t kLimitSeconds = 30;
  static constexpr double kAnswerSlackSeconds = 15;
  static constexpr int32_t kTurnMax = 10;
  static constexpr int32_t kGameSpeed = 100;

  ArenaRooms(Realm& realm, RoomNet& net);
  ~ArenaRooms();

  // True when the frame is the arena's: an arena member's, or an arena pass shown.
  bool handle(Link link, const room::Frame& frame);
  void leave(Link link);
  void openedOnSecondHost(Link link) { m_second_links.insert(link); }
  // Sends a player in a running match to the second host, where it comes back into the match as
  // after a cut link. Nothing for a link that is in no match.
  void moveToSecondHost(Link link);
  bool serve();
  std::optional<double> nextDue() const;

 private:
  struct Side;
  struct Room;
  NAMED_ENUM(Step, int8_t, Matching, Loading, Countdown, BattleLoading, Start, Turn, Input, Attack,
             Over);

  bool join(Link link, const room::Frame& frame);
  void create(Link link, const room::PvPRoomCreateRequest& request);
  void enter(Link link, const room::PvPRoomEnterRequest& request);
  bool comeback(Link link, const room::Comeback& request);
  void resume(Room& room, size_t side);
  // The side's four commanders, set up in the battle and shown as the room's members.
  void seatSide(Room& room, size_t side, int32_t userid, int32_t pvp_rank);
  void seatComputer(Room& room);
  // Sends the room's waiting player to a room on the second host that it can play in; false when
  // there is none.
  bool moveToSecondHost(Room& room);
  void sendMembers(Room& room, Link link);
  void fight(Room& room, size_t side, const room::Frame& frame);
  void answered(Room& room, size_t side);
  void open(Room& room, Step step);
  void advance(Room& room);
  void playFor(Room& room, room::Member member, bool is_auto, const room::PvPCardPlay* play);
  // A side's plan is told to the other side, and plays nothing.
  void tellPlan(Room& room, size_t side, const room::PvPCardPlayPlan& plan);
  void finishInput(Room& room);
  // The commanders that the last step struck down go out of the match, and both players hear it.
  void tellFalls(Room& room);
  void retire(Room& room, size_t side);
  void end(Room& room, std::optional<size_t> winner, std::string end_commands);
  Room* roomOf(Link link);

  template <room::Message M>
  void send(Link link, const M& message);
  template <room::Message M>
  void sendRoom(const Room& room, const M& message);

  Realm& m_realm;
  RoomNet& m_net;
  std::map<Link, int64_t> m_members;  // to the room
  std::map<int64_t, std::unique_ptr<Room>> m_rooms;
  std::set<Link> m_second_links;
};

}  // namespace sandbox
