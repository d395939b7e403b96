/*
 * Shows the trade shops with their exchanges and carries an exchange out. Shops and lineups are
 * fixed tables joined by shopid, while TradeShopState keeps how much a player has taken and which
 * shops they have looked at. An exchange finds its lineup, checks the number against the stock
 * left, takes the payment, grants the rewards and records the number taken. Its reply is then
 * built by the same functions as the shop screen, so stock and balances in it are already up to
 * date.
 */
#include "net/api/shop/trade_shop.h"

#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/rewards.h"

namespace sandbox {
namespace {

using namespace proto;

// The limit for one exchange when the stock sets no lower one.
constexpr int32_t kMostAtOnce = 999;
// The same item id that pays for event stories in the story handlers.
constexpr int32_t kMedal = 4001;
constexpr int32_t kDust = 3001;
// A card id, used both as a reward and as the pay_id of the card shop.
constexpr int32_t kRecruit = 10001001;

// One exchange. Its own pay_type, pay_id and price decide what is taken; those of the shop are not
// consulted. The price is for one exchange, and for cards it is the number of cards to give.
struct LineupRow {
  int32_t lineupid = 0;
  int32_t shopid = 0;
  std::string_view name;
  PAY_TYPE pay_type{};
  int32_t pay_id = 0;
  int32_t price = 0;
  int32_t stock = 0;  // 0: unlimited
  // Passed on to the shop screen by describe and read nowhere else here.
  bool is_old = false;
  RewardInfo reward;
  // The rest of a set, which comes with `reward`.
  std::vector<RewardInfo> set_rest = {};
};

// The payment named here only chooses which balance the shop displays, so it has to be kept in
// step with the lineups of the shop by hand.
struct ShopRow {
  int32_t shopid = 0;
  std::string_view name;
  std::string_view text;
  TRADE_SHOP_TYPE type{};
  TRADE_SHOP_TAB_TYPE tab{};
  PAY_TYPE pay_type{};
  int32_t pay_id = 0;
};

constexpr ShopRow kShops[] = {
    {1, "Dust Trader", "Trade the dust of dismantled cards for supplies.", TRADE_SHOP_TYPE::ITEM,
     TRADE_SHOP_TAB_TYPE::NORMAL, PAY_TYPE::ITEM, kDust},
    {2, "Crystal Counter", "Paid crystals buy rare tickets here.", TRADE_SHOP_TYPE::SECURE_COIN,
     TRADE_SHOP_TAB_TYPE::NORMAL, PAY_TYPE::SECURE_COIN, 1},
    {3, "Recruiting Post", "Give spare cards to welcome a new companion.", TRADE_SHOP_TYPE::CARD,
     TRADE_SHOP_TAB_TYPE::NORMAL, PAY_TYPE::CARD, kRecruit},
    {4, "Festival Stall", "Festival Medals buy prizes while the festival lasts.",
     TRADE_SHOP_TYPE::ITEM, TRADE_SHOP_TAB_TYPE::EVENT, PAY_TYPE::ITEM, kMedal},
};

// The table is built on the first call and kept, so iterators and references into it stay valid
// through a whole request. Within a shop, lineups are shown in this order.
const std::vector<LineupRow>& lineupRows() {
  static const std::vector<LineupRow> rows = {
      {101, 1, "Trail Tonic", PAY_TYPE::ITEM, kDust, 5, 0, false, {REWARD_TYPE::ITEM, 1, 1001}},
      {102,
       1,
       "Summoning Ticket",
       PAY_TYPE::ITEM,
       kDust,
       20,
       3,
       false,
       {REWARD_TYPE::ITEM, 1, 2000}},
      {103, 1, "Battle Cordial", PAY_TYPE::ITEM, kDust, 5, 0, true, {REWARD_TYPE::ITEM, 1, 1011}},
      {104,
       1,
       "Wayfarer's Bundle",
       PAY_TYPE::ITEM,
       kDust,
       40,
       1,
       false,
       {REWARD_TYPE::ITEM, 1, 1001},
       {{REWARD_TYPE::GOLD, 2'000},
        {REWARD_TYPE::ITEM, 2, 1013},
        {REWARD_TYPE::CARD, 1, kRecruit}}},
      {201,
       2,
       "Starlit Ticket",
       PAY_TYPE::SECURE_COIN,
       1,
       50,
       5,
       false,
       {REWARD_TYPE::ITEM, 1, 2001}},
      {301, 3, "Orsel", PAY_TYPE::CARD, kRecruit, 3, 0, false, {REWARD_TYPE::CARD, 1, kRecruit}},
      {401,
       4,
       "Traveller's Chest",
       PAY_TYPE::ITEM,
       kMedal,
       30,
       0,
       false,
       {REWARD_TYPE::ITEM, 1, 2101}},
  };
  return rows;
}

// How many of each limited lineup the player has taken.
struct TradeShopState {
  struct Taken {
    int32_t lineupid = 0;
    int32_t num = 0;
    FIELDS(lineupid, num);
  };
  // Buying adds an entry for unlimited lineups too, but the number is compared with something only
  // where stock is above 0. Nothing in this file lowers it again.
  std::vector<Taken> taken;
  // Shop ids that tradeShopLineupShow has recorded; shops not in it are shown as new.
  std::vector<int32_t> seen_shops;
  FIELDS(taken, seen_shops);
};

// Adds an entry of 0 when the lineup has none, so merely showing a limited lineup can write to the
// state. The result refers into the vector and should be used at once, as a later call may add an
// entry and move it.
int32_t& takenOf(Call& call, int32_t lineupid) {
  auto& taken = call.state<TradeShopState>().taken;
  const auto found = std::ranges::find(taken, lineupid, &TradeShopState::Taken::lineupid);
  return (found != taken.end() ? *found : taken.emplace_back(TradeShopState::Taken{lineupid})).num;
}

// The id matters for items only; for cards all those in the collection are counted. With 30 paid
// and 40 free crystals, SECURE_COIN gives 30 and COIN gives 70.
int32_t heldOf(Call& call, PAY_TYPE type, int32_t id) {
  switch (type) {
    case PAY_TYPE::ITEM: return itemCount(call, id);
    case PAY_TYPE::SECURE_COIN: return call.user()->coin;
    case PAY_TYPE::COIN: return call.user()->coin + call.user()->coin_free;
    case PAY_TYPE::CARD: return static_cast<int32_t>(call.state<Collection>().cards.size());
    default: return 0;
  }
}

TradeShopLineupInfo2 describe(Call& call, const LineupRow& row) {
  TradeShopLineupInfo2 info{
      .lineupid = row.lineupid,
      .lineup_name = std::string(row.name),
      .stock_num = row.stock,
      .is_lineup_old = static_cast<int8_t>(row.is_old),
      .is_new = 1,
      .prices = {{.type = toInt(row.pay_type), .id = row.pay_id, .num = row.price}},
      .reward = {row.reward}};
  // The rest of a set follows the main reward, in the same order in which tradeShopBuy2 grants
  // them.
  info.reward.insert(info.reward.end(), row.set_rest.begin(), row.set_rest.end());
  // Lineup 102 has a stock of 3, so after 2 exchanges 1 remains. The lower bound of 0 matters if
  // the stock in the table is ever set below what a player has already taken. Unlimited lineups
  // keep the field's default.
  if (row.stock > 0) info.stock_remain_num = std::max(row.stock - takenOf(call, row.lineupid), 0);
  if (row.pay_type == PAY_TYPE::CARD)
    info.prices.front().point_card_condition = {{toInt(RARITYPLUS::NONE)}};
  return info;
}

// Built anew for each reply, so it reflects payments and exchanges made earlier in the same
// request.
std::vector<TradeShopInfo2> shops(Call& call) {
  std::vector<TradeShopInfo2> shops;
  const auto& seen = call.state<TradeShopState>().seen_shops;
  for (const ShopRow& row : kShops) {
    TradeShopInfo2& shop = shops.emplace_back(
        TradeShopInfo2{.trade_shopid = row.shopid,
                       .name = std::string(row.name),
                       .text = std::string(row.text),
                       .shop_type = toInt(row.type),
                       .tab_type = toInt(row.tab),
                       .is_new = std::ranges::count(seen, row.shopid) ? 0 : 1,
                       .owns = {{.type = toInt(row.pay_type),
                                 .id = row.pay_id,
                                 .num = heldOf(call, row.pay_type, row.pay_id)}}});
    for (const LineupRow& lineup : lineupRows()) {
      if (lineup.shopid == row.shopid) shop.lineups.push_back(describe(call, lineup));
    }
  }
  return shops;
}

void tradeShopShow2(Call& call, const TradeShopShow2SendData&, TradeShopShow2ReceiveData& reply) {
  reply.shops = shops(call);
}

// Has no reply of its own; its effect is that the shop is no longer marked as new the next time
// the shops are listed.
void tradeShopLineupShow(Call& call, const TradeShopLineupShowSendData& request) {
  auto& seen = call.state<TradeShopState>().seen_shops;
  if (!std::ranges::count(seen, request.trade_shopid)) seen.push_back(request.trade_shopid);
}

// Takes exactly `needed` different, unlocked cards out of the collection. For a price of 3, the
// ids 7, 9 and 12 will do, while 7, 7 and 9 are refused as a repeat.
void giveCards(Call& call, const std::vector<int64_t>& uniqids, int32_t needed) {
  auto& cards = call.state<Collection>().cards;
  std::vector<int64_t> given = uniqids;
  // Sorting puts equal ids side by side, which is what adjacent_find needs to notice a repeat.
  std::ranges::sort(given);
  require(std::ranges::adjacent_find(given) == given.end() && std::ssize(given) == needed,
          SV_ERR::GENERIC, "Choose the cards to give.");
  for (const int64_t uniqid : given) {
    // Looked up afresh for each id, because erasing a card makes iterators at or behind it
    // invalid.
    const auto found =
        std::ranges::find_if(cards, [&](auto& card) { return card->uniqid == uniqid; });
    require(found != cards.end() && (*found)->is_lock == 0, SV_ERR::GENERIC,
            "That card cannot be given.");
    cards.erase(found);
  }
}

void tradeShopBuy2(Call& call, const TradeShopBuy2SendData& request,
                   TradeShopBuy2ReceiveData& reply) {
  const auto& rows = lineupRows();
  const auto row = std::ranges::find(rows, request.lineupid, &LineupRow::lineupid);
  require(row != rows.end(), SV_ERR::TRADE_SHOP_NOT_APPEAR, "That exchange is no longer offered.");
  // A card exchange is made once per request whatever number was sent, since the list of cards
  // covers a single price.
  const int32_t count = row->pay_type == PAY_TYPE::CARD ? 1 : request.num;
  int32_t most = kMostAtOnce;
  // When the stock is used up this gives 0 or less, and the check below then refuses every number.
  if (row->stock > 0) most = std::min(most, row->stock - takenOf(call, row->lineupid));
  require(count >= 1 && count <= most, SV_ERR::TRADE_SHOP_LINEUP_BUY_LIMIT_OVER,
          "You cannot exchange that many.");
  // Widened before multiplying, so that a large price times a large count cannot overflow.
  const int64_t total = int64_t{row->price} * count;
  switch (row->pay_type) {
    case PAY_TYPE::ITEM:
      require(total <= itemCount(call, row->pay_id), SV_ERR::ITEM_NOTENOUGH,
              "You do not have enough for this exchange.");
      spendItem(call, row->pay_id, total);
      break;
    case PAY_TYPE::SECURE_COIN:
      require(total <= call.user()->coin, SV_ERR::USER_NOTENOUGH_COIN,
              "You do not have enough paid crystals.");
      // The cast loses nothing, as total has just been shown to be no more than the coins held.
      // Free crystals are neither counted nor used.
      call.user()->coin -= static_cast<int32_t>(total);
      break;
    case PAY_TYPE::CARD: giveCards(call, request.uniqids, row->price); break;
    default: throw Refusal(SV_ERR::GENERIC, "That cannot be exchanged.");
  }
  std::vector<RewardInfo> rewards = {row->reward};
  rewards.insert(rewards.end(), row->set_rest.begin(), row->set_rest.end());
  // Each reward is copied because its number is multiplied: three of lineup 401 cost 90 medals and
  // bring 3 of item 2101, while the table keeps its 1. Room is checked before each grant and not
  // once for all, as the rewards granted before may have used some.
  for (RewardInfo reward : rewards) {
    reward.num *= count;
    requireRoomFor(call, reward);
    grantReward(call, reward);
  }
  // Has to come before the shops are built for the reply, or they would show the stock from before
  // this exchange.
  takenOf(call, row->lineupid) += count;
  reply.buy_lineup_name = std::string(row->name);
  reply.shops = shops(call);
  reply.user = call.user();
  // Counted after the exchange, which may have removed cards as payment and added others as
  // rewards.
  reply.user->card_num = static_cast<int32_t>(call.state<Collection>().cards.size());
  for (const auto& deck : call.state<Collection>().decks) reply.decks.push_back(deck);
}

const Handlers kHandlers(tradeShopShow2, tradeShopLineupShow, tradeShopBuy2);

}  // namespace
}  // namespace sandbox
