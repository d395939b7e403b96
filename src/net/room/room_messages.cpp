/*
 * Range checks on records already read: each returns a complaint, or an empty string on success.
 */
#include "net/room/room_messages.h"

namespace room {

std::string RoomMemberInfo::check() const {
  if (!wire::isMember<DRAVEL_TYPE>(dravel_type)) {
    return fmt::format("dravel_type is out of range: {}", dravel_type);
  }
  if (!wire::isMember<JOB_TYPE>(job_type))
    return fmt::format("job_type is out of range: {}", job_type);
  return {};
}

std::string RoomCountdownFinish::check() const {
  // The per-battle arrays hold `kBattleMax` entries, so a count equal to it still fits.
  if (battle_num < 0 || battle_num > static_cast<int32_t>(kBattleMax)) {
    return fmt::format("RoomCountdownFinish counts {} battles", battle_num);
  }
  return {};
}

}  // namespace room
