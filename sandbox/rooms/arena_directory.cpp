/*
 * Pairs players by password and gives each result out once: try_emplace keeps the first word on a
 * match, and taking a result erases it.
 */
#include "sandbox/rooms/arena_directory.h"

namespace sandbox {

int64_t ArenaDirectory::place(int32_t userid, std::string_view pass) const {
  // The map is ordered, so the lowest fitting roomid wins.
  for (const auto& [roomid, room] : waiting) {
    if (room.host_userid != userid && room.pass == pass) return roomid;
  }
  return 0;
}

void ArenaDirectory::record(int64_t roomid, int32_t userid, Result result) {
  if (userid == 0) return;
  results.try_emplace({roomid, userid}, result);
}

std::optional<ArenaDirectory::Result> ArenaDirectory::takeResult(int64_t roomid, int32_t userid) {
  const auto found = results.find({roomid, userid});
  if (found == results.end()) return std::nullopt;
  Result result = found->second;
  results.erase(found);
  return result;
}

}  // namespace sandbox
