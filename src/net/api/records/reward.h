#pragma once

#include "engine/prelude.h"
#include "shared/masterdata/game_enums.h"

NAMED_ENUM(EX_TEAMBATTLE_REWARD_TYPE, int32_t, NORMAL, FULL_FAME, ROOKIE_BONUS, SCHEDULE_BONUS,
           COMEBACK_BONUS, HOST_BONUS);

namespace proto {

struct RewardInfo {
  REWARD_TYPE type{};
  int32_t num = 0;
  int32_t reward_typeid = 0;  // the id of the thing, within its type
  int16_t card_lv = 0;
  int16_t card_fame = 0;
  int32_t card_love = 0;
  std::vector<int16_t> card_skill_lv;
  bool operator==(const RewardInfo&) const = default;
  FIELDS(type, num, reward_typeid, card_lv, card_fame, card_love, card_skill_lv);
};

// A further reward that came with another.
struct AddResultRewardInfo {
  RewardInfo reward;
  int8_t is_new = 0;
  FIELDS(reward, is_new);
};

// A reward that an action has granted.
struct ResultRewardInfo {
  RewardInfo reward;
  std::vector<int64_t> uniqid;  // of the owned things that it created
  int8_t is_new = 0;
  int32_t auto_fusion_used = 0;  // how many of them automatic fusion has used up
  int32_t auto_loveup_used = 0;
  std::vector<AddResultRewardInfo> add;
  FIELDS(reward, uniqid, is_new, auto_fusion_used, auto_loveup_used, add);
};

// An extra reward of a team battle.
struct ExResultRewardInfo {
  ResultRewardInfo result_reward;
  DRAVEL_TYPE dravel_type{};
  EX_TEAMBATTLE_REWARD_TYPE ex_teambattle_reward_type{};
  FIELDS(result_reward, dravel_type, ex_teambattle_reward_type);
};

}  // namespace proto
