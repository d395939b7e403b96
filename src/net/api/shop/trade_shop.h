#pragma once

#include "engine/prelude.h"
#include "net/api/records/card.h"
#include "net/api/records/item.h"
#include "net/api/records/offer.h"
#include "net/api/records/reward.h"
#include "net/api/records/user.h"
#include "shared/masterdata/game_enums.h"

NAMED_ENUM(TRADE_SHOP_TYPE, int32_t, CARD, ITEM, SECURE_COIN, MULTI);

NAMED_ENUM(TRADE_SHOP_TAB_TYPE, int32_t, NORMAL, EVENT);

namespace proto {

// Cards of this tier may be given as payment.
struct TradeShopPointCardConditionInfo {
  int32_t rarity_plus = 0;  // a RARITYPLUS value
  FIELDS(rarity_plus);
};

// A price, or the player's holding of the same `type` and `id`.
struct TradeShopPointInfo {
  int32_t type = 0;  // a PAY_TYPE value
  int32_t id = 0;
  int32_t num = 0;
  std::vector<TradeShopPointCardConditionInfo> point_card_condition;
  FIELDS(type, id, num, point_card_condition);
};

struct TradeShopLineupInfo2 {
  int32_t lineupid = 0;
  std::string lineup_name;
  int32_t stock_num = 0;  // above 0: the stock is limited
  int32_t stock_remain_num = 0;
  int8_t is_lineup_new = 0;
  int8_t is_lineup_old = 0;
  int8_t is_new = 0;  // 0: the player has the reward already
  int32_t pictid = 0;
  std::vector<TradeShopPointInfo> prices;
  std::vector<RewardInfo> reward;
  FIELDS(lineupid, lineup_name, stock_num, stock_remain_num, is_lineup_new, is_lineup_old, is_new,
         pictid, prices, reward);
};

struct TradeShopInfo2 {
  int32_t trade_shopid = 0;
  std::string name;
  std::string text;
  int32_t shop_type = 0;  // a TRADE_SHOP_TYPE value
  int32_t tab_type = 0;   // a TRADE_SHOP_TAB_TYPE value
  int32_t end_time = 0;   // above 0: when it closes
  int32_t is_new = 0;
  int32_t pictid = 0;
  std::vector<TradeShopLineupInfo2> lineups;
  std::vector<TradeShopPointInfo> owns;
  FIELDS(trade_shopid, name, text, shop_type, tab_type, end_time, is_new, pictid, lineups, owns);
};

struct TradeShopShow2SendData {
  FIELDS();
};

struct TradeShopShow2ReceiveData {
  std::vector<TradeShopInfo2> shops;
  FIELDS(shops);
};

// Tells the server that a new shop has been seen.
struct TradeShopLineupShowSendData {
  int32_t trade_shopid = 0;
  FIELDS(trade_shopid);
};

struct TradeShopBuy2SendData {
  int32_t lineupid = 0;
  std::vector<int64_t> uniqids;  // the cards given up
  int32_t num = 0;
  FIELDS(lineupid, uniqids, num);
};

struct TradeShopBuy2ReceiveData {
  std::string buy_lineup_name;
  std::vector<TradeShopInfo2> shops;
  std::vector<Ptr<DeckInfo>> decks;
  Ptr<UserInfo> user = makePtr<UserInfo>();
  FIELDS(buy_lineup_name, shops, decks, user);
};

// The first form of these requests, with one price a shop. No screen sends them.

struct TradeShopLineupInfo {
  int32_t lineupid = 0;
  std::string lineup_name;
  int32_t price = 0;
  int32_t stock_num = 0;
  int32_t stock_remain_num = 0;
  int8_t is_lineup_new = 0;
  int8_t is_lineup_old = 0;
  int8_t is_new = 0;
  int32_t pictid = 0;
  std::vector<RewardInfo> reward;
  FIELDS(lineupid, lineup_name, price, stock_num, stock_remain_num, is_lineup_new, is_lineup_old,
         is_new, pictid, reward);
};

struct TradeShopInfo {
  int32_t trade_shopid = 0;
  std::string name;
  std::string text;
  int32_t shop_type = 0;
  int32_t point_typeid = 0;
  int32_t point_num = 0;
  std::vector<TradeShopPointCardConditionInfo> point_card_condition;
  int32_t end_time = 0;
  int32_t is_new = 0;
  int32_t pictid = 0;
  std::vector<TradeShopLineupInfo> lineups;
  FIELDS(trade_shopid, name, text, shop_type, point_typeid, point_num, point_card_condition,
         end_time, is_new, pictid, lineups);
};

struct TradeShopShowSendData {
  FIELDS();
};

struct TradeShopShowReceiveData {
  std::vector<TradeShopInfo> shops;
  FIELDS(shops);
};

struct TradeShopBuySendData {
  int32_t lineupid = 0;
  std::vector<int64_t> uniqids;
  FIELDS(lineupid, uniqids);
};

struct TradeShopBuyReceiveData {
  std::vector<Ptr<ItemInfo>> use_item;
  std::string buy_lineup_name;
  std::vector<TradeShopInfo> shops;
  std::vector<Ptr<DeckInfo>> decks;
  Ptr<UserInfo> user = makePtr<UserInfo>();
  FIELDS(use_item, buy_lineup_name, shops, decks, user);
};

}  // namespace proto
