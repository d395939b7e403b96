/*
 * Shows, uses and exchanges the player's items and spends coins. Both an item and coins can fill
 * up points through `refill`; coins can also add room, by a row of `kExtensions`. `itemExchange`
 * and `gachaItemPlay` spend an item first and then pass rewards through `grantReward`, gathering
 * the new goods in a `Gains` for the reply. `itemGachas` turns held items into draws, both for the
 * item list and for the answer to a draw.
 */
#include "net/api/shop/items.h"

#include "net/api/gacha/draw.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/global/const.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/item_table.h"
#include "shared/secrets/secrets.h"

namespace sandbox {
namespace {

using namespace proto;

constexpr int32_t kMostDrawsAtOnce = 10;

// Each held item of the type GACHA is a draw of its own.
std::vector<GachaInfo> itemGachas(Call& call) {
  // The item is its own price: one of it pays for one card, and its id serves as the gacha, group
  // and payment id.
  std::vector<GachaInfo> gachas;
  for (const Ptr<ItemInfo>& item : call.state<Belongings>().items) {
    const auto row = call.table<ItemDataContainer>().find(item->itemid);
    if (!row || row->item_type != ITEM_TYPE::GACHA) continue;
    gachas.push_back({.gachaid = row->id,
                      .gacha_name = row->name,
                      .groupid = row->id,
                      .pay_type = PAY_TYPE::ITEM,
                      .pay_typeid = row->id,
                      .price = 1,
                      .card_num = 1,
                      .card_num_max = kMostDrawsAtOnce,
                      .end_time = -1});
  }
  return gachas;
}

void itemShow(Call& call, const ItemShowSendData& request, ItemShowReceiveData& reply) {
  for (const Ptr<ItemInfo>& item : call.state<Belongings>().items) {
    const auto row = call.table<ItemDataContainer>().find(item->itemid);
    // Type 0 asks for all types; an item without a row in the table is left out.
    if (row && (request.item_type == 0 || request.item_type == toInt(row->item_type)))
      reply.items.push_back(item);
  }
  reply.gachas = itemGachas(call);
}

// Refuses when the points are full, and otherwise adds without passing the maximum. A running
// countdown is kept, a stopped one starts at `interval`, and at the maximum it becomes 0. From 3
// of 10 with 40 seconds to go, a refill of 1 gives 4 and still 40 seconds; a refill of 10 gives 10
// and 0.
void refill(int32_t& points, int32_t max, int32_t& next_sec, int32_t interval, int32_t amount) {
  require(points < max, SV_ERR::ITEM_NOT_USED, "Your points are full already.");
  points = std::min(points + amount, max);
  next_sec = points == max ? 0 : next_sec > 0 ? next_sec : interval;
}

void itemUse(Call& call, const ItemUseSendData& request, ItemUseReceiveData& reply) {
  constexpr int32_t kFixedBp = 30;
  UserInfo& user = *call.user();
  const auto refillAp = [&](int32_t amount) {
    refill(user.ap, user.ap_max, user.ap_next_sec, user.ap_heal_sec, amount);
  };
  const auto refillBp = [&](int32_t amount) {
    refill(user.bp, user.bp_max, user.bp_next_sec, user.bp_heal_sec, amount);
  };
  const Ptr<ItemInfo> left = spendItem(call, request.itemid, 1);
  switch (requireRow<ItemDataContainer>(call, request.itemid)->item_role) {
    case ITEM_ROLE::AP_HEAL_FULL: refillAp(user.ap_max); break;
    case ITEM_ROLE::AP_HEAL_1: refillAp(1); break;
    case ITEM_ROLE::BP_HEAL_FULL: refillBp(user.bp_max); break;
    // Whole division: a maximum of 5 gives 2.
    case ITEM_ROLE::BP_HEAL_HALF: refillBp(user.bp_max / 2); break;
    case ITEM_ROLE::BP_HEAL_30: refillBp(kFixedBp); break;
    default: throw Refusal(SV_ERR::ITEM_NOT_USED, "That item cannot be used here.");
  }
  reply = {left, user.ap, user.ap_max, user.ap_next_sec, user.bp, user.bp_max, user.bp_next_sec};
}

// The last three fields point to members of `UserInfo`, so that one piece of code in `coinUse`
// serves each kind of room.
struct Extension {
  COIN_USE_TYPE type;
  int32_t price;
  int32_t amount;
  int32_t UserInfo::*capacity;
  // The places added so far, in the same unit as `limit`, not the number of purchases.
  int32_t UserInfo::*bought;
  int32_t UserInfo::*limit;
};

constexpr Extension kExtensions[] = {
    {COIN_USE_TYPE::CARD_MAX_EXTEND, Const::COIN_USE_CARD_MAX_EXTEND_COIN_NUM,
     Const::COIN_USE_CARD_MAX_EXTEND_NUM, &UserInfo::card_max, &UserInfo::card_max_extend,
     &UserInfo::card_extend_limit},
    {COIN_USE_TYPE::FRIEND_MAX_EXTEND, Const::COIN_USE_FRIEND_MAX_EXTEND_COIN_NUM,
     Const::COIN_USE_FRIEND_MAX_EXTEND_NUM, &UserInfo::friend_max, &UserInfo::friend_max_extend,
     &UserInfo::friend_extend_limit},
    {COIN_USE_TYPE::CARD_CONTAINER_MAX_EXTEND, Const::COIN_USE_CARD_CONTAINER_MAX_EXTEND_COIN_NUM,
     Const::COIN_USE_CARD_CONTAINER_MAX_EXTEND_NUM, &UserInfo::card_container_max,
     &UserInfo::card_container_max_extend, &UserInfo::card_container_extend_limit},
};

void spendCoins(UserInfo& user, int32_t price) {
  require(user.coin + user.coin_free >= price, SV_ERR::USER_NOTENOUGH_COIN,
          "You need more Crystals.");
  // Free coins go first. With 30 free and 100 others, a price of 50 leaves 0 free and 80 others.
  // The check above keeps `coin` from falling below zero.
  const int32_t free_part = std::min(user.coin_free, price);
  user.coin_free -= free_part;
  user.coin -= price - free_part;
}

// The two recoveries, and one step of room in the card box, the friend list or the card chest.
void coinUse(Call& call, const CoinUseSendData& request, CoinUseReceiveData& reply) {
  UserInfo& user = *call.user();
  // Filled before the branches, because an extension returns early.
  reply = {request.type, call.user()};
  const auto type = static_cast<COIN_USE_TYPE>(request.type);
  const auto extension = std::ranges::find(kExtensions, type, &Extension::type);
  if (extension != std::end(kExtensions)) {
    require(user.*extension->bought < user.*extension->limit, SV_ERR::GENERIC,
            "That cannot be extended any further.");
    spendCoins(user, extension->price);
    user.*extension->capacity += extension->amount;
    user.*extension->bought += extension->amount;
    return;
  }
  const bool is_ap = type == COIN_USE_TYPE::AP_HEAL_FULL;
  // Settled before a recovery costs any coins; a type that is neither extension nor recovery ends
  // here.
  require(is_ap || type == COIN_USE_TYPE::BP_HEAL_FULL, SV_ERR::GENERIC, "That is not for sale.");
  spendCoins(user, is_ap ? Const::COIN_USE_AP_COIN_NUM : Const::COIN_USE_BP_COIN_NUM);
  is_ap ? refill(user.ap, user.ap_max, user.ap_next_sec, user.ap_heal_sec, user.ap_max)
        : refill(user.bp, user.bp_max, user.bp_next_sec, user.bp_heal_sec, user.bp_max);
}

void itemExchange(Call& call, const ItemExchangeSendData& request, ItemExchangeReceiveData& reply) {
  const auto& items = call.state<Belongings>().items;
  const auto held =
      std::ranges::find(items, request.itemid, [](auto& item) { return item->itemid; });
  require(held != items.end() && (*held)->exchange.need_num > 0, SV_ERR::ITEM_NOTFOUND,
          "That item cannot be exchanged.");
  // A copy, because its number is multiplied below and because `held` may not outlive the change
  // that `spendItem` makes to the items.
  ItemExchangeInfo offer = (*held)->exchange;
  reply.use_item = spendItem(call, request.itemid, int64_t{offer.need_num} * request.change_sets);
  const int64_t total = int64_t{offer.reward.num} * request.change_sets;
  // A reward of 1,000 in 3,000,000 sets makes 3,000,000,000, more than the 2,147,483,647 that an
  // `int32_t` can hold, so the product stays in 64 bits until this check.
  require(total <= INT32_MAX, SV_ERR::ITEM_EXCHANGE_TOO_MANY_SETNUM, "That is too many at once.");
  offer.reward.num = static_cast<int32_t>(total);
  requireRoomFor(call, offer.reward);

  Gains gains;
  reply.result_rewards = {grantReward(call, offer.reward, gains)};
  reply.user = call.user();
  reply.new_cards = gains.cards;
  reply.new_stack_cards = gains.stack_cards;
  reply.new_items = gains.items;
  reply.new_sphrs = gains.sphrs;
  reply.new_buddys = gains.buddys;
}

// The commoner of two picks, so that rare cards stay rare.
int32_t drawCard(Call& call, const std::vector<Ptr<const CardCsvData>>& pool) {
  // `at` throws on an empty pool, so `gachaItemPlay` refuses one before it draws.
  const auto& first = pool.at(call.realm.random(std::ssize(pool)));
  const auto& second = pool.at(call.realm.random(std::ssize(pool)));
  // Picks of rarity 5 and 3 give the 3. The highest rarity comes out only when both picks have it:
  // if it makes up a tenth of the pool, that is about one draw in a hundred.
  return (first->rarity <= second->rarity ? first : second)->id;
}

void gachaItemPlay(Call& call, const GachaItemPlaySendData& request,
                   GachaItemPlayReceiveData& reply) {
  const std::string hash =
      Secrets::hash(std::to_string(call.userid), Secrets::get().item_gacha_hash_suffix);
  require(request.gacha_hash == hash && request.play_count <= kMostDrawsAtOnce, SV_ERR::GENERIC,
          "That draw is not valid.");
  const auto pool = firstStageCards(call);
  require(requireRow<ItemDataContainer>(call, request.itemid)->item_type == ITEM_TYPE::GACHA &&
              !pool.empty(),
          SV_ERR::GACHA_IS_NOT_APPEAR, "That item draws nothing.");
  reply.item = spendItem(call, request.itemid, request.play_count);

  Gains gains;
  for (int32_t i = 0; i < request.play_count; ++i) {
    const RewardInfo prize{REWARD_TYPE::CARD, 1, drawCard(call, pool), 1, 1};
    // Asked before each card, since the card before may have taken the last place.
    requireRoomFor(call, prize);
    reply.rewards.push_back(grantReward(call, prize, gains));
  }
  reply.cards = gains.cards;
  // Despite its name, this is what the result window lists.
  reply.present_box_cards = reply.rewards;
  reply.user = call.user();
  // Built after the spending, so that the draws on offer follow the items as they are now.
  for (GachaInfo& gacha : itemGachas(call))
    reply.gacha_list.push_back(makePtr<GachaInfo>(std::move(gacha)));
}

const Handlers kHandlers(itemShow, itemUse, coinUse, itemExchange, gachaItemPlay);

}  // namespace
}  // namespace sandbox
