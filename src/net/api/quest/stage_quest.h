/*
 * Describes a quest area as a map of stages. The request names an area, and the reply returns that
 * area with its stages, notices about cleared stages and a list of newly cleared ones. The stages
 * form a graph through `require_stageid`, and a stage can hold raid bosses with their own points
 * and rewards.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/records/battle.h"
#include "net/api/records/boss.h"
#include "net/api/records/reward.h"

namespace proto {

struct StageQuestRaidBossClearRewardInfo {
  int8_t is_already = 0;
  int32_t need_point = 0;
  std::vector<RewardInfo> rewards;
  FIELDS(is_already, need_point, rewards);
};

struct StageQuestRaidBossAttackRewardInfo {
  int32_t need_point = 0;
  std::vector<RewardInfo> rewards;
  FIELDS(need_point, rewards);
};

struct StageQuestRaidBoss {
  TeamBattleBossGroupInfo boss_group;
  // A value of 350 is 35 percent and 1 is a tenth of a percent. The default 0 already counts as
  // defeated, so an unfilled record reads as a beaten boss.
  int32_t hp_rate = 0;  // in thousandths; below 1 it is defeated
  int32_t point = 0;
  std::vector<StageQuestRaidBossClearRewardInfo> clear_reward;
  std::vector<StageQuestRaidBossAttackRewardInfo> attack_reward;
  FIELDS(boss_group, hp_rate, point, clear_reward, attack_reward);
};

// One stage on the map.
struct StageQuestObject {
  int32_t stageid = 0;
  // Links point backwards: a stage 12 with {10, 11} here is reached from stages 10 and 11. The
  // list is empty for a stage that none leads to.
  std::vector<int32_t> require_stageid;  // the stages that lead to it
  // A value of 12 is shown as stage 12, while 100 and 101 are kinds and must not be shown as
  // numbers.
  int32_t stage_type = 0;                // 1 to 99 its number, 100 a boss, 101 an extra stage
  int32_t posX = 0;
  int32_t posY = 0;
  int8_t is_release_now = 0;
  int8_t is_clear_done = 0;
  int8_t is_chance_time = 0;
  std::vector<MinistoryTalkInfo> talk_info;
  std::vector<StageQuestRaidBoss> raid_boss;
  FIELDS(stageid, require_stageid, stage_type, posX, posY, is_release_now, is_clear_done,
         is_chance_time, talk_info, raid_boss);
};

struct StageQuestInfo {
  int32_t areaid = 0;
  std::string area_name;
  int32_t area_pictid = 0;
  int32_t reset_time = 0;
  int32_t is_reset = 0;
  std::string info_url;
  std::vector<StageQuestObject> stage_object;
  FIELDS(areaid, area_name, area_pictid, reset_time, is_reset, info_url, stage_object);
};

struct StageQuestClearNotificationInfo {
  int8_t is_break_reward_receive = 0;
  int64_t need_point = 0;
  std::string stage_name;
  FIELDS(is_break_reward_receive, need_point, stage_name);
};

struct StageQuestShowSendData {
  int32_t areaid = 0;
  int32_t is_solo = 0;
  FIELDS(areaid, is_solo);
};

struct StageQuestShowReceiveData {
  StageQuestInfo stage_quest;
  std::vector<StageQuestClearNotificationInfo> stage_clear;
  std::vector<int32_t> new_clear_stage;
  FIELDS(stage_quest, stage_clear, new_clear_stage);
};

}  // namespace proto
