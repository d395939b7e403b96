/*
 * Describes a tower climbed floor by floor, and its ranking. Both requests name the tower. The
 * show reply gives the user, the open floor, the count of losses and the list of floors with their
 * bosses, stories, costs and rewards. The ranking reply gives two lists of the same entry type,
 * one general and one of friends.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/records/boss.h"
#include "net/api/records/reward.h"
#include "net/api/records/user.h"

namespace proto {

struct TowerStoryInfo {
  // Decides how the floor is to be read: `TowerQuestFloorInfo` has both a boss and a story, and
  // the boss counts when this is 0.
  int32_t talkid = 0;  // not 0: the floor is a story
  std::string title;
  FIELDS(talkid, title);
};

struct TowerQuestWinInfo {
  int32_t is_rank_up = 0;
  int32_t lose_count = 0;
  FIELDS(is_rank_up, lose_count);
};

struct TowerQuestLoseInfo {
  int32_t lose_count = 0;
  FIELDS(lose_count);
};

struct TowerQuestRankInfo {
  int32_t rank = 0;
  std::string rank_name;
  FIELDS(rank, rank_name);
};

struct TowerQuestFloorInfo {
  int32_t rank = 0;
  int32_t floor = 0;
  TeamBattleBossInfo boss;
  TowerStoryInfo story;
  std::vector<RewardInfo> clear_rewards;
  // With `itemid` 5 and `item_use` 3, a challenge costs three of item 5.
  int32_t itemid = 0;  // a challenge costs `item_use` of it
  int32_t item_use = 0;
  int32_t bp_use = 0;
  FIELDS(rank, floor, boss, story, clear_rewards, itemid, item_use, bp_use);
};

struct TowerQuestShowSendData {
  int32_t towerid = 0;
  FIELDS(towerid);
};

struct TowerQuestShowReceiveData {
  Ptr<UserInfo> user = makePtr<UserInfo>();
  // Lists, so either may be empty; test before taking an entry.
  std::vector<TowerQuestWinInfo> win;
  std::vector<TowerQuestLoseInfo> lose;
  // A blank record also has 0 here and would read as a finished tower, so test `cmndata.ok()`
  // first.
  int32_t floor = 0;  // the one that is open; 0 when all are cleared
  int32_t last_battle_floor = 0;
  int32_t lose_count_now = 0;
  int32_t lose_count_max = 0;
  std::vector<TowerQuestRankInfo> ranks;
  std::vector<TowerQuestFloorInfo> floors;
  int8_t is_all_clear = 0;
  std::string all_clear_text;
  FIELDS(user, win, lose, floor, last_battle_floor, lose_count_now, lose_count_max, ranks, floors,
         is_all_clear, all_clear_text);
};

struct TowerRankingUserInfo {
  // Not to be confused with `rank` below, which goes with `floor` and `rank_name`: this is the
  // place in the ranking, that one is part of the tower.
  int32_t rank_number = 0;  // the place, from 1
  int32_t userid = 0;
  std::string name;
  int32_t rank = 0;
  int32_t floor = 0;
  int64_t score = 0;
  std::string rank_name;
  int32_t leader_cardid = 0;
  int32_t leader_card_lv = 0;
  int32_t leader_card_love = 0;
  int16_t leader_card_fame = 0;
  std::vector<int32_t> deck_honorids;
  FIELDS(rank_number, userid, name, rank, floor, score, rank_name, leader_cardid, leader_card_lv,
         leader_card_love, leader_card_fame, deck_honorids);
};

struct TowerRankingShowSendData {
  int32_t towerid = 0;
  FIELDS(towerid);
};

struct TowerRankingShowReceiveData {
  std::vector<TowerRankingUserInfo> ranking;
  std::vector<TowerRankingUserInfo> friend_ranking;
  FIELDS(ranking, friend_ranking);
};

}  // namespace proto
