/*
 * Describes the messages that list the web exchange shops, report a shop by its id and buy from a
 * lineup. The shops in the listing hold lineups, whose `lineupid` a buy request sends with the ids
 * of the things given up. The buy reply carries shops of the same type as the listing, along with
 * decks and the user. The card condition comes from the ordinary trade shop's messages, so a
 * change to it there reaches the price record here.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/records/card.h"
#include "net/api/records/item.h"
#include "net/api/records/reward.h"
#include "net/api/records/user.h"
#include "net/api/shop/trade_shop.h"

// The exchange shop of the web pages. No screen sends these requests.

namespace proto {

// Holds no price, unlike `TradeShopLineupInfo`, and names its picture with a string where that one
// has the number `pictid`.
struct WebTradeShopLineupInfo {
  int32_t lineupid = 0;
  std::string lineup_name;
  int32_t stock_num = 0;
  int32_t stock_remain_num = 0;
  int8_t is_lineup_new = 0;
  int8_t is_lineup_old = 0;
  int8_t is_new = 0;
  std::string image_url;
  std::vector<RewardInfo> reward;
  FIELDS(lineupid, lineup_name, stock_num, stock_remain_num, is_lineup_new, is_lineup_old, is_new,
         image_url, reward);
};

struct WebTradeShopInfo {
  int32_t trade_shopid = 0;
  std::string name;
  std::string text;
  int32_t end_time = 0;
  int32_t is_new = 0;
  // Differs in type from the `image_url` of a lineup, which is a string, so the two can't be
  // handled by the same code.
  int32_t image_url = 0;  // a number, despite its name
  std::vector<WebTradeShopLineupInfo> lineups;
  FIELDS(trade_shopid, name, text, end_time, is_new, image_url, lineups);
};

// A price of a lineup. No request or reply carries it.
struct WebTradeShopPrice {
  int32_t price_type = 0;
  int32_t point_typeid = 0;
  int32_t val = 0;
  std::vector<TradeShopPointCardConditionInfo> point_card_condition;
  FIELDS(price_type, point_typeid, val, point_card_condition);
};

struct WebTradeShowSendData {
  FIELDS();
};

struct WebTradeShowReceiveData {
  std::vector<WebTradeShopInfo> shops;
  FIELDS(shops);
};

struct WebTradeShopLineupShowSendData {
  int32_t trade_shopid = 0;
  FIELDS(trade_shopid);
};

struct WebTradeShopBuySendData {
  int32_t lineupid = 0;
  std::vector<int64_t> uniqids;
  FIELDS(lineupid, uniqids);
};

struct WebTradeShopBuyReceiveData {
  std::vector<Ptr<ItemInfo>> use_item;
  std::string buy_lineup_name;
  std::vector<WebTradeShopInfo> shops;
  std::vector<Ptr<DeckInfo>> decks;
  Ptr<UserInfo> user = makePtr<UserInfo>();
  FIELDS(use_item, buy_lineup_name, shops, decks, user);
};

}  // namespace proto
