#pragma once

#include "engine/prelude.h"
#include "net/api/by_name.h"
#include "net/api/cards/card_box.h"
#include "net/api/records/card.h"
#include "net/api/records/reward.h"
#include "shared/masterdata/game_enums.h"

namespace proto {

// Only the decks that are new or changed.
struct CardDeckSetSendData {
  std::vector<Ptr<DeckInfo>> decks;
  FIELDS(decks);
};

struct CardDeckSetReceiveData {
  std::vector<Ptr<CardInfo>> cards;
  std::vector<Ptr<DeckInfo>> decks;  // all of them
  FIELDS(cards, decks);
};

struct CardDeckNameSetSendData {
  DRAVEL_TYPE deck_dravel_type{};
  int8_t deck_idx = 0;
  NullableText deck_name;
  FIELDS(deck_dravel_type, deck_idx, deck_name);
};

struct SupportCardSlotUnlockSendData {
  DRAVEL_TYPE dravel_type{};
  FIELDS(dravel_type);
};

struct SupportCardSlotUnlockReceiveData {
  std::vector<SupportCardSlotInfo> support_card_slots;
  int32_t gold = 0;
  FIELDS(support_card_slots, gold);
};

// Whether one deck meets a boss's conditions.
struct DeckLimitDeckInfo {
  DRAVEL_TYPE dravel_type{};
  int8_t idx = 0;
  int8_t is_deck_ok = 0;
  int8_t is_avatar_ok = 0;
  FIELDS(dravel_type, idx, is_deck_ok, is_avatar_ok);
  BY_NAME(dravel_type);
};

struct DeckLimitInfo {
  int32_t bossid = 0;
  std::vector<DeckLimitDeckInfo> decks;
  std::string text;  // the conditions
  FIELDS(bossid, decks, text);
};

struct DeckLimitShowSendData {
  FIELDS();
};

struct DeckLimitShowReceiveData {
  std::vector<DeckLimitInfo> infos;
  FIELDS(infos);
};

struct DeckLimitCardInfo {
  RewardInfo reward;
  int8_t is_new = 0;
  FIELDS(reward, is_new);
};

struct DeckLimitCardShowSendData {
  int32_t bossid = 0;
  FIELDS(bossid);
};

struct DeckLimitCardShowReceiveData {
  std::vector<DeckLimitCardInfo> cards;
  FIELDS(cards);
};

// The cards that a boss admits: none, these card ids, else these owned cards, else all.
struct DeckLimitCardFilterInfo {
  int32_t bossid = 0;
  int8_t is_failed_all = 0;
  std::vector<int32_t> cardids;
  std::vector<int64_t> uniqids;
  FIELDS(bossid, is_failed_all, cardids, uniqids);
};

struct DeckLimitCardFilterSendData {
  int8_t is_card_collection = 0;
  std::vector<int32_t> bossids;
  FIELDS(is_card_collection, bossids);
};

struct DeckLimitCardFilterReceiveData {
  std::vector<DeckLimitCardFilterInfo> filters;
  FIELDS(filters);
};

}  // namespace proto
