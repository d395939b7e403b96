/*
 * Reports what fusing cards or raising their love did, for display afterwards. Each result pairs
 * the card with lists of old and new values, and the automatic variants wrap several such results
 * with a setting that says when to show them. The card records come from the shared card header.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/records/card.h"
#include "net/api/records/item.h"
#include "net/api/records/reward.h"

NAMED_ENUM(CARD_FUSION_SUCCESS_TYPE, int32_t, NORMAL, GREAT, SUPER);

// When the result of an automatic fusion is shown: never, always, or on reaching a maximum.
NAMED_ENUM(AUTO_FUSION_NOTIFY_TYPE, int32_t, NONE, ON, MAX);

namespace proto {

struct CardFusionExpUpInfo {
  int32_t old_exp = 0;
  int32_t new_exp = 0;
  int32_t old_lv = 0;
  int32_t new_lv = 0;
  int32_t is_lv_max = 0;
  FIELDS(old_exp, new_exp, old_lv, new_lv, is_lv_max);
};

struct CardFusionFameUpInfo {
  int32_t old_fame = 0;
  int32_t new_fame = 0;
  int8_t is_fame_max = 0;
  FIELDS(old_fame, new_fame, is_fame_max);
};

struct FusionResultCardInfo {
  Ptr<CardInfo> card = makePtr<CardInfo>();
  // A separate object from `card`, so the card before and after can be compared; both start as
  // blank records, not null.
  Ptr<CardInfo> old_card = makePtr<CardInfo>();
  CARD_FUSION_SUCCESS_TYPE success_type{};
  std::vector<CardFusionExpUpInfo> exp_up;
  std::vector<CardFusionFameUpInfo> fame_up;
  std::vector<ResultRewardInfo> rewards;
  FIELDS(card, old_card, success_type, exp_up, fame_up, rewards);
};

struct CardLoveupInfo {
  int32_t old_love = 0;
  int32_t new_love = 0;
  int8_t is_max = 0;
  FIELDS(old_love, new_love, is_max);
};

struct CardLoveupResultInfo {
  Ptr<CardInfo> card = makePtr<CardInfo>();
  std::vector<CardLoveupInfo> love_up;
  std::vector<ResultRewardInfo> rewards;
  FIELDS(card, love_up, rewards);
};

// What automatic fusion did with the cards that were just granted.
struct AutoFusionResultInfo {
  AUTO_FUSION_NOTIFY_TYPE notify_type{};
  int32_t gold = 0;
  int8_t is_gold_not_enough = 0;
  std::vector<FusionResultCardInfo> card;
  FIELDS(notify_type, gold, is_gold_not_enough, card);
};

struct AutoLoveupResultInfo {
  AUTO_FUSION_NOTIFY_TYPE notify_type{};
  std::vector<CardLoveupResultInfo> card;
  // Unlike the `card` pointer of a single result, these elements get no blank record by default:
  // the list simply starts empty.
  std::vector<Ptr<ItemInfo>> items;
  FIELDS(notify_type, card, items);
};

}  // namespace proto
