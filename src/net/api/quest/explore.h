/*
 * Describes the two calls of an explore run. The start request picks a deck by type and index, and
 * its reply lays out the stage, its floors and the events met on the way. The end request has no
 * fields, so it does not name the run that it closes. Its reply brings the user record, the
 * rewards and the cards and items gained.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/records/battle.h"
#include "net/api/records/card.h"
#include "net/api/records/item.h"
#include "net/api/records/reward.h"
#include "net/api/records/user.h"
#include "shared/masterdata/game_enums.h"

namespace proto {

struct ExploreFloorInfo {
  int32_t explore_floorid = 0;
  std::string floor_name;
  FIELDS(explore_floorid, floor_name);
};

struct ExploreStageInfo {
  int32_t explore_stageid = 0;
  std::string stage_name;
  int32_t stage_mapid = 0;
  int8_t stage_type = 0;
  int32_t state_flag = 0;
  int32_t limit_sec = 0;
  std::vector<ExploreFloorInfo> floors;
  FIELDS(explore_stageid, stage_name, stage_mapid, stage_type, state_flag, limit_sec, floors);
};

struct ExploreEventBonusInfo {
  int32_t type = 0;
  int32_t value = 0;
  FIELDS(type, value);
};

struct ExploreEventTreasureboxInfo {
  std::vector<RewardInfo> reward;
  std::vector<ExploreEventBonusInfo> bonus;
  int32_t talk_cardid = 0;  // the card that comments on it
  int32_t is_rare = 0;
  FIELDS(reward, bonus, talk_cardid, is_rare);
};

struct ExploreEventSymbolInfo {
  std::vector<RewardInfo> reward;
  std::vector<ExploreEventBonusInfo> bonus;
  FIELDS(reward, bonus);
};

// Its first symbol if it has one, else its first treasure box.
struct ExploreEventInfo {
  // With one symbol and two boxes the symbol is the event and both boxes are passed over; with no
  // symbol and two boxes it is the first box. Both lists may be empty, so test a list before
  // taking its first entry.
  std::vector<ExploreEventTreasureboxInfo> treasureboxes;
  std::vector<ExploreEventSymbolInfo> symbols;
  FIELDS(treasureboxes, symbols);
};

struct ExploreStartSendData {
  DRAVEL_TYPE dravel_type{};
  int8_t deck_idx = 0;
  FIELDS(dravel_type, deck_idx);
};

struct ExploreStartReceiveData {
  int32_t ap = 0;
  int32_t ap_max = 0;
  int32_t ap_next_sec = 0;
  DRAVEL_TYPE dravel_type{};
  int32_t leader_cardid = 0;
  ExploreStageInfo stage;
  int32_t floor_rarity = 0;  // picks the field map
  std::vector<ExploreEventInfo> events;
  AvatarInfo avatar;
  FIELDS(ap, ap_max, ap_next_sec, dravel_type, leader_cardid, stage, floor_rarity, events, avatar);
};

struct ExploreEndSendData {
  FIELDS();
};

struct ExploreEndReceiveData {
  // Starts as a real record and not as null, so a handler given a blank reply still finds an
  // object here, though with nothing of the player in it.
  Ptr<UserInfo> user = makePtr<UserInfo>();
  std::vector<ResultRewardInfo> result_rewards;
  std::vector<Ptr<CardInfo>> deck_cards;
  std::vector<Ptr<CardInfo>> new_cards;
  std::vector<Ptr<CardStackInfo>> new_stack_cards;
  std::vector<Ptr<ItemInfo>> new_items;
  std::vector<Ptr<SphrInfo>> new_sphrs;
  std::vector<Ptr<BuddyInfo>> new_buddys;
  int8_t is_result_reward_in_present_box = 0;
  std::vector<UnlockNotificationInfo> unlock_notice;
  FIELDS(user, result_rewards, deck_cards, new_cards, new_stack_cards, new_items, new_sphrs,
         new_buddys, is_result_reward_in_present_box, unlock_notice);
};

}  // namespace proto
