#pragma once

#include "engine/prelude.h"

namespace sandbox {

// The room server's connections, on loopback. A thread of its own reads and writes; the lines
// that arrive wait in order for `take`, on whichever thread serves the rooms.
class RoomNet {
 public:
  using Link = int64_t;

  struct Arrival {
    enum class Kind { Opened, Line, Closed };
    Link link = 0;
    Kind kind = Kind::Line;
    std::string line;
    bool is_second = false;  // opened on the second listener
  };

  // A peer that sends a longer line is cut off.
  static constexpr size_t kMaxLineBytes = 1 << 20;
  // A peer that leaves more than this unread behind a message under way is cut off too, so that
  // one that never reads cannot grow the server's memory; the others go on being served.
  static constexpr size_t kMaxUnsentBytes = 1 << 20;

  // Port 0 picks a free one. `wake` is called, on the network's thread, when something arrives.
  // A second listener, on `second_port` unless that is negative, takes connections alike: it
  // stands for another host of the same service.
  RoomNet(int32_t port, std::function<void()> wake, int32_t second_port = -1);
  ~RoomNet();

  int32_t port() const;
  // 0 without a second listener.
  int32_t secondPort() const;
  std::vector<Arrival> take();
  void send(Link link, std::string bytes);
  // After what was sent before it has gone.
  void close(Link link);
  // What the connections hold that their peers have not taken yet, all told.
  size_t unsentBytes() const;
  // What has been given to send and is not yet in its peer's socket, all told: the unsent bytes,
  // and those that the network's thread has not taken up yet.
  size_t unwrittenBytes() const;
  // What the members have sent that is in the connections' sockets and not yet read, all told.
  size_t unreadBytes() const;

 private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace sandbox
