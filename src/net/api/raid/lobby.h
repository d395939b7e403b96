/*
 * Describes the lists from which a team battle is chosen, and the schedule of coming ones. The
 * solo and multi replies sort boss groups into tabs; the schedule reply pairs a group with its
 * opening time and push notice. Switching a notice returns entries of the same type as the
 * schedule's.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/records/boss.h"
#include "shared/masterdata/game_enums.h"

namespace proto {

struct TeamBattleSoloShowSendData {
  DRAVEL_TYPE active_dravel_type{};
  FIELDS(active_dravel_type);
};

// The boss groups of each tab.
struct TeamBattleSoloShowReceiveData {
  std::vector<TeamBattleBossGroupInfo> normal_groups;
  std::vector<TeamBattleBossGroupInfo> special_groups;
  std::vector<TeamBattleBossGroupInfo> key_groups;
  std::vector<TeamBattleBossGroupInfo> event_groups;
  // A tab that solo battles have and `TeamBattleMultiShowReceiveData` lacks, so code shared by
  // both screens cannot count on it.
  std::vector<TeamBattleBossGroupInfo> alchemist_groups;
  int32_t event_bg_pictid = 0;
  FIELDS(normal_groups, special_groups, key_groups, event_groups, alchemist_groups,
         event_bg_pictid);
};

struct TeamBattleMultiShowSendData {
  DRAVEL_TYPE active_dravel_type{};
  FIELDS(active_dravel_type);
};

struct TeamBattleMultiShowReceiveData {
  std::vector<TeamBattleBossGroupInfo> normal_groups;
  std::vector<TeamBattleBossGroupInfo> special_groups;
  std::vector<TeamBattleBossGroupInfo> key_groups;
  std::vector<TeamBattleBossGroupInfo> event_groups;
  int32_t event_bg_pictid = 0;
  FIELDS(normal_groups, special_groups, key_groups, event_groups, event_bg_pictid);
};

struct TeamBattleBossScheduleInfo {
  TeamBattleBossGroupInfo info;
  int32_t appear_schedule = 0;  // when it opens
  int8_t valid_push = 0;        // a push notice is reserved
  FIELDS(info, appear_schedule, valid_push);
};

struct TeamBattleScheduleShowSendData {
  int32_t is_solo = 0;
  DRAVEL_TYPE active_dravel_type{};
  FIELDS(is_solo, active_dravel_type);
};

struct TeamBattleScheduleShowReceiveData {
  std::vector<TeamBattleBossScheduleInfo> schedules;
  FIELDS(schedules);
};

// Switches a group's push notice.
struct TeamBattleScheduleUpdateSendData {
  // The request carries no on or off, so the new state has to be read from `valid_push` in the
  // reply.
  int32_t is_solo = 0;
  int32_t boss_groupid = 0;
  FIELDS(is_solo, boss_groupid);
};

struct TeamBattleScheduleUpdateReceiveData {
  // Being whole schedule entries, these can replace the old ones without another request for the
  // list.
  std::vector<TeamBattleBossScheduleInfo> upd_info;
  FIELDS(upd_info);
};

}  // namespace proto
