#pragma once

#include "engine/prelude.h"
#include "net/api/records/card.h"
#include "net/api/records/reward.h"
#include "net/api/records/user.h"
#include "shared/masterdata/game_enums.h"

namespace proto {

struct SupportCardSlotInfo {
  DRAVEL_TYPE dravel_type{};
  int8_t unlock_slot_num = 0;
  FIELDS(dravel_type, unlock_slot_num);
};

struct CardShowSendData {
  int32_t deck_info_type = 0;
  FIELDS(deck_info_type);
};

struct CardShow2SendData {
  int32_t deck_info_type = 0;  // the kind of decks that the asking screen needs
  FIELDS(deck_info_type);
};

// The whole card box. The order of the fields is part of the wire format.
struct CardBoxInfo {
  std::vector<Ptr<CardInfo>> cards;
  std::vector<Ptr<CardStackInfo>> stack_cards;
  std::vector<Ptr<DeckInfo>> decks;
  std::vector<AvatarInfo> avatars;  // from commander type 1 on
  std::vector<SupportCardSlotInfo> support_slots;
  int32_t card_collection_num = 0;
  FIELDS(cards, stack_cards, decks, avatars, support_slots, card_collection_num);
};

struct CardShowReceiveData : CardBoxInfo {};

struct CardShow2ReceiveData : CardBoxInfo {};

struct CardContainerShowSendData {
  FIELDS();
};

// The cards in the warehouse.
struct CardContainerShowReceiveData {
  std::vector<Ptr<CardInfo>> cards;
  FIELDS(cards);
};

struct CardMoveSendData {
  int8_t to_slot = 0;  // 0: the box; 1: the warehouse
  std::vector<int64_t> move_uniqids;
  FIELDS(to_slot, move_uniqids);
};

struct CardMoveReceiveData {
  std::vector<Ptr<CardInfo>> upd_cards;
  std::vector<Ptr<DeckInfo>> upd_decks;
  FIELDS(upd_cards, upd_decks);
};

struct CardLockSendData {
  int64_t uniqid = 0;
  FIELDS(uniqid);
};

struct CardUnlockSendData {
  int64_t uniqid = 0;
  FIELDS(uniqid);
};

struct CardContainerLockSendData {
  int64_t uniqid = 0;
  FIELDS(uniqid);
};

struct CardContainerUnlockSendData {
  int64_t uniqid = 0;
  FIELDS(uniqid);
};

struct CardSellSendData {
  std::vector<int64_t> uniqids;
  std::vector<int32_t> cardids;  // of stacked cards, once for each copy
  FIELDS(uniqids, cardids);
};

struct CardSellReceiveData {
  int32_t card_num = 0;
  int32_t get_gold = 0;
  int32_t gold = 0;
  std::vector<ResultRewardInfo> extract_reward;
  int8_t is_extract_reward_in_present_box = 0;
  std::vector<Ptr<DeckInfo>> decks;
  FIELDS(card_num, get_gold, gold, extract_reward, is_extract_reward_in_present_box, decks);
};

struct CardContainerSellSendData {
  std::vector<int64_t> uniqids;
  FIELDS(uniqids);
};

struct CardContainerSellReceiveData {
  int32_t card_container_num = 0;
  int32_t get_gold = 0;
  int32_t gold = 0;
  std::vector<ResultRewardInfo> extract_reward;
  int8_t is_extract_reward_in_present_box = 0;
  std::vector<Ptr<DeckInfo>> decks;
  FIELDS(card_container_num, get_gold, gold, extract_reward, is_extract_reward_in_present_box,
         decks);
};

}  // namespace proto
