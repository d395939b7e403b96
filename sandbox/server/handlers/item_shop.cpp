/*
 * Sells the entries of the item shop table and reports what the player can still buy. `lineups`
 * builds the tabs from `describe`, which draws on `remainingStock`, `saleEnd` and `buyNumMax`;
 * `itemShopBuy` tests a request against the same figures, takes the price, delivers the contents
 * and counts the purchase. `ItemShopPurchases` is the shared record of past purchases, reached
 * through `boughtOf`. The reply's tabs are built after the counting, so that they show the stock
 * that is left.
 */
#include "net/api/shop/item_shop.h"

#include "sandbox/server/handlers/login_bonus.h"
#include "sandbox/server/handlers/popups.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/masterdata/data_container.h"
#include "shared/masterdata/item_table.h"

namespace sandbox {
namespace {

using namespace proto;

constexpr int32_t kMostAtOnce = 99;

// One entry of the item shop's lineup, as the table describes it.
struct LineupRow {
  // A content whose `num` is 0 or less is an unused place in the array and is skipped wherever
  // contents are read.
  struct Content {
    ITEM_SHOP_BUY_TYPE type{};
    int32_t id = 0;
    int32_t num = 0;
    FIELDS(type, id, num);
  };

  int32_t id = 0;
  ITEM_SHOP_TAB_TYPE tab{};
  std::string name;
  int32_t pictid = 0;
  PAY_TYPE pay_type{};
  int32_t pay_typeid = 0;
  int32_t price = 0;
  ITEM_SHOP_STOCK_TYPE stock_type{};
  int32_t stock_num = 0;
  // 0: always on sale; else the sale ends at the midnight that many days ahead.
  int32_t days = 0;
  std::string note;
  std::array<Content, 3> contents{};
  FIELDS(id, tab, name, pictid, pay_type, pay_typeid, price, stock_type, stock_num, days, note,
         contents);
};

class ItemShopLineups : public DataContainerBase<ItemShopLineups, int32_t, LineupRow> {
 public:
  ItemShopLineups() { addFile("Container/shop/item_shop_lineup.csv"); }
};

// What the player has bought of each entry: in all, and on the day of the last purchase.
struct ItemShopPurchases {
  struct Bought {
    int32_t lineupid = 0;
    int32_t total = 0;
    int32_t day = 0;
    int32_t on_day = 0;
    FIELDS(lineupid, total, day, on_day);
  };
  std::vector<Bought> bought;
  FIELDS(bought);
};

// Whole days since the Unix epoch, so the number changes at midnight, universal time.
int32_t today(const Call& call) { return call.now / kDaySeconds; }

// Adds an empty record on the first look at an entry. That can move the others in the vector, so a
// returned reference must not be kept across a call for another entry.
ItemShopPurchases::Bought& boughtOf(Call& call, int32_t lineupid) {
  auto& bought = call.state<ItemShopPurchases>().bought;
  const auto found = std::ranges::find(bought, lineupid, &ItemShopPurchases::Bought::lineupid);
  return found != bought.end() ? *found : bought.emplace_back(ItemShopPurchases::Bought{lineupid});
}

int32_t remainingStock(Call& call, const LineupRow& row) {
  const auto& bought = boughtOf(call, row.id);
  switch (row.stock_type) {
    case ITEM_SHOP_STOCK_TYPE::DAILY:
      // With a stock of 5 and 2 bought today, 3 remain; once the day changes, the stored `on_day`
      // is ignored and 5 remain.
      return row.stock_num - (bought.day == today(call) ? bought.on_day : 0);
    case ITEM_SHOP_STOCK_TYPE::TERM: return row.stock_num - bought.total;
    // Entries without a stock come here, so `buyNumMax` has to test for NONE before it uses this
    // figure.
    default: return 0;
  }
}

int32_t saleEnd(const Call& call, const LineupRow& row) {
  // Counted from the day of the call: with `days` at 3 on day 100, the end is the start of day
  // 103. -1 stands for no end.
  return row.days > 0 ? (today(call) + row.days) * kDaySeconds : -1;
}

// How many one item of the kind may still be held, over what is held.
int32_t roomForItem(Call& call, int32_t itemid) {
  const auto item = call.table<ItemDataContainer>().find(itemid);
  if (!item || item->num_max <= 0) return kMostAtOnce;
  return std::max(0, item->num_max - itemCount(call, itemid));
}

// The most that may be bought now: by the stock, by what the goods leave room for, and by the
// extensions that are left.
int32_t buyNumMax(Call& call, const LineupRow& row) {
  int32_t most = kMostAtOnce;
  if (row.stock_type != ITEM_SHOP_STOCK_TYPE::NONE)
    most = std::min(most, remainingStock(call, row));
  const UserInfo& user = *call.user();
  for (const LineupRow::Content& content : row.contents) {
    if (content.num <= 0) continue;
    int32_t room = kMostAtOnce;
    if (content.type == ITEM_SHOP_BUY_TYPE::ITEM) room = roomForItem(call, content.id);
    if (content.type == ITEM_SHOP_BUY_TYPE::STAMP)
      room = std::ranges::count(call.state<Belongings>().stampids, content.id) ? 0 : 1;
    // The room is what the extensions still allow, not the free places in the box.
    if (content.type == ITEM_SHOP_BUY_TYPE::CARD_MAX_EXTEND)
      room = user.card_extend_limit - user.card_max_extend;
    if (content.type == ITEM_SHOP_BUY_TYPE::CARD_CONTAINER_MAX_EXTEND)
      room = user.card_container_extend_limit - user.card_container_max_extend;
    // Whole sets only: with room for 7 and 3 in a set, 2 sets fit. Goods without a limit of their
    // own count as room for 99, so a set of 10 can be bought 9 times at once.
    most = std::min(most, room / content.num);
  }
  // Stock or room can come out below zero, for example when the table's stock is less than the
  // total already bought.
  return std::max(most, 0);
}

ItemShopLineupInfo describe(Call& call, const LineupRow& row) {
  ItemShopLineupInfo info{.item_shop_lineupid = row.id,
                          .pictid = row.pictid,
                          .lineup_name = row.name,
                          .pay_type = row.pay_type,
                          .pay_typeid = row.pay_typeid,
                          .price = row.price,
                          .stock_num = row.stock_num,
                          .stock_remain_num = std::max(remainingStock(call, row), 0),
                          .stock_type = static_cast<int8_t>(row.stock_type),
                          .appear_end = saleEnd(call, row),
                          .note = row.note,
                          .buy_num_max = buyNumMax(call, row)};
  for (const LineupRow::Content& content : row.contents) {
    if (content.num <= 0) continue;
    info.interiors.push_back(
        {.buy_type = content.type,
         .buy_typeid = content.id,
         .num = content.num,
         .own_num = content.type == ITEM_SHOP_BUY_TYPE::ITEM ? itemCount(call, content.id) : 0});
  }
  return info;
}

std::vector<ItemShopTabInfo> lineups(Call& call) {
  std::vector<ItemShopTabInfo> tabs;
  // Tabs are made in the order of the enum values, since `tabs.at` below uses the value as an
  // index. A tab without entries is still sent, empty.
  for (int32_t tab = 0; tab < toInt(ITEM_SHOP_TAB_TYPE::sizeof_ITEM_SHOP_TAB_TYPE); ++tab)
    tabs.push_back({.tab_type = static_cast<ITEM_SHOP_TAB_TYPE>(tab)});
  for (const auto& [id, row] : call.table<ItemShopLineups>().datacontainer())
    tabs.at(toInt(row->tab)).lineup.push_back(describe(call, *row));
  return tabs;
}

void deliver(Call& call, const LineupRow::Content& content, int32_t count,
             ItemShopBuyReceiveData& reply) {
  UserInfo& user = *call.user();
  // `buyNumMax` has allowed at most room / num sets, so the amount stays within the room.
  const int32_t amount = content.num * count;
  switch (content.type) {
    case ITEM_SHOP_BUY_TYPE::ITEM: {
      grantReward(call, {REWARD_TYPE::ITEM, amount, content.id});
      const auto& items = call.state<Belongings>().items;
      const auto held =
          std::ranges::find(items, content.id, [](auto& item) { return item->itemid; });
      if (held != items.end()) reply.items.push_back(*held);
      break;
    }
    case ITEM_SHOP_BUY_TYPE::STAMP:
      grantReward(call, {REWARD_TYPE::STAMP, 1, content.id});
      reply.new_stampids.push_back(content.id);
      break;
    case ITEM_SHOP_BUY_TYPE::CARD_MAX_EXTEND:
      // Both rise together: the first is the capacity, the second is what `buyNumMax` sets against
      // the limit.
      user.card_max += amount;
      user.card_max_extend += amount;
      break;
    case ITEM_SHOP_BUY_TYPE::CARD_CONTAINER_MAX_EXTEND:
      user.card_container_max += amount;
      user.card_container_max_extend += amount;
      break;
    default: break;
  }
}

void itemShopShow(Call& call, const ItemShopShowSendData&, ItemShopShowReceiveData& reply) {
  reply.tabs = lineups(call);
  reply.user = call.user();
}

void itemShopBuy(Call& call, const ItemShopBuySendData& request, ItemShopBuyReceiveData& reply) {
  const auto row = call.table<ItemShopLineups>().find(request.item_shop_lineupid);
  // `saleEnd` gives -1 for an entry with no end, which would read as long over, so 0 days is let
  // through first.
  require(row && (row->days == 0 || saleEnd(call, *row) > call.now),
          SV_ERR::ITEM_SHOP_LINEUP_NOT_APPEAR, "That is no longer on sale.");
  require(request.buy_num >= 1 && request.buy_num <= buyNumMax(call, *row),
          row->stock_type == ITEM_SHOP_STOCK_TYPE::TERM
              ? SV_ERR::ITEM_SHOP_LINEUP_BUY_LIMIT_OVER_FOR_TERM
              : SV_ERR::ITEM_SHOP_LINEUP_BUY_LIMIT_OVER_FOR_DAY,
          "You cannot buy that many.");
  payPrice(call, row->pay_type, row->pay_typeid, int64_t{row->price} * request.buy_num,
           reply.pay_item);
  for (const LineupRow::Content& content : row->contents) {
    if (content.num > 0) deliver(call, content, request.buy_num, reply);
  }
  // Looked up after `deliver` and not used after `lineups`, which may add records and move this
  // one.
  auto& bought = boughtOf(call, row->id);
  // A purchase on a new day restarts the day's count and keeps the total: from a total of 5 with 2
  // bought yesterday, buying 3 gives a total of 8 and 3 for today.
  if (bought.day != today(call)) bought = {row->id, bought.total, today(call), 0};
  bought.total += request.buy_num;
  bought.on_day += request.buy_num;
  reply.user = call.user();
  reply.tabs = lineups(call);
  popupUsed(call, request.popupid);
}

const Handlers kHandlers(itemShopShow, itemShopBuy);

}  // namespace

// One whose sale has ended is no longer offered.
std::optional<ItemShopLineupInfo> offeredLineup(Call& call, int32_t item_shop_lineupid) {
  const auto row = call.table<ItemShopLineups>().find(item_shop_lineupid);
  // The same test as in `itemShopBuy`, turned round; an unknown id also gives nothing.
  if (!row || (row->days != 0 && saleEnd(call, *row) <= call.now)) return std::nullopt;
  return describe(call, *row);
}

}  // namespace sandbox
