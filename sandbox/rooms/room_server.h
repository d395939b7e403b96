#pragma once

#include "net/room/frame_reader.h"
#include "net/room/room_messages.h"
#include "sandbox/rooms/room_net.h"

namespace sandbox {

class Realm;
class Call;

// Something that goes wrong with the next message of one name that a member sends.
struct RoomFault {
  enum class Kind { Delay, Cut, Silence, Malformed, Disconnect };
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

  Kind kind = Kind::Delay;
  double seconds = 0;
};

// The battle room server: rooms of four seats, one for each commander type, that players create
// and join with the passes that the game server issued. A seat without a player is the computer's.
// Only the host starts the countdown; when the host leaves, the room ends for all.
class RoomServer {
 public:
  static constexpr int32_t kCountdownSeconds = 5;
  // A member's stamps beyond this many in the window are dropped.
  static constexpr int32_t kChatBurst = 5;
  static constexpr double kChatWindowSeconds = 10;

  RoomServer(Realm& realm, int32_t port, std::function<void()> wake);
  ~RoomServer();

  int32_t port() const { return m_net.port(); }
  // Handles what has arrived and what has fallen due. True when there was anything.
  bool serve();
  // When the next timer falls due, in `Time::realNow`.
  std::optional<double> nextDue() const;
  void inject(std::string name, RoomFault fault);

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
  void seat(Room& room, Member& member, DRAVEL_TYPE type, int32_t deck_idx);
  static void showDeck(Call& call, room::RoomMemberInfo& member, int32_t deck_idx);
  void startCountdown(Member& member);
  void cancelCountdown(Member& member);
  void chat(Member& member, const room::Chat& chat);
  void leave(Member& member);
  void finishCountdowns();
  Room* roomOf(const Member& member);
  void listRoom(const Room& room);
  bool pushReserves();

  template <room::Message M>
  void send(RoomNet::Link link, const M& message);
  template <room::Message M>
  void sendRoom(const Room& room, const M& message, RoomNet::Link except = 0);
  void refuse(RoomNet::Link link, std::string_view why);

  Realm& m_realm;
  RoomNet m_net;
  std::map<RoomNet::Link, Member> m_members;
  std::map<int64_t, Room> m_rooms;
  std::vector<std::pair<std::string, RoomFault>> m_faults;
  std::multimap<double, Delayed> m_delayed;
};

}  // namespace sandbox
