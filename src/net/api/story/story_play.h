/*
 * Describes the messages that start and end a story. A start request names a main, sub or team
 * battle story, and its reply gives the values to set up the battles with. The matching end
 * request is answered with the rewards and the new things, and for a team battle also with bursts
 * gained. Replies of the same shape inherit from a common record but stay distinct types, one for
 * each request.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/by_name.h"
#include "net/api/records/battle.h"
#include "net/api/records/card.h"
#include "net/api/records/item.h"
#include "net/api/records/reward.h"
#include "net/api/records/user.h"
#include "shared/masterdata/game_enums.h"

namespace proto {

// What a story's battles are set up with.
struct StorySetupInfo {
  int32_t seed = 0;
  int32_t hp = 0;
  int32_t hp_max = 0;
  // Only a negative value falls back to the table: -1 takes the table's number, while 0 really
  // means starting with none. `hold_max` follows the same rule, so test for below 0, not for zero.
  int32_t cost_initial = 0;  // negative: the table's value
  int32_t burst_gauge_initial = 0;
  int32_t hold_max = 0;  // negative: the table's value
  FIELDS(seed, hp, hp_max, cost_initial, burst_gauge_initial, hold_max);
};

struct StoryMainStartSendData {
  int32_t story_mainid = 0;
  FIELDS(story_mainid);
};

struct StoryMainStartReceiveData : StorySetupInfo {};

struct StorySubStartSendData {
  int32_t story_subid = 0;
  int32_t towerid = 0;  // 0 outside the tower quest
  // Has meaning only when `towerid` is not 0.
  int32_t floor = 0;
  FIELDS(story_subid, towerid, floor);
};

struct StorySubStartReceiveData : StorySetupInfo {};

struct StoryTeamBattleStartSendData {
  int32_t story_teambattleid = 0;
  FIELDS(story_teambattleid);
};

struct StoryTeamBattleStartReceiveData : StorySetupInfo {};

// Announces a story battle whose rules the server runs.
struct StoryStartSendData {
  int32_t story_battleid = 0;
  DRAVEL_TYPE deck_dravel_type{};
  // Indexed by commander type, so entries can't be left out: {0, -1, 2} gives the first type deck
  // 0 and the third deck 2, and the -1 keeps the third in its place.
  std::vector<int8_t> deck_dravel_type_idxs;  // each type's active deck, or -1
  FIELDS(story_battleid, deck_dravel_type, deck_dravel_type_idxs);
};

// What clearing a story has brought.
struct StoryEndInfo {
  Ptr<UserInfo> user = makePtr<UserInfo>();
  std::vector<ResultRewardInfo> clear_rewards;
  std::vector<Ptr<CardInfo>> new_cards;
  std::vector<Ptr<CardStackInfo>> new_stack_cards;
  std::vector<Ptr<ItemInfo>> new_items;
  std::vector<Ptr<SphrInfo>> new_sphrs;
  std::vector<Ptr<BuddyInfo>> new_buddys;
  int8_t is_clear_reward_in_present_box = 0;
  std::vector<UnlockNotificationInfo> unlock_notice;
  FIELDS(user, clear_rewards, new_cards, new_stack_cards, new_items, new_sphrs, new_buddys,
         is_clear_reward_in_present_box, unlock_notice);
};

// Names no story, so which one it ends has to follow from the start request before it.
struct StoryMainEndSendData {
  int8_t is_clear = 0;
  FIELDS(is_clear);
};

struct StoryMainEndReceiveData : StoryEndInfo {};

struct StorySubEndSendData {
  int8_t is_clear = 0;
  FIELDS(is_clear);
};

struct StorySubEndReceiveData : StoryEndInfo {};

// A commander type has gained its burst, and with it buddies.
struct BurstUnlockResultInfo {
  DRAVEL_TYPE dravel_type{};
  std::vector<ResultRewardInfo> rewards;
  std::vector<Ptr<BuddyInfo>> new_buddys;
  std::vector<Ptr<DeckInfo>> decks;
  FIELDS(dravel_type, rewards, new_buddys, decks);
  BY_NAME(dravel_type);
};

// Carries neither a story nor a result, unlike the other two end requests.
struct StoryTeamBattleEndSendData {
  FIELDS();
};

// The inherited fields are listed again ahead of `burst_unlock` because this type has a list of
// its own. A field added to `StoryEndInfo` has to be added here as well, whereas the main and sub
// replies simply inherit the base's list.
struct StoryTeamBattleEndReceiveData : StoryEndInfo {
  std::vector<BurstUnlockResultInfo> burst_unlock;
  FIELDS(user, clear_rewards, new_cards, new_stack_cards, new_items, new_sphrs, new_buddys,
         is_clear_reward_in_present_box, unlock_notice, burst_unlock);
};

}  // namespace proto
