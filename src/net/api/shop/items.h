/*
 * Describes the messages for listing and using items, exchanging them for rewards and spending
 * coins. A use reply brings the AP and BP figures along with the item, while an exchange reply
 * brings the user, the rewards and the new things sorted by kind. A coin request says what it is
 * for with a single number.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/records/card.h"
#include "net/api/records/item.h"
#include "net/api/records/offer.h"
#include "net/api/records/reward.h"
#include "net/api/records/user.h"

// `sizeof_COIN_USE_TYPE` stands last to give the count of uses, so a new use goes before it. One
// put in the middle would shift the values after it, and those travel as plain integers.
NAMED_ENUM(COIN_USE_TYPE, int32_t, AP_HEAL_FULL, BP_HEAL_FULL, CARD_MAX_EXTEND, FRIEND_MAX_EXTEND,
           TEAMBATTLE_SOLO_CONTINUE, TEAMBATTLE_MULTI_CONTINUE, ITEM_SHOP_BUY, GACHA_PLAY,
           ADMIN_CMD, AVATAR_SHOP_BUY, CARD_CONTAINER_MAX_EXTEND, TRADE_SHOP_BUY,
           STORY_EVENT_UNLOCK, sizeof_COIN_USE_TYPE);

namespace proto {

struct ItemShowSendData {
  int32_t item_type = 0;
  FIELDS(item_type);
};

struct ItemShowReceiveData {
  std::vector<Ptr<ItemInfo>> items;
  std::vector<GachaInfo> gachas;
  FIELDS(items, gachas);
};

struct ItemUseSendData {
  int32_t itemid = 0;
  FIELDS(itemid);
};

struct ItemUseReceiveData {
  Ptr<ItemInfo> item = makePtr<ItemInfo>();  // what is left of it
  int32_t ap = 0;
  int32_t ap_max = 0;
  int32_t ap_next_sec = 0;
  int32_t bp = 0;
  int32_t bp_max = 0;
  int32_t bp_next_sec = 0;
  FIELDS(item, ap, ap_max, ap_next_sec, bp, bp_max, bp_next_sec);
};

struct ItemExchangeSendData {
  int32_t itemid = 0;
  int32_t change_sets = 0;  // how many times
  FIELDS(itemid, change_sets);
};

struct ItemExchangeReceiveData {
  std::vector<ResultRewardInfo> result_rewards;
  Ptr<UserInfo> user = makePtr<UserInfo>();
  std::vector<Ptr<CardInfo>> new_cards;
  std::vector<Ptr<CardStackInfo>> new_stack_cards;
  // Shares its type with `use_item` but is applied differently: with 10 held, an entry of 3 here
  // makes 13, while a 3 in `use_item` means that 3 are left.
  std::vector<Ptr<ItemInfo>> new_items;  // the amounts gained
  std::vector<Ptr<SphrInfo>> new_sphrs;
  std::vector<Ptr<BuddyInfo>> new_buddys;
  Ptr<ItemInfo> use_item = makePtr<ItemInfo>();  // what is left of it
  int8_t is_reward_in_present_box = 0;
  FIELDS(result_rewards, user, new_cards, new_stack_cards, new_items, new_sphrs, new_buddys,
         use_item, is_reward_in_present_box);
};

// `type` holds a value of COIN_USE_TYPE.
struct CoinUseSendData {
  int32_t type = 0;
  FIELDS(type);
};

// `type` holds a value of COIN_USE_TYPE, the use as the server returns it.
struct CoinUseReceiveData {
  int32_t type = 0;
  Ptr<UserInfo> user = makePtr<UserInfo>();
  FIELDS(type, user);
};

}  // namespace proto
