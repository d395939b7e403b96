// The requests that web pages make through the game.

#include "net/api/core/web.h"
#include "net/api/shop/event_shop.h"
#include "net/api/shop/web_events.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/masterdata/data_container.h"
#include "shared/masterdata/item_table.h"

namespace sandbox {
namespace {

using namespace proto;

constexpr int32_t kEventId = 1;
constexpr int32_t kMedalItem = 4001;
constexpr int32_t kInviteCrystals = 30;
constexpr int32_t kInviteMedals = 100;
constexpr int32_t kSecondsPerDay = 24 * 60 * 60;
constexpr int32_t kCollaborationId = 1;

// The numbers behind these names go to the page as stock_type, Unlimited being 0, Daily 1 and
// Event 2, so a new value belongs at the end.
enum class Stock : int8_t { Unlimited, Daily, Event };

struct Ware {
  int32_t id;
  std::string name;
  RewardInfo reward;
  int32_t price;
  Stock stock = Stock::Unlimited;
  // Trades allowed in a day or over the event. Ignored for Unlimited wares, which leave it at 0.
  int32_t limit = 0;
  bool is_feature = false;
};

// Trade counts are stored under these ids, so giving an old id to another ware would pass the old
// counts on to it. A row that ends after the price is Unlimited.
const Ware kWares[] = {
    {1, "10 Crystals", {REWARD_TYPE::COIN, 10}, 60, Stock::Event, 1, true},
    {2, "Trail Tonic", {REWARD_TYPE::ITEM, 1, 1001}, 20, Stock::Daily, 2},
    {3, "Battle Cordial", {REWARD_TYPE::ITEM, 1, 1011}, 20, Stock::Daily, 2},
    {4, "Summoning Ticket", {REWARD_TYPE::ITEM, 1, 2000}, 50, Stock::Event, 3},
    {5, "1000 Gold", {REWARD_TYPE::GOLD, 1000}, 5},
    {6, "200 Bond Points", {REWARD_TYPE::FP, 200}, 5},
};

struct Invitation {
  // Whose code this account has entered.
  int32_t inviter = 0;
  FIELDS(inviter);
};

struct EventShopTrades {
  // By ware. The daily ones count for `day` only.
  std::map<int32_t, int32_t> counts;
  int32_t day = 0;
  FIELDS(counts, day);
};

struct PagePlayer {
  std::string name;
  std::string inviteid;
  FIELDS(name, inviteid);
};

// All checks come before the first write, so a refused code changes nothing. Both rewards go to
// the account that enters the code; the inviter is only recorded.
void inviteCodeEnter(Call& call, const InviteCodeEnterSendData& request) {
  require(request.inviteid.size() == call.user()->inviteid.size(), SV_ERR::INVITECODE_DIFF_LENGTH,
          "An invite code has nine digits.");
  require(request.inviteid != call.user()->inviteid, SV_ERR::INVITECODE_INPUT_SELF,
          "That is your own code.");
  require(call.state<Invitation>().inviter == 0, SV_ERR::INVITECODE_ALREADY_INPUTED,
          "You have entered a code already.");
  const std::vector<int32_t> accounts = call.realm.store.accounts();
  // Codes are not looked up in a table: inviteIdOf derives one from each account id until one
  // matches, so the cost grows with the number of accounts.
  const auto inviter = std::ranges::find(accounts, request.inviteid, inviteIdOf);
  require(inviter != accounts.end(), SV_ERR::INVITECODE_NOT_FOUND, "Nobody has that code.");

  call.state<Invitation>().inviter = *inviter;
  grantReward(call, {REWARD_TYPE::COIN, kInviteCrystals});
  grantReward(call, {REWARD_TYPE::ITEM, kInviteMedals, kMedalItem});
}

// Gives a reference into the stored state, so a caller can raise the count in place. A ware not
// traded yet gets an entry of 0. Both showing and buying pass through here, which is why the daily
// reset needs no timer.
int32_t& timesTraded(Call& call, const Ware& ware) {
  EventShopTrades& trades = call.state<EventShopTrades>();
  const int32_t today = call.now / kSecondsPerDay;
  // Stores today and compares the day it replaces. With 2 tonics traded on day 100, the first call
  // on day 101 drops that count and gives 0 again, and later calls that day leave the counts
  // alone.
  if (std::exchange(trades.day, today) != today) {
    for (const Ware& each : kWares) {
      if (each.stock == Stock::Daily) trades.counts.erase(each.id);
    }
  }
  return trades.counts[ware.id];
}

// Unlimited gives -1, so callers must test for 0 and not for less than 1. A daily limit of 2 with
// 2 trades gives 0.
int32_t remaining(Call& call, const Ware& ware) {
  return ware.stock == Stock::Unlimited ? -1 : ware.limit - timesTraded(call, ware);
}

// The item pictures that the game draws gold, friend points and crystals with.
constexpr std::pair<REWARD_TYPE, int32_t> kCurrencyPictures[] = {
    {REWARD_TYPE::GOLD, 10030}, {REWARD_TYPE::FP, 10020}, {REWARD_TYPE::COIN, 10050}};

// Where the page finds the picture of an item or a currency; nothing for other rewards.
std::string pictureOf(Call& call, const RewardInfo& reward) {
  const auto urlOf = [&](int32_t picture) {
    // The number is padded to five digits: picture 42 becomes items/item10_00042.png.
    return call.realm.urlOf(fmt::format("items/item10_{:05d}.png", picture));
  };
  const auto currency =
      std::ranges::find(kCurrencyPictures, reward.type, &std::pair<REWARD_TYPE, int32_t>::first);
  if (currency != std::end(kCurrencyPictures)) return urlOf(currency->second);
  if (reward.type != REWARD_TYPE::ITEM) return "";
  const auto item = call.table<ItemDataContainer>().find(reward.reward_typeid);
  // An item missing from the table costs only its picture, not the whole page.
  return item ? urlOf(item->pict_id) : "";
}

EventShopInfo eventShop(Call& call) {
  EventShopInfo shop{kEventId, kMedalItem, itemCount(call, kMedalItem)};
  for (const Ware& ware : kWares) {
    shop.lineups.push_back({.event_shop_lineupid = ware.id,
                            .lineup_name = ware.name,
                            .image_url = pictureOf(call, ware.reward),
                            .price = ware.price,
                            .stock_num = ware.limit,
                            .stock_remain_num = remaining(call, ware),
                            .stock_type = static_cast<int8_t>(ware.stock),
                            .is_feature = ware.is_feature});
  }
  return shop;
}

void eventShopShow(Call& call, const EventShopShowSendData& request,
                   EventShopShowReceiveData& reply) {
  require(request.eventid == kEventId, SV_ERR::EVENT_NOT_APPEAR, "That event is not running.");
  reply.shops = {eventShop(call)};
}

void eventShopBuy(Call& call, const EventShopBuySendData& request, EventShopBuyReceiveData& reply) {
  const auto ware = std::ranges::find(kWares, request.event_shop_lineupid, &Ware::id);
  require(ware != std::end(kWares), SV_ERR::EVENT_NOT_APPEAR, "That is not for sale.");
  require(remaining(call, *ware) != 0,
          ware->stock == Stock::Daily ? SV_ERR::EVENT_SHOP_LINEUP_BUY_LIMIT_OVER_FOR_DAY
                                      : SV_ERR::EVENT_SHOP_LINEUP_BUY_LIMIT_OVER_FOR_TERM,
          "That is sold out.");
  // Comes before the medals are spent, so a refusal here leaves them with the player.
  requireRoomFor(call, ware->reward);

  reply.use_item = spendItem(call, kMedalItem, ware->price);
  grantReward(call, ware->reward);
  // Raised only after payment and reward, and before the shop is rebuilt below, so the page sees
  // the new remainder and medal count.
  ++timesTraded(call, *ware);
  reply.buy_lineup_name = ware->name;
  reply.buy_price = ware->price;
  reply.shops = {eventShop(call)};
}

void webRequest(Call& call, const WebRequestSendData& request, WebRequestReceiveData& reply) {
  require(request.str == "player", SV_ERR::GENERIC, "This server does not know that request.");
  reply.str = toJson(PagePlayer{call.user()->name, call.user()->inviteid});
}

// The partner's page, which the player's browser opens.
void tarveshOlmoCollaboPlay(Call& call, const TarveshOlmoCollaboPlaySendData& request,
                            TarveshOlmoCollaboPlayReceiveData& reply) {
  require(request.collaboration_id == kCollaborationId, SV_ERR::GENERIC, "No such collaboration.");
  reply.url = call.realm.urlOf("web/lantern_post.html");
}

// Naming a function here is what hands it to Handlers.
const Handlers kHandlers(inviteCodeEnter, eventShopShow, eventShopBuy, webRequest,
                         tarveshOlmoCollaboPlay);

}  // namespace
}  // namespace sandbox
