/*
 * Describes the bosses that a player can pick and how they are grouped for display. A group holds
 * its bosses, the stories that belong with them and its buttons; each boss in turn holds its
 * rewards, challenge progress and unlock terms. Room records reuse the group to describe the boss
 * being fought, so a change here reaches the room search as well.
 */
#pragma once

#include "engine/prelude.h"
#include "shared/masterdata/game_enums.h"

NAMED_ENUM(TEAMBATTLE_START_RULE, int32_t, NORMAL, SOLO_ONLY_MYDECK, SOLO_ONLY, MULTI_ONLY);

// The weekday members follow each other from Sunday to Saturday, so a weekday counted from Sunday
// as 0 can be added to WEEKDAY_SUN: Tuesday is 2 steps on, WEEKDAY_TUE. Put new members at the
// end, since the values travel as numbers.
NAMED_ENUM(STAGE_TYPE, int8_t, NORMAL, WEEKDAY_SUN, WEEKDAY_MON, WEEKDAY_TUE, WEEKDAY_WED,
           WEEKDAY_THU, WEEKDAY_FRI, WEEKDAY_SAT, GUERRILLA, EVENT, SOLO, STAGE_QUEST, ROOKIE,
           SCORE, MAIN_EVENT, MAIN_STAGE_QUEST, MAIN_SCORE, DECK_LIMIT, BURST_DRAVEL, ALCHEMIST);

NAMED_ENUM(TEAMBATTLE_BOSS_GROUP_BUTTON_TYPE, int32_t, NONE, WEB, TRADE, MISSION, GACHA,
           SCORE_RANKING);

// The bits of a boss group's `bonus_flag`.
NAMED_ENUM(BOSS_BONUS, int32_t, GOLD_UP, EXP_UP, BP_DOWN, DROP_UP, FULL_FAME, FAME_REWARD_UP);

