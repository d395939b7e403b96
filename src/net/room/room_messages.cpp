#include "net/room/room_messages.h"

namespace room {

RoomInfo RoomRequestResult::room_info() const {
  return {.roomid = roomid,
          .bossid = bossid,
          .owner_member_type = owner_member_type,
          .game_speed = game_speed,
          .comeback_token = comeback_token};
}

RoomInfo RoomCreateRequestResult::room_info() const {
  RoomInfo info = RoomRequestResult::room_info();
  info.game_start_member_num = game_start_member_num;
  return info;
}

std::string RoomCountdownFinish::check() const {
  if (battle_num < 0 || battle_num > static_cast<int32_t>(kBattleMax)) {
    return fmt::format("RoomCountdownFinish counts {} battles", battle_num);
  }
  return {};
}

std::string TeamRaceRoomCountdownFinish::check() const {
  if (battle_num < 0 || battle_num > static_cast<int32_t>(kBattleMax)) {
    return fmt::format("RoomCountdownFinish counts {} battles", battle_num);
  }
  return {};
}

RoomCountdownFinish TeamRaceRoomCountdownFinish::startData() const {
  RoomCountdownFinish data{.battle_num = battle_num};
  data.gimmickid = gimmickid;
  data.tmrc_clear_pt = tmrc_clear_pt;
  for (size_t i = 0; i < kBattleMax; ++i) {
    data.battles[i].enemy_partyid = battles[i].enemy_partyid;
    data.battles[i].enemy_type = battles[i].enemy_type;
    data.battles[i].enemy_pt = battles[i].enemy_pt;
  }
  return data;
}

TeamRaceRoomCountdownFinish TeamRaceRoomCountdownFinish::of(const RoomCountdownFinish& start) {
  TeamRaceRoomCountdownFinish race{.battle_num = start.battle_num, .gimmickid = start.gimmickid};
  for (size_t i = 0; i < kBattleMax; ++i) {
    race.battles[i] = {.enemy_partyid = start.battles[i].enemy_partyid,
                       .enemy_type = start.battles[i].enemy_type,
                       .enemy_pt = start.battles[i].enemy_pt};
  }
  return race;
}

}  // namespace room
