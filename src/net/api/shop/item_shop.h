#pragma once

#include "engine/prelude.h"
#include "net/api/by_name.h"
#include "net/api/records/item.h"
#include "net/api/records/offer.h"
#include "net/api/records/user.h"

NAMED_ENUM(ITEM_SHOP_TAB_TYPE, int32_t, ITEM, BOSS_KEY, STAMP, PRESENT, EXTEND,
           sizeof_ITEM_SHOP_TAB_TYPE);
// How an entry's stock is counted: not at all, by the day or over the sales period.
NAMED_ENUM(ITEM_SHOP_STOCK_TYPE, int8_t, NONE, DAILY, TERM, sizeof_ITEM_SHOP_STOCK_TYPE);

namespace proto {

struct ItemShopTabInfo {
  ITEM_SHOP_TAB_TYPE tab_type{};
  std::vector<ItemShopLineupInfo> lineup;
  FIELDS(tab_type, lineup);
  BY_NAME(tab_type);
};

struct ItemShopShowSendData {
  FIELDS();
};

struct ItemShopShowReceiveData {
  // One for each `ITEM_SHOP_TAB_TYPE`, in order; absent: the tabs stay as they were.
  std::optional<std::vector<ItemShopTabInfo>> tabs;
  Ptr<UserInfo> user = makePtr<UserInfo>();
  FIELDS(tabs, user);
};

struct ItemShopBuySendData {
  int32_t item_shop_lineupid = 0;
  int32_t buy_num = 0;
  int32_t popupid = 0;  // of the pop-up that made the offer, if one did
  FIELDS(item_shop_lineupid, buy_num, popupid);
};

// Its items are the holdings after the purchase.
struct ItemShopBuyReceiveData {
  std::vector<Ptr<ItemInfo>> items;
  std::vector<int32_t> new_stampids;
  std::vector<Ptr<ItemInfo>> pay_item;
  int8_t is_item_in_present_box = 0;
  Ptr<UserInfo> user = makePtr<UserInfo>();
  std::optional<std::vector<ItemShopTabInfo>> tabs;
  FIELDS(items, new_stampids, pay_item, is_item_in_present_box, user, tabs);
};

}  // namespace proto