namespace proto {

struct TeamBattleBossRewardCardIdInfo {
  int32_t cardid = 0;
  int8_t is_new = 0;
  FIELDS(cardid, is_new);
};

struct TeamBattleBossRewardSphrIdInfo {
  int32_t sphrid = 0;
  int8_t is_new = 0;
  FIELDS(sphrid, is_new);
};

struct ChallengeProgress {
  int8_t num = 0;        // of conditions
  // With `num` 3, a value of 5 (binary 101) means two conditions achieved and one still open, and
  // 7 means all three. The type is signed, so eight set bits would read as -1: test single bits
  // rather than comparing sizes.
  int8_t state_bit = 0;  // a bit for each one achieved
  int8_t is_new = 0;
  FIELDS(num, state_bit, is_new);
};

// What of the battle carries over when the boss awakens.
struct TeamBattleBossAwakeInfo {
  int8_t is_turn = 0;
  int8_t is_cost = 0;
  int8_t is_buff = 0;
  int8_t is_sphr_count = 0;
  int8_t is_deck_trash = 0;
  int8_t is_deal = 0;
  FIELDS(is_turn, is_cost, is_buff, is_sphr_count, is_deck_trash, is_deal);
};

// Names the boss or story that unlocks a boss.
struct TeamBattleBossUnlockInfo {
  std::string name;
  std::string difficulty;
  std::string story_tab_name;
  int32_t story_sectionid = 0;
  std::string story_section_title;
  std::string story_title;
  std::string story_teambattle_group_name;
  std::string story_teambattle_title;
  FIELDS(name, difficulty, story_tab_name, story_sectionid, story_section_title, story_title,
         story_teambattle_group_name, story_teambattle_title);
};

struct TeamBattleBossInfo {
  int32_t bossid = 0;
  int8_t is_only_my_deck = 0;
  DRAVEL_TYPE dravel_limit{};  // the only commander type allowed, if any
  int32_t end_turn = 0;
  std::string difficulty;
  int32_t bp_use = 0;
  int32_t bp_use_half = 0;
  int8_t is_continue = 0;
  int32_t bg_num = 0;
  int32_t pictid = 0;
  int32_t state = 0;
  std::string hint;
  std::vector<TeamBattleBossRewardCardIdInfo> reward_cardids;
  std::vector<TeamBattleBossRewardSphrIdInfo> reward_sphrids;
  int32_t is_model = 0;
  std::vector<int32_t> user_buff_id;  // the buffs that unlock it
  int32_t unlock_expire_time = 0;
  int8_t is_daily_ranking = 0;
  TeamBattleBossAwakeInfo awake;
  // Test that it holds a value before reading it. An absent list and an empty one are different
  // states, and dereferencing an absent one is undefined behaviour.
  std::optional<std::vector<ChallengeProgress>>
      challenge;  // absent when the boss has no challenges
  int8_t is_lock = 0;
  // A plain member, so it exists for an unlocked boss too; `is_lock` tells whether the boss is
  // locked, not the presence of this record.
  TeamBattleBossUnlockInfo unlock;
  std::vector<std::string> score_ranking_reward_url;
  // A member added above must be named here as well, or it stays at its default when a reply is
  // read.
  FIELDS(bossid, is_only_my_deck, dravel_limit, end_turn, difficulty, bp_use, bp_use_half,
         is_continue, bg_num, pictid, state, hint, reward_cardids, reward_sphrids, is_model,
         user_buff_id, unlock_expire_time, is_daily_ranking, awake, challenge, is_lock, unlock,
         score_ranking_reward_url);
};

struct StoryTeamBattleUnlockBossInfo {
  std::string name;
  std::string difficulty;
  FIELDS(name, difficulty);
};

struct StoryTeamBattleUnlockInfo {
  int8_t logical_op = 0;  // how several bosses combine
  // Holds names for display, not boss ids, so an entry cannot be matched to a `TeamBattleBossInfo`
  // by id.
  std::vector<StoryTeamBattleUnlockBossInfo> boss_infos;
  std::string story_tab_name;
  int32_t story_sectionid = 0;
  std::string story_section_title;
  std::string story_title;
  std::string story_sub_title;
  FIELDS(logical_op, boss_infos, story_tab_name, story_sectionid, story_section_title, story_title,
         story_sub_title);
};

struct StoryTeamBattleInfo {
  int32_t story_teambattleid = 0;
  int32_t talkid = 0;
  int32_t state_flag = 0;
  std::string title;
  int8_t is_lock = 0;
  StoryTeamBattleUnlockInfo unlock;
  FIELDS(story_teambattleid, talkid, state_flag, title, is_lock, unlock);
};

struct TeamBattleBossGroupButtonInfo {
  TEAMBATTLE_BOSS_GROUP_BUTTON_TYPE type{};
  std::string moveto;  // the command that it runs
  FIELDS(type, moveto);
};

// Bosses that are shown together.
struct TeamBattleBossGroupInfo {
  int32_t boss_groupid = 0;
  STAGE_TYPE stage_type{};
  int8_t searchid = 0;
  std::string name;
  int32_t appear_end = 0;
  int32_t pictid = 0;
  DRAVEL_TYPE recommended_dravel{};
  int32_t stage_quest_areaid = 0;
  std::vector<int8_t> stage_quest_state;
  // The order matters when the group describes a room, because the first entry is then the room's
  // boss. Check for an empty list before taking it.
  std::vector<TeamBattleBossInfo> bosses;
  std::vector<StoryTeamBattleInfo> stories;
  std::vector<TeamBattleBossGroupButtonInfo> buttons;
  // The members of BOSS_BONUS count up by one, so they are bit positions and not masks: GOLD_UP
  // and DROP_UP together give 1 + 8 = 9. 0 means no bonus.
  int32_t bonus_flag = 0;
  int32_t bonus_end_time = 0;
  FIELDS(boss_groupid, stage_type, searchid, name, appear_end, pictid, recommended_dravel,
         stage_quest_areaid, stage_quest_state, bosses, stories, buttons, bonus_flag,
         bonus_end_time);
};

}  // namespace proto
