/*
 * Sells cards, stacked cards, spheres and buddies for gold, and pays shards as well for cards. A
 * sale first takes the things out of their list and adds up a Proceeds, then clears the deck slots
 * that held them, and last pays the player and fills the reply. The user's gold and counts are
 * read for the reply only after refreshUser, so they show the state after the sale.
 */
#include "net/api/cards/buddies.h"
#include "net/api/cards/card_box.h"
#include "net/api/cards/spheres.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/sphere_tables.h"

namespace sandbox {
namespace {

using namespace proto;

// What leaves the collection by a sale, and what it brings.
struct Proceeds {
  int32_t gold = 0;
  int32_t shards = 0;
};

// A thing sold also leaves every deck slot that held it. The reply carries all of the player's
// decks after the sale, since the client takes them for its whole list.
std::vector<Ptr<DeckInfo>> takeOutOfAllDecks(Collection& own, const std::vector<int64_t>& uniqids) {
  const auto isLeaving = [&](int64_t uniqid) { return std::ranges::count(uniqids, uniqid) > 0; };
  for (const Ptr<DeckInfo>& deck : own.decks) {
    for (auto* slots : {&deck->card_uniqid, &deck->support_card_uniqid, &deck->sphr_uniqid,
                        &deck->buddy_uniqid}) {
      // A slot is emptied by writing 0, not erased, so the other things keep their positions;
      // leader_card_idx, for one, points into card_uniqid by position. The ids are looked for in
      // all four lists, whatever kind was sold.
      std::ranges::replace_if(*slots, isLeaving, 0);
    }
  }
  return own.decks;
}

// Dismantling counts by the rarity of the first stage of its evolutions.
int32_t shardsOf(Call& call, int32_t cardid) {
  // The rarity comes from the base card, not from the card sold, so evolving a card does not
  // change its shards. If the base has no row, the card gives none.
  const auto base = call.table<CardDataContainer>().find(
      call.table<CardEvoDataContainer>().getBaseEvoCardID(cardid));
  return base ? call.table<CardDataContainer>().getDisassemblyItemNum(RARITY(base->rarity)) : 0;
}

// Works on either list, box or warehouse, and leaves the decks to the caller. Since each card is
// erased as soon as it is counted, an id named twice is not found the second time and its price is
// not paid twice.
Proceeds sellCards(Call& call, std::vector<Ptr<CardInfo>>& from,
                   const std::vector<int64_t>& uniqids) {
  Proceeds proceeds;
  for (const int64_t uniqid : uniqids) {
    const Ptr<CardInfo> card = requireOwned(from, uniqid);
    require(card->is_lock == 0, SV_ERR::GENERIC, "A locked card cannot be sold.");
    proceeds.gold += requireRow<CardDataContainer>(call, card->cardid)->sell;
    proceeds.shards += shardsOf(call, card->cardid);
    std::erase(from, card);
  }
  return proceeds;
}

// Also of what dismantling gives.
template <class Reply>
void pay(Call& call, const Proceeds& proceeds, Reply& reply) {
  call.user()->gold += proceeds.gold;
  reply.get_gold = proceeds.gold;
  const int32_t shard = call.table<CardDataContainer>().disassembly_item_id();
  // An item id of 0 means that there is no shard item, and then only gold is paid. The reward is
  // granted before refreshUser and before the reply reads the gold.
  if (shard != 0 && proceeds.shards > 0) {
    reply.extract_reward.push_back(grantReward(call, {REWARD_TYPE::ITEM, proceeds.shards, shard}));
  }
  refreshUser(call);
  reply.gold = static_cast<int32_t>(call.user()->gold);
}

void cardSell(Call& call, const CardSellSendData& request, CardSellReceiveData& reply) {
  Collection& own = call.state<Collection>();
  Proceeds proceeds = sellCards(call, own.cards, request.uniqids);
  // Stacked cards have no ids of their own, so each mention of a cardid sells one copy: naming it
  // three times takes three from the stack.
  for (const int32_t cardid : request.cardids) {
    const auto stack =
        std::ranges::find(own.stack_cards, cardid, [](auto& each) { return each->cardid; });
    require(stack != own.stack_cards.end() && (*stack)->num > 0, SV_ERR::GENERIC,
            "You do not own that.");
    // A stack that reaches 0 is removed, so the list holds no empty entry from a sale. The erase
    // makes `stack` invalid, but the next round searches anew.
    if (--(*stack)->num == 0) own.stack_cards.erase(stack);
    proceeds.gold += requireRow<CardDataContainer>(call, cardid)->sell;
    proceeds.shards += shardsOf(call, cardid);
  }
  // Only uniqids are passed on, because the deck slots hold those and a stacked card has none.
  reply.decks = takeOutOfAllDecks(own, request.uniqids);
  pay(call, proceeds, reply);
  reply.card_num = call.user()->card_num;
}

void cardContainerSell(Call& call, const CardContainerSellSendData& request,
                       CardContainerSellReceiveData& reply) {
  Collection& own = call.state<Collection>();
  // No decks are touched here: cardMove refuses to store a card that is in a main slot and clears
  // its support slots.
  pay(call, sellCards(call, own.warehouse, request.uniqids), reply);
  reply.card_container_num = call.user()->card_container_num;
}

template <class Table, class Info>
Proceeds sellGear(Call& call, std::vector<Ptr<Info>>& from, const std::vector<int64_t>& uniqids) {
  Proceeds proceeds;
  for (const int64_t uniqid : uniqids) {
    const Ptr<Info> owned = requireOwned(from, uniqid);
    require(owned->is_lock == 0, SV_ERR::GENERIC, "A locked one cannot be sold.");
    // The two records name their id and their price differently. The choice must be made at
    // compile time, since neither branch would compile for the other type.
    if constexpr (std::is_same_v<Info, SphrInfo>) {
      proceeds.gold += requireRow<Table>(call, owned->sphrid)->sell_gold;
    } else {
      proceeds.gold += requireRow<Table>(call, owned->buddyid)->sell;
    }
    std::erase(from, owned);
  }
  return proceeds;
}

// Spheres bring gold but no shards, so the payment is made here and not through pay. buddySell
// follows the same steps in the same order.
void sphrSell(Call& call, const SphrSellSendData& request, SphrSellReceiveData& reply) {
  Collection& own = call.state<Collection>();
  const Proceeds proceeds = sellGear<SphrContainer>(call, own.sphrs, request.uniqids);
  reply.decks = takeOutOfAllDecks(own, request.uniqids);
  call.user()->gold += proceeds.gold;
  reply.get_gold = proceeds.gold;
  refreshUser(call);
  reply.gold = static_cast<int32_t>(call.user()->gold);
  reply.sphr_num = call.user()->sphr_num;
}

void buddySell(Call& call, const BuddySellSendData& request, BuddySellReceiveData& reply) {
  Collection& own = call.state<Collection>();
  const Proceeds proceeds = sellGear<BuddyDataContainer>(call, own.buddys, request.uniqids);
  reply.decks = takeOutOfAllDecks(own, request.uniqids);
  call.user()->gold += proceeds.gold;
  reply.get_gold = proceeds.gold;
  refreshUser(call);
  reply.gold = static_cast<int32_t>(call.user()->gold);
  reply.buddy_num = call.user()->buddy_num;
}

const Handlers kHandlers(cardSell, cardContainerSell, sphrSell, buddySell);

}  // namespace
}  // namespace sandbox
