#pragma once

#include "engine/prelude.h"
#include "net/api/by_name.h"
#include "net/api/records/item.h"
#include "net/api/records/offer.h"
#include "net/api/records/reward.h"
#include "net/api/records/user.h"
#include "shared/masterdata/game_enums.h"

namespace proto {

struct CostumeShowSendData {
  FIELDS();
};

struct CostumeShowReceiveData {
  std::vector<int32_t> costumeids;
  FIELDS(costumeids);
};

struct CostumeSetSendData {
  DRAVEL_TYPE dravel_type{};
  int32_t costumeid = 0;  // 0: none
  FIELDS(dravel_type, costumeid);
};

struct CostumeSetReceiveData {
  DRAVEL_TYPE dravel_type{};
  int32_t costumeid = 0;
  FIELDS(dravel_type, costumeid);
};

struct AvatarPartsInfo {
  int32_t partsid = 0;
  FIELDS(partsid);
};

struct AvatarPartsDeckInfo {
  DRAVEL_TYPE dravel_type{};
  int8_t idx = 0;
  std::vector<int32_t> avatar_partsids;  // by slot; 0 is an empty one
  FIELDS(dravel_type, idx, avatar_partsids);
};

struct AvatarPartsShowSendData {
  FIELDS();
};

// Keyed by position: the order of the fields, here and within, is part of the wire format.
struct AvatarPartsShowReceiveData {
  std::vector<AvatarPartsInfo> partsids;
  std::vector<AvatarPartsDeckInfo> decks;
  std::vector<AvatarInfo> avatars;
  FIELDS(partsids, decks, avatars);
};

struct AvatarPartsDeckSetSendData {
  std::vector<AvatarPartsDeckInfo> avatar_parts_decks;
  FIELDS(avatar_parts_decks);
};

struct AvatarShopLineupSalesInfo {
  PAY_TYPE pay_type{};
  int32_t pay_typeid = 0;
  int32_t price = 0;
  FIELDS(pay_type, pay_typeid, price);
  BY_NAME(pay_type);
};

// One way to pay: all of these costs together.
struct AvatarShopLineupSalesInfoList {
  std::vector<AvatarShopLineupSalesInfo> sales;
  FIELDS(sales);
};

struct AvatarShopLineupInfo {
  int32_t partsid = 0;
  int32_t appear_end = 0;      // above 0: when the sale ends
  int32_t new_appear_end = 0;  // until when it is marked new
  std::vector<AvatarShopLineupSalesInfoList> sales_list;
  FIELDS(partsid, appear_end, new_appear_end, sales_list);
};

struct AvatarShopShowSendData {
  FIELDS();
};

struct AvatarShopShowReceiveData {
  std::vector<AvatarShopLineupInfo> lineup;
  Ptr<UserInfo> user = makePtr<UserInfo>();
  FIELDS(lineup, user);
};

struct AvatarShopBuySendData {
  int32_t avatar_shop_lineupid = 0;  // the entry's `partsid`
  int32_t sales_index = 0;           // into its `sales_list`
  FIELDS(avatar_shop_lineupid, sales_index);
};

struct AvatarShopBuyReceiveData {
  Ptr<UserInfo> user = makePtr<UserInfo>();
  std::vector<Ptr<ItemInfo>> items;
  std::vector<ResultRewardInfo> result_rewards;
  FIELDS(user, items, result_rewards);
};

}  // namespace proto
