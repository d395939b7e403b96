/*
 * Gathers what can be looked up about a boss before fighting it: its challenges, daily clear
 * rankings, decks that have beaten it, recommended decks and score rewards. Most requests name a
 * `bossid`; the one for recommended decks has no fields and gets entries that carry their own.
 * Replies that show other players' decks add how to get cards and the state of friendships.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/raid/partners.h"
#include "net/api/records/battle.h"
#include "net/api/records/friend.h"
#include "net/api/records/how_to_get.h"
#include "net/api/records/reward.h"

namespace proto {

struct ChallengeInfo {
  // At 0 the challenge has no end time to show.
  int32_t limit_time = 0;  // above 0: when it ends
  int8_t is_clear = 0;
  std::string message;
  std::vector<RewardInfo> rewards;
  FIELDS(limit_time, is_clear, message, rewards);
};

struct ChallengeShowSendData {
  int32_t bossid = 0;
  // Sent because the challenges are asked for as they stand for a given battle, not for the moment
  // of the request.
  int32_t target_time = 0;  // the current battle's start time
  FIELDS(bossid, target_time);
};

struct ChallengeShowReceiveData {
  std::vector<ChallengeInfo> infos;
  FIELDS(infos);
};

struct DailyClearRank {
  int32_t userid = 0;
  std::string name;
  int32_t rank = 0;
  PartnerDeckInfo partner_deck;
  std::vector<int32_t> deck_honorids;
  FIELDS(userid, name, rank, partner_deck, deck_honorids);
};

struct DailyClearRankList {
  std::vector<DailyClearRank> ranks;
  FIELDS(ranks);
};

struct DailyClearRankShowSendData {
  int32_t bossid = 0;
  int32_t is_multi = 0;
  FIELDS(bossid, is_multi);
};

struct DailyClearRankShowReceiveData {
  // The job is told by position: job 1 is at index 0 and job 3 at index 2. A job without clears
  // needs an empty entry, or the later ones would move up.
  std::vector<DailyClearRankList> deck;       // a ranking for each job, from job 1 on
  std::vector<HowToGetCardList> how_to_list;  // the cards that the player lacks
  std::vector<FriendStateInfo> friend_state_list;
  FIELDS(deck, how_to_list, friend_state_list);
};

struct TeamBattleClearDeckShowSendData {
  int32_t bossid = 0;
  FIELDS(bossid);
};

// Decks that have beaten the boss.
struct TeamBattleClearDeckShowReceiveData {
  std::vector<PartnerDeckInfo> partner_deck;
  std::vector<HowToGetCardList> how_to_list;
  std::vector<FriendStateInfo> friend_state_list;
  FIELDS(partner_deck, how_to_list, friend_state_list);
};

struct TeamBattleRecommendDeckInfo {
  int32_t bossid = 0;
  std::string name;
  int32_t attr = 0;
  // Type 1 is at index 0, so {0, 45} means none for type 1 and 45 for type 2. Skip the zeros
  // without closing the gaps.
  std::vector<int32_t> recommendid;  // from commander type 1 on; 0 is none
  FIELDS(bossid, name, attr, recommendid);
};

struct TeamBattleRecommendDeckShowSendData {
  FIELDS();
};

struct TeamBattleRecommendDeckShowReceiveData {
  std::vector<TeamBattleRecommendDeckInfo> recommends;
  FIELDS(recommends);
};

struct TeamBattleScoreReward {
  int8_t is_fixed = 0;
  int8_t is_new = 0;
  RewardInfo reward;
  FIELDS(is_fixed, is_new, reward);
};

// One tier of scores.
struct TeamBattleScoreRewardInfo {
  TEAMBATTLE_GRADE_REWARD grade{};
  // Scores are 64-bit here and in `high_score`, so compare them without narrowing.
  int64_t score = 0;
  std::vector<TeamBattleScoreReward> reward;
  FIELDS(grade, score, reward);
};

struct TeamBattleScoreRewardLineupSendData {
  int32_t bossid = 0;
  FIELDS(bossid);
};

struct TeamBattleScoreRewardLineupReceiveData {
  int64_t high_score = 0;
  std::vector<TeamBattleScoreRewardInfo> rewards;
  FIELDS(high_score, rewards);
};

}  // namespace proto
