#pragma once

#include <chrono>
#include <fstream>

#include "sandbox/rooms/room_server.h"
#include "sandbox/server/listener.h"
#include "sandbox/server/routes.h"

namespace sandbox {

// Something that goes wrong with one request. Only a delayed request reaches its handler.
struct Fault {
  // An envelope with this code and follow-up (`res_err_action`), and no body.
  static Fault refusal(SV_ERR code, std::string text = "Refused.", int32_t follow_up = 0);
  // A good session key and envelope, then this text as the body.
  static Fault body(std::string text);
  // This and nothing else, not even a session key.
  static Fault raw(std::string text, int32_t status = 200);
  static Fault cut();
  // The request is done as usual, and then its answer is lost on the way.
  static Fault lost();
  // In seconds of `Time::realNow`.
  static Fault delay(double seconds);

  std::optional<CannedReply> canned;
  std::optional<Response> response;
  double delay_seconds = 0;
  bool is_lost = false;
};

// Stands in for the login host ("/login/"), the game server ("/api/"), the download server
// ("/served/") and the web pages ("/web/"), and, on a port of its own, for the battle room server.
// It answers only inside `serve`, on the thread that calls it.
class Server {
 public:
  // The one that the client's settings name.
  static constexpr int32_t kDefaultPort = 7350;

  struct Options {
    // 0 picks a free one.
    int32_t port = 0;
    // The battle room server's; 0 picks a free one.
    int32_t room_port = 0;
    // How long a room's battle waits for its players' answers to a phase before it goes on.
    double room_finish_deadline = RoomServer::kFinishDeadlineSeconds;
    // How long a race's full floor counts down before its race starts.
    int32_t race_countdown_milliseconds = RaceRooms::kCountdownMilliseconds;
    // Without one, nothing outlasts the server.
    std::string data_dir;
    uint32_t seed = 1;
    // New players find the operators' notices waiting for them.
    bool posts_notices = false;
    // Above 0, downloads arrive at this pace, as over a slow line.
    int64_t download_bytes_per_second = 0;
    // When named, the path of every request is added to this file as it arrives, a line each.
    std::string request_log;
    // A process of its own runs no World, so `serve` moves the clocks on by the time that passes;
    // inside a test the test's frames do, on virtual time.
    bool keeps_own_clock = false;
  };

  explicit Server(const Options& options);

  int32_t port() const { return m_listener.port(); }
  int32_t roomPort() const { return m_rooms.port(); }
  int32_t secondRoomPort() const { return m_rooms.secondPort(); }
  Realm& realm() { return m_realm; }

  // Answers what has arrived, waiting this long for a first request or room message, or until a
  // room's timer falls due. True when there was any.
  bool serve(double wait_seconds);

  // For the next request whose path ends in "/" and `name`, such as "HomeShow" or "catalog.dat".
  // Several faults for one name take their turns.
  void inject(std::string name, Fault fault);
  // For the next message of this name that a room member sends, such as "Ping" or "Chat".
  void injectRoom(std::string name, RoomFault fault) { m_rooms.inject(std::move(name), fault); }
  size_t roomFaultsLeft() const { return m_rooms.faultsLeft(); }
  bool isDelaying() const { return !m_delayed.empty() || m_rooms.nextDue().has_value(); }
  size_t unwrittenRoomBytes() const { return m_rooms.unwrittenBytes(); }
  size_t unreadRoomBytes() const { return m_rooms.unreadBytes(); }
  // Raised with the path and the body of every request as it arrives.
  Event<const std::string&, const std::string&> arrived;

 private:
  Fault takeFault(std::string_view path);
  void receive(Exchange exchange);
  Response respond(const Exchange& exchange, const std::optional<CannedReply>& canned);
  void followOwnClock();

  Listener m_listener;
  Realm m_realm;
  int64_t m_download_bytes_per_second = 0;
  std::ofstream m_request_log;
  std::vector<std::pair<std::string, Fault>> m_faults;
  // When the clocks were last moved on, for a server that keeps its own.
  std::optional<std::chrono::steady_clock::time_point> m_clock_mark;
  // By the time at which they are due. Dropped before the listener, which waits for their answers.
  // A delayed request, and the answer that its fault gives when it is due.
  std::multimap<double, std::pair<Exchange, Fault>> m_delayed;
  // Dropped first: its thread wakes the listener.
  RoomServer m_rooms;
};

}  // namespace sandbox
