/*
 * Holds the records that surround a battle: how to reach its server, the talks around it, and what
 * its result reports, unlocks and leads to. Challenge and quest results nest their conditions and
 * rewards, so one record carries a whole outcome. Enumerations here travel as plain numbers unless
 * marked otherwise, which makes the order of their members part of the wire format.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/by_name.h"
#include "net/api/records/boss.h"
#include "net/api/records/reward.h"

// Runs from the lowest grade to the highest, so grades can be compared as numbers.
NAMED_ENUM(TEAMBATTLE_GRADE_REWARD, int32_t, F, E, D, C, B, A, S, SS, SSS);

// The last member is no challenge: it closes the list and gives the count of the 21 kinds before
// it, so a new kind goes just ahead of it. The OVER and WITHIN pairs do not share one order
// (STATUS_PARAM has OVER first), so one cannot be worked out from the other by a fixed step.
NAMED_ENUM(CHALLENGE_TYPE, int32_t, CLEAR_TURN_WITHIN, CLEAR_TURN_OVER, TOTAL_DAMAGE_OVER,
           TOTAL_COVER_DAMAGE, CARD_USE_COUNT_WITHIN, CARD_USE_COUNT_OVER, CARD_USE_KIND_WITHIN,
           CARD_USE_KIND_OVER, OTHER_CARD_USE_COUNT_WITHIN, OTHER_CARD_USE_COUNT_OVER,
           OTHER_CARD_USE_KIND_WITHIN, OTHER_CARD_USE_KIND_OVER, STATUS_PARAM_OVER,
           STATUS_PARAM_WITHIN, CHAIN_NUM_WITHIN, CHAIN_NUM_OVER, SKILL_USE_LIMIT,
           DEFEAT_COUNT_OVER, CONTINUE_COUNT_WITHIN, BEST_DAMAGE_OVER, DEAD_COUNT_WITHIN,
           sizeof_CHALLENGE_TYPE);

NAMED_ENUM(CHALLENGE_TYPE_RESULT, int32_t, FAILED, SUCCESS, CLEARED);

namespace proto {

// Where and how to reach a battle room server.
struct BattleSvInfo {
  std::string host;
  uint16_t port = 0;
  std::string nginx_host;  // never connected to
  uint16_t nginx_port = 0;
  std::string auth_token;
  std::string signature;
  FIELDS(host, port, nginx_host, nginx_port, auth_token, signature);
};

// A short story around a battle; none when both fields are blank.
struct MinistoryTalkInfo {
  int32_t talkid = 0;
  std::string script_name;
  FIELDS(talkid, script_name);
};

struct UnlockStoryNotificationInfo {
  int32_t story_mainid = 0;
  std::string title;
  FIELDS(story_mainid, title);
};

struct UnlockBattleNotificationInfo {
  int32_t bossid = 0;
  std::string name;
  std::string difficulty;
  TEAMBATTLE_START_RULE start_rule{};
  FIELDS(bossid, name, difficulty, start_rule);
  // Lets the rule come as a member's name, such as SOLO_ONLY, as well as a number, so renaming a
  // member of that enumeration changes what can be read.
  BY_NAME(start_rule);
};

struct UnlockTeamBattleStoryNotificationInfo {
  int32_t story_teambattleid = 0;
  std::string name;
  std::string title;
  FIELDS(story_teambattleid, name, title);
};

// What a finished battle, story or exploration has opened.
struct UnlockNotificationInfo {
  std::vector<UnlockStoryNotificationInfo> story;
  std::vector<UnlockBattleNotificationInfo> battle;
  std::vector<UnlockTeamBattleStoryNotificationInfo> teambattle_story;
  FIELDS(story, battle, teambattle_story);
};

// Where to go after the result screen.
struct TeamBattleSceneTransitionInfo {
  int32_t stageid = 0;
  int32_t stage_areaid = 0;
  int32_t bossid = 0;
  int8_t is_owner = 0;
  int8_t is_solo = 0;
  int32_t towerid = 0;
  int32_t tower_floor = 0;
  STAGE_TYPE stage_type{};
  FIELDS(stageid, stage_areaid, bossid, is_owner, is_solo, towerid, tower_floor, stage_type);
};

struct TeamBattleScoreInfo {
  int64_t damage = 0;
  int32_t rate = 0;
  // F is the zero value, so a reply without a grade looks the same as one that gives F.
  TEAMBATTLE_GRADE_REWARD grade{};
  int64_t high_score = 0;
  FIELDS(damage, rate, grade, high_score);
};

struct ChallengeCondition {
  CHALLENGE_TYPE type{};
  // What it measures depends on `type`; it has 64 bits, like the damage of a score.
  int64_t param = 0;
  int8_t is_success = 0;
  FIELDS(type, param, is_success);
};

struct ChallengeResultInfo {
  CHALLENGE_TYPE_RESULT result_type{};
  std::string message;
  std::vector<ChallengeCondition> conditions;
  FIELDS(result_type, message, conditions);
};

struct ChallengeResultRewardInfo {
  int32_t idx = 0;
  std::string message;
  int8_t is_in_present_box = 0;
  std::vector<ResultRewardInfo> reward;
  FIELDS(idx, message, is_in_present_box, reward);
};

struct StageQuestAttackResultRewardInfo {
  int32_t point = 0;
  std::vector<ResultRewardInfo> rewards;
  FIELDS(point, rewards);
};

struct StageQuestResultInfo {
  int32_t get_point = 0;
  std::vector<StageQuestAttackResultRewardInfo> attack_rewards;
  FIELDS(get_point, attack_rewards);
};

}  // namespace proto
