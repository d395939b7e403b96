#pragma once

#include "engine/prelude.h"
#include "net/api/records/card.h"
#include "net/api/records/fusion_result.h"
#include "net/api/records/reward.h"

NAMED_ENUM(BUDDY_FUSION_INPUT_TYPE, int8_t, CARD, CARD_STACK, BUDDY);

namespace proto {

struct BuddyShowSendData {
  FIELDS();
};

struct BuddyShowReceiveData {
  std::vector<Ptr<BuddyInfo>> buddys;
  FIELDS(buddys);
};

struct BuddyFusionInput {
  BUDDY_FUSION_INPUT_TYPE input_type{};
  int64_t id = 0;  // a unique id, or a stacked card's id
  int32_t num = 0;
  FIELDS(input_type, id, num);
};

struct BuddyFusionSendData {
  int64_t base_uniqid = 0;
  std::vector<BuddyFusionInput> add_inputs;
  FIELDS(base_uniqid, add_inputs);
};

struct BuddyFusionReceiveData {
  CARD_FUSION_SUCCESS_TYPE success_type{};
  Ptr<BuddyInfo> base_buddy = makePtr<BuddyInfo>();
  int32_t gold = 0;
  int32_t buddy_num = 0;
  std::vector<Ptr<DeckInfo>> decks;
  std::vector<int64_t> back_buddy_uniqids;  // materials that were not used up
  std::vector<Ptr<CardStackInfo>> back_stack_cards;
  FIELDS(success_type, base_buddy, gold, buddy_num, decks, back_buddy_uniqids, back_stack_cards);
};

// The material is a buddy or else a stacked card; the other id is 0.
struct BuddyEvolutionSendData {
  int64_t base_uniqid = 0;
  int64_t add_buddy_uniqid = 0;
  int32_t add_cardid = 0;
  FIELDS(base_uniqid, add_buddy_uniqid, add_cardid);
};

struct BuddyEvolutionReceiveData {
  Ptr<BuddyInfo> base_buddy = makePtr<BuddyInfo>();
  int32_t gold = 0;
  int32_t buddy_num = 0;
  std::vector<Ptr<DeckInfo>> decks;
  ResultRewardInfo reward;
  FIELDS(base_buddy, gold, buddy_num, decks, reward);
};

struct BuddySellSendData {
  std::vector<int64_t> uniqids;
  FIELDS(uniqids);
};

struct BuddySellReceiveData {
  int32_t buddy_num = 0;
  int32_t get_gold = 0;
  int32_t gold = 0;
  std::vector<Ptr<DeckInfo>> decks;
  FIELDS(buddy_num, get_gold, gold, decks);
};

struct BuddyLockSendData {
  int64_t uniqid = 0;
  FIELDS(uniqid);
};

struct BuddyUnlockSendData {
  int64_t uniqid = 0;
  FIELDS(uniqid);
};

}  // namespace proto
