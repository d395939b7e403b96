#pragma once

#include <cstdint>
#include <deque>

namespace sandbox {

class Realm;

// What a room passes on of one member's stamps: only those its player owns, and at most `kBurst`
// of them in any `kWindowSeconds`; the rest are dropped.
class ChatLimit {
 public:
  static constexpr int32_t kBurst = 5;
  static constexpr double kWindowSeconds = 10;

  // Whether the stamp goes out now; one that does counts towards the window.
  bool pass(Realm& realm, int32_t userid, int32_t stamp);

 private:
  std::deque<double> m_sent;  // when its recent stamps went
};

}  // namespace sandbox
