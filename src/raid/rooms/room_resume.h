#pragma once

#include "net/api/records/battle.h"
#include "net/api/records/boss.h"
#include "net/room/room_messages.h"
#include "rules/battle_enums.h"

// What a client needs to take its seat in a room's battle again after it was closed: the room
// server and its pass, the room and the player's token and seat, the members, the battles of the
// stage and where the battle stood. The team battle's resume save keeps it while the battle runs.
// The members and the battles are kept as the room server sent them, and read back as strictly.
struct RoomResume {
  proto::BattleSvInfo server;
  room::RoomInfo room_info;
  room::Member member_type_player = room::Member::NONE;
  std::vector<std::string> members;  // "RoomMember" bodies
  std::string start;                 // the "RoomCountdownFinish" body
  int32_t battle_idx = 0;
  int32_t progress = 0;
  bool is_2d = true;
  // Whether the battle offers continues, which the boss that the room was made for decides.
  battle::CONTINUE_MODE continue_mode = battle::CONTINUE_MODE::NONE;
  // The boss group and the boss that the room was made for, as the player had chosen them: the
  // battle's pause window and its result name them, and the group's stage type says whether a
  // lost battle still has a result. A save without them leaves them unknown.
  std::optional<proto::TeamBattleBossGroupInfo> boss_group;
  std::optional<proto::TeamBattleBossInfo> boss;
  FIELDS(server, room_info, member_type_player, members, start, battle_idx, progress, is_2d,
         continue_mode, boss_group, boss);

  struct Records {
    room::RoomCountdownFinish start;
    std::vector<room::RoomMemberInfo> members;
  };
  // The members and the battles; throws when any of them does not read.
  Records read() const;
};

// What a racer needs to take its seat in a race again after it was closed: its room's battle as
// above (with neither members nor start of its own), the floor and its own race room, the members
// of every race room on the floor and the race's battles as the room server sent them, and the
// race's points. The team race's resume save keeps it while the race runs.
struct RaceResume {
  RoomResume room;
  int64_t floorid = 0;
  int64_t my_roomid = 0;
  std::vector<std::string> members;  // "RoomMember" bodies, in the race's form
  std::string start;                 // the race's "RoomCountdownFinish" body
  int32_t points = 0;
  FIELDS(room, floorid, my_roomid, members, start, points);

  struct Records {
    room::RoomCountdownFinish start;
    std::vector<room::TmRaceRoomMemberInfo> members;
  };
  // Throws when any of them does not read.
  Records read() const;
};
