#pragma once

#include "net/room/frame_reader.h"
#include "net/room/room_messages.h"
#include "sandbox/rooms/arena_rooms.h"
#include "sandbox/rooms/race_rooms.h"
#include "sandbox/rooms/room_battle.h"
#include "sandbox/rooms/room_net.h"

namespace sandbox {

class Realm;
class Call;

// Something that goes wrong with the next message of one name that a member sends.
struct RoomFault {
  enum class Kind { Delay, Cut, Silence, Malformed, Disconnect, Move };
  // Handled this many seconds of `Time::realNow` later.
  static RoomFault delay(double seconds) { return {Kind::Delay, seconds}; }
  // The connection drops instead of an answer.
  static RoomFault cut() { return {Kind::Cut}; }
  // No answer at all: `silence()` on "Ping" withholds a Pong.
  static RoomFault silence() { return {Kind::Silence}; }
  // A frame that breaks the protocol comes in place of the answer.
  static RoomFault malformed() { return {Kind::Malformed}; }
  // "Disconnect", and the connection ends.
  static RoomFault disconnect() { return {Kind::Disconnect}; }
  // The frame is handled, and then the arena's room sends its sender to the second host.
  static RoomFault move() { return {Kind::Move}; }
  // The same, met only by a message of this player's, once it has made, entered or come back to
  // a team battle's room.
  RoomFault from(int32_t player) const {
    RoomFault fault = *this;
    fault.userid = player;
    return fault;
  }

  Kind kind = Kind::Delay;
  double seconds = 0;
  int32_t userid = 0;  // whose message meets it; 0 for anyone's
};

// The battle room server: rooms of four seats, one for each commander type, that players create
// and join with the passes that the game server issued. A seat without a player is the computer's.
// Only the host starts the countdown; when the host leaves, the room ends for all. When the
// countdown ends, the room fights its battle (`RoomBattle`), and a player who drops out of it may
// come back with its comeback token.
class RoomServer {
 public:
  static constexpr int32_t kCountdownSeconds = 5;
  static constexpr double kFinishDeadlineSeconds = 30;

  struct Options {
    // 0 picks a free one.
    int32_t port = 0;
    // The arena's second host; negative for none.
    int32_t second_port = 0;
    // How long a battle waits for the players' answers to a phase.
    double finish_deadline = kFinishDeadlineSeconds;
    // How long a race's full floor counts down.
    int32_t race_countdown_milliseconds = RaceRooms::kCountdownMilliseconds;
  };

  RoomServer(Realm& realm, const Options& options, std::function<void()> wake);
  ~RoomServer();

  int32_t port() const { return m_net.port(); }
  int32_t secondPort() const { return m_net.secondPort(); }
  // Handles what has arrived and what has fallen due. True when there was anything.
  bool serve();
  // When the next timer falls due, in `Time::realNow`.
  std::optional<double> nextDue() const;
  // What the rooms have sent that is not yet in the members' sockets.
  size_t unwrittenBytes() const { return m_net.unwrittenBytes(); }
  // What the members have sent that the rooms have not read yet.
  size_t unreadBytes() const { return m_net.unreadBytes(); }
  void inject(std::string name, RoomFault fault);
  // The injected faults that no message has met yet.
  size_t faultsLeft() const { return m_faults.size(); }

 private:
  struct Member;
  struct Room;
  struct Delayed {
    RoomNet::Link link;
    room::Frame frame;
  };

  void arrive(const RoomNet::Arrival& arrival);
  void receive(RoomNet::Link link, const room::Frame& frame);
  bool injected(RoomNet::Link link, const room::Frame& frame);
  void handle(RoomNet::Link link, const room::Frame& frame);
  void create(Member& member, const room::RoomCreateRequest& request);
  void enter(Member& member, const room::RoomEnterRequest& request);
  // Who takes a seat: the commander type it is for, the token that lets the player come back to it,
  // and the deck the player entered with.
  struct SeatClaim {
    DRAVEL_TYPE type;
    std::string comeback_token;
    int32_t deck_idx = 0;
  };
  void seat(Room& room, Member& member, const SeatClaim& claim);
  void startCountdown(Member& member);
  void cancelCountdown(Member& member);
  void chat(Member& member, const room::Chat& chat);
  void leave(Member& member);
  void finishCountdowns();
  void startBattle(Room& room);
  void fight(Member& member, const room::Frame& frame);
  void comeback(Member& member, const room::Comeback& request);
  void resume(Member& member);
  void serveBattles();
  // A new comeback token, which only its player is told.
  static std::string newToken();
  Room* roomOf(const Member& member);
  void listRoom(const Room& room);
  bool pushReserves();

  template <room::Message M>
  void send(RoomNet::Link link, const M& message);
  template <room::Message M>
  void sendRoom(const Room& room, const M& message, RoomNet::Link except = 0);
  void refuse(RoomNet::Link link, std::string_view why);

  Realm& m_realm;
  double m_finish_deadline = kFinishDeadlineSeconds;
  RoomNet m_net;
  std::map<RoomNet::Link, Member> m_members;
  std::map<int64_t, Room> m_rooms;
  std::vector<std::pair<std::string, RoomFault>> m_faults;
  std::multimap<double, Delayed> m_delayed;
  RaceRooms m_races;
  ArenaRooms m_arena{m_realm, m_net};
};

}  // namespace sandbox
