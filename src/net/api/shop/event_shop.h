/*
 * Describes the messages that list an event's shop and buy from it. A show request names one event
 * and is answered with shops, whose lineups hold the ids that a buy request sends back. The buy
 * reply carries shops of the same type, so code that reads a listing can read them too.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/records/item.h"

namespace proto {

struct EventShopLineupInfo {
  int32_t event_shop_lineupid = 0;
  std::string lineup_name;
  std::string image_url;
  int32_t price = 0;
  int32_t stock_num = 0;
  // Test the sign before comparing it with an amount: -1 is an unlimited stock, while 0 is a
  // limited one with nothing left.
  int32_t stock_remain_num = 0;  // negative: no limit
  int8_t stock_type = 0;
  int8_t is_feature = 0;
  FIELDS(event_shop_lineupid, lineup_name, image_url, price, stock_num, stock_remain_num,
         stock_type, is_feature);
};

struct EventShopInfo {
  int32_t eventid = 0;
  int32_t point_itemid = 0;
  int32_t point_item_num = 0;
  std::vector<EventShopLineupInfo> lineups;
  FIELDS(eventid, point_itemid, point_item_num, lineups);
};

struct EventShopShowSendData {
  int32_t eventid = 0;
  FIELDS(eventid);
};

struct EventShopShowReceiveData {
  std::vector<EventShopInfo> shops;
  FIELDS(shops);
};

struct EventShopBuySendData {
  int32_t event_shop_lineupid = 0;
  FIELDS(event_shop_lineupid);
};

struct EventShopBuyReceiveData {
  // A purchase has to pass two checks, the envelope's and this one: a reply that arrives as a
  // success can still hold -1 here.
  int32_t res_code = 0;  // negative: refused, whatever the envelope says
  std::string res_str;
  Ptr<ItemInfo> use_item = makePtr<ItemInfo>();
  std::string buy_lineup_name;
  int32_t buy_price = 0;
  std::vector<EventShopInfo> shops;
  FIELDS(res_code, res_str, use_item, buy_lineup_name, buy_price, shops);
};

}  // namespace proto
