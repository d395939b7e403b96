#pragma once

#include "engine/prelude.h"
#include "net/api/records/card.h"
#include "net/api/records/fusion_result.h"
#include "net/api/records/item.h"
#include "net/api/records/reward.h"
#include "shared/masterdata/game_enums.h"

namespace proto {

// The materials come from the box, the warehouse and the stacks.
struct CardFusion2SendData {
  int64_t base_uniqid = 0;
  std::vector<int64_t> add_uniqids;
  std::vector<int64_t> add_container_uniqids;
  std::vector<int32_t> add_cardids;  // once for each copy
  FIELDS(base_uniqid, add_uniqids, add_container_uniqids, add_cardids);
};

struct CardFusion2ReceiveData {
  FusionResultCardInfo result_card;
  int32_t gold = 0;
  int32_t card_num = 0;
  std::vector<Ptr<DeckInfo>> decks;
  std::vector<int64_t> back_uniqids;  // materials that were not used up
  std::vector<int64_t> back_container_uniqids;
  std::vector<Ptr<CardStackInfo>> back_stack_cards;
  FIELDS(result_card, gold, card_num, decks, back_uniqids, back_container_uniqids,
         back_stack_cards);
};

struct CardEvolutionSendData {
  int64_t base_uniqid = 0;
  int32_t to_cardid = 0;
  std::vector<int64_t> add_uniqids;
  std::vector<int64_t> add_container_uniqids;
  std::vector<int32_t> add_cardids;
  std::vector<int32_t> add_itemids;  // for an alchemist's evolution
  FIELDS(base_uniqid, to_cardid, add_uniqids, add_container_uniqids, add_cardids, add_itemids);
};

struct CardEvolutionReceiveData {
  Ptr<CardInfo> base_card = makePtr<CardInfo>();
  int32_t gold = 0;
  int32_t card_num = 0;
  std::vector<Ptr<DeckInfo>> decks;
  ResultRewardInfo reward;
  FIELDS(base_card, gold, card_num, decks, reward);
};

struct UseLoveUpItemInfo {
  int32_t itemid = 0;
  int32_t num = 0;
  FIELDS(itemid, num);
};

struct CardLoveUpSendData {
  int64_t base_uniqid = 0;
  std::vector<UseLoveUpItemInfo> use_items;
  FIELDS(base_uniqid, use_items);
};

struct CardLoveUpReceiveData {
  Ptr<CardInfo> base_card = makePtr<CardInfo>();
  std::vector<Ptr<ItemInfo>> item;  // what is left of the items spent
  CardLoveupResultInfo result_card;
  int32_t gold = 0;
  FIELDS(base_card, item, result_card, gold);
};

struct AutoFusionSettings {
  std::vector<int64_t> uniqids;  // the cards that materials are fused into
  RARITY rarity_less_equal{};
  int8_t is_prefer_same_card = 0;
  int8_t is_lv1only = 0;
  int8_t is_ignore_evolution_material = 0;
  int8_t is_fusion_material_only = 0;
  AUTO_FUSION_NOTIFY_TYPE notify_type{};
  FIELDS(uniqids, rarity_less_equal, is_prefer_same_card, is_lv1only, is_ignore_evolution_material,
         is_fusion_material_only, notify_type);
};

struct AutoFusionShowSendData {
  FIELDS();
};

struct AutoFusionShowReceiveData : AutoFusionSettings {};

struct AutoFusionSetSendData : AutoFusionSettings {};

struct AutoLoveupSettings {
  std::vector<int64_t> uniqids;
  int8_t is_favorite_only = 0;
  AUTO_FUSION_NOTIFY_TYPE notify_type{};
  FIELDS(uniqids, is_favorite_only, notify_type);
};

struct AutoLoveupShowSendData {
  FIELDS();
};

struct AutoLoveupShowReceiveData : AutoLoveupSettings {};

struct AutoLoveupSetSendData : AutoLoveupSettings {};

}  // namespace proto
