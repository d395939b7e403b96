#pragma once

#include "engine/prelude.h"
#include "net/api/records/card.h"
#include "net/api/records/fusion_result.h"
#include "net/api/records/reward.h"

NAMED_ENUM(SPHR_FUSION_INPUT_TYPE, int8_t, SPHR, CARD_STACK);

namespace proto {

struct SphrShowSendData {
  FIELDS();
};

struct SphrShowReceiveData {
  std::vector<Ptr<SphrInfo>> sphrs;
  FIELDS(sphrs);
};

struct SphrFusionSendData {
  int64_t base_uniqid = 0;
  std::vector<int64_t> add_uniqids;
  FIELDS(base_uniqid, add_uniqids);
};

struct SphrFusionReceiveData {
  CARD_FUSION_SUCCESS_TYPE success_type{};
  Ptr<SphrInfo> base_sphr = makePtr<SphrInfo>();
  int32_t gold = 0;
  int32_t sphr_num = 0;
  std::vector<Ptr<DeckInfo>> decks;
  std::vector<int64_t> back_uniqids;  // materials that were not used up
  FIELDS(success_type, base_sphr, gold, sphr_num, decks, back_uniqids);
};

struct SphrFusionInput {
  SPHR_FUSION_INPUT_TYPE input_type{};
  int64_t id = 0;  // a unique id, or a stacked card's id
  int32_t num = 0;
  FIELDS(input_type, id, num);
};

struct SphrFusion2SendData {
  int64_t base_uniqid = 0;
  std::vector<SphrFusionInput> add_inputs;
  FIELDS(base_uniqid, add_inputs);
};

struct SphrFusion2ReceiveData : SphrFusionReceiveData {
  std::vector<Ptr<CardStackInfo>> back_stack_cards;
  FIELDS(success_type, base_sphr, gold, sphr_num, decks, back_uniqids, back_stack_cards);
};

// The material is a sphere or else a stacked card; the other id is 0.
struct SphrEvolutionSendData {
  int64_t base_uniqid = 0;
  int64_t add_uniqid = 0;
  int32_t add_cardid = 0;
  FIELDS(base_uniqid, add_uniqid, add_cardid);
};

struct SphrEvolutionReceiveData {
  Ptr<SphrInfo> base_sphr = makePtr<SphrInfo>();
  int32_t gold = 0;
  int32_t sphr_num = 0;
  std::vector<Ptr<DeckInfo>> decks;
  ResultRewardInfo reward;
  FIELDS(base_sphr, gold, sphr_num, decks, reward);
};

struct SphrSellSendData {
  std::vector<int64_t> uniqids;
  FIELDS(uniqids);
};

struct SphrSellReceiveData {
  int32_t sphr_num = 0;
  int32_t get_gold = 0;
  int32_t gold = 0;
  std::vector<Ptr<DeckInfo>> decks;
  FIELDS(sphr_num, get_gold, gold, decks);
};

struct SphrLockSendData {
  int64_t uniqid = 0;
  FIELDS(uniqid);
};

// The reply carries nothing: the client marks the sphere itself.
struct SphrLockReceiveData {
  FIELDS();
};

struct SphrUnlockSendData {
  int64_t uniqid = 0;
  FIELDS(uniqid);
};

struct SphrUnlockReceiveData {
  FIELDS();
};

}  // namespace proto
