#include "net/room/room_messages.h"

namespace room {

std::string RoomCountdownFinish::check() const {
  if (battle_num < 0 || battle_num > static_cast<int32_t>(kBattleMax)) {
    return fmt::format("RoomCountdownFinish counts {} battles", battle_num);
  }
  return {};
}

}  // namespace room
