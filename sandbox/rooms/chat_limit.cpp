/*
 * Checks a stamp against the player's stored belongings, then against a queue of send times,
 * oldest first.
 */
#include "sandbox/rooms/chat_limit.h"

#include "engine/core/time.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/rewards.h"
#include "sandbox/server/realm.h"

namespace sandbox {

bool ChatLimit::pass(Realm& realm, int32_t userid, int32_t stamp) {
  bool is_owned = false;
  realm.store.transact([&] {
    Call call(realm, userid);
    const std::vector<int32_t>& owned = call.state<Belongings>().stampids;
    is_owned = std::ranges::find(owned, stamp) != owned.end();
  });
  const double now = Time::realNow();
  while (!m_sent.empty() && m_sent.front() <= now - kWindowSeconds) m_sent.pop_front();
  // With stamps sent at seconds 0 to 4, a sixth is refused until second 10, when the first leaves
  // the queue.
  if (!is_owned || std::ssize(m_sent) >= kBurst) return false;
  m_sent.push_back(now);
  return true;
}

}  // namespace sandbox
