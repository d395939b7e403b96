#pragma once

#include "engine/prelude.h"

namespace sandbox {

struct Response {
  int32_t status = 200;
  std::string content_type = "text/plain";
  std::string body;
  // Drops the connection halfway through the body.
  bool is_cut = false;
  // Sends the body at this pace when above 0.
  int64_t bytes_per_second = 0;
};

// A request that waits for its answer. Dropped unanswered, it fails.
struct Exchange {
  std::string path;
  std::string body;
  std::function<void(Response)> answer;
};

// Accepts HTTP requests on loopback. Its threads only queue them, so that whoever answers may use
// all that belongs to the main thread.
class Listener {
 public:
  // Port 0 picks a free one. Throws when the port is taken.
  explicit Listener(int32_t port);
  ~Listener();

  int32_t port() const;
  // The oldest waiting request; nothing when none comes within the time.
  std::optional<Exchange> take(double wait_seconds);
  // Ends the wait of `take` now, from any thread: something else has come for its caller.
  void wake();

 private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace sandbox
