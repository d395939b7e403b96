/*
 * Sells cards, stacked copies, stored cards and spheres on the sandbox server, and checks both the
 * reply and the state that the server keeps. Most tests send a request through the api and await
 * its answer; the last goes through the client's static senders and their listeners. The expected
 * gold comes from the server's own card table, so the tests hold no card prices of their own.
 */
#include "collection/sell/card_sell_sender.h"
#include "net/api/cards/card_box.h"
#include "net/api/cards/spheres.h"
#include "sandbox/server/handlers/collection.h"
#include "shared/masterdata/card_tables.h"
#include "support/sandbox_test.h"

namespace {

using namespace proto;
using sandbox::Call;
using sandbox::Collection;

class CardSale : public SandboxTest {
 protected:
  CardSale() { logInAsUser(); }

  // Asks the server anew at each call, so a check made after a request has to call it again and
  // not use a collection fetched before.
  Collection own() { return server.state<Collection>(); }
  // A card of the box that no deck holds, and its price.
  Ptr<CardInfo> spare() {
    for (const auto& card : own().cards) {
      const bool in_deck = std::ranges::any_of(own().decks, [&](const auto& deck) {
        return std::ranges::count(deck->card_uniqid, card->uniqid) > 0;
      });
      if (!in_deck) return card;
    }
    // Null when every card sits in a deck. The tests use the result at once, so they rely on the
    // user starting with a card to spare.
    return nullptr;
  }
  int32_t priceOf(int32_t cardid) {
    return server.realm().table<CardDataContainer>().find(cardid)->sell;
  }
  // The first stackable card of the table, or 0 if it has none.
  int32_t stackedCard() {
    for (const auto& [id, row] : server.realm().table<CardDataContainer>().datacontainer()) {
      if (row->is_stack) return id;
    }
    return 0;
  }
  int64_t gold() { return server.state<sandbox::Account>().user->gold; }
};

TEST_F(CardSale, CardsAndCopiesOfAStackFetchTheirPrices) {
  const int32_t material = stackedCard();
  ASSERT_NE(material, 0);
  // Four copies are added and three sold, so the stack still has an entry to count afterwards.
  server.edit([&](Call& call) { sandbox::addStackCards(call, material, 4); });
  const auto stackOf = [&] {
    for (const auto& stack : own().stack_cards) {
      if (stack->cardid == material) return stack->num;
    }
    return 0;
  };
  const int32_t copies = stackOf();
  const Ptr<CardInfo> card = spare();
  const int64_t before = gold();
  const size_t held = own().cards.size();

  // A stacked card is named once for each copy to sell, so three equal ids take three copies.
  api().CardSellSend({.uniqids = {card->uniqid}, .cardids = {material, material, material}});
  const auto reply = await(api().onCardSell);
  ASSERT_TRUE(reply.cmndata.ok());
  // With a card worth 100 and a material worth 20, the sale brings 100 + 3 * 20 = 160.
  const int32_t price = priceOf(card->cardid) + 3 * priceOf(material);
  EXPECT_EQ(reply.data->get_gold, price);
  EXPECT_EQ(reply.data->gold, before + price);
  // Only the single card lowers this number; the three stacked copies are not part of it.
  EXPECT_EQ(reply.data->card_num, static_cast<int32_t>(held - 1));
  // The reply carries every deck, so that the client's list stays whole.
  EXPECT_EQ(reply.data->decks.size(), own().decks.size());
  EXPECT_FALSE(sandbox::findOwned(own().cards, card->uniqid));
  EXPECT_EQ(stackOf(), copies - 3);
}

TEST_F(CardSale, ALockedOrUnknownCardChangesNothing) {
  const Ptr<CardInfo> card = spare();
  server.edit([&](Call& call) {
    sandbox::findOwned(call.state<Collection>().cards, card->uniqid)->is_lock = 1;
  });
  const int64_t before = gold();
  // Tries the locked card first, then an id that is expected to belong to no card.
  for (const std::vector<int64_t>& uniqids : {std::vector<int64_t>{card->uniqid}, {404}}) {
    api().CardSellSend({.uniqids = uniqids});
    EXPECT_FALSE(await(api().onCardSell).cmndata.ok());
  }
  // Only stacked cards are sold by their card id.
  api().CardSellSend({.cardids = {card->cardid}});
  EXPECT_FALSE(await(api().onCardSell).cmndata.ok());
  // One look at the end covers all three refusals, since gold paid by any of them would still show
  // here.
  EXPECT_EQ(gold(), before);
  EXPECT_TRUE(sandbox::findOwned(own().cards, card->uniqid));
}

TEST_F(CardSale, ACardOfADeckLeavesItsSlot) {
  const Ptr<DeckInfo> deck = own().decks.at(0);
  const int64_t uniqid = deck->card_uniqid.at(0);
  api().CardSellSend({.uniqids = {uniqid}});
  const auto reply = await(api().onCardSell);
  ASSERT_TRUE(reply.cmndata.ok());
  ASSERT_EQ(reply.data->decks.size(), own().decks.size());
  // The sold card leaves a 0 in its slot; the cards behind it do not move up.
  EXPECT_EQ(reply.data->decks[0]->card_uniqid.at(0), 0);
  // The other decks come too, with their cards.
  ASSERT_GE(reply.data->decks.size(), 2u);
  EXPECT_NE(reply.data->decks[1]->card_uniqid.at(0), 0);
}

TEST_F(CardSale, TheWarehouseAndSpheresSellToo) {
  const Ptr<CardInfo> card = spare();
  // The container sale looks in the warehouse, so the card has to be moved there first.
  api().CardMoveSend({.to_slot = 1, .move_uniqids = {card->uniqid}});
  ASSERT_TRUE(await(api().onCardMove).cmndata.ok());
  api().CardContainerSellSend({.uniqids = {card->uniqid}});
  const auto stored = await(api().onCardContainerSell);
  ASSERT_TRUE(stored.cmndata.ok());
  EXPECT_EQ(stored.data->get_gold, priceOf(card->cardid));
  // The card just moved was the only one stored, so none is left.
  EXPECT_EQ(stored.data->card_container_num, 0);

  const int64_t sphere = own().sphrs.at(0)->uniqid;
  const size_t spheres = own().sphrs.size();
  api().SphrSellSend({.uniqids = {sphere}});
  const auto sold = await(api().onSphrSell);
  ASSERT_TRUE(sold.cmndata.ok());
  EXPECT_GT(sold.data->get_gold, 0);
  EXPECT_EQ(sold.data->sphr_num, static_cast<int32_t>(spheres - 1));
}

// The senders hear their replies with no sale screen open, and a later sale can go.
TEST_F(CardSale, TheSendersHearTheirRepliesWithoutTheirScreen) {
  CardSellSender::Connect();
  CardSellSender::Initialize();
  SphrSellSender::Initialize();
  std::vector<int32_t> golds;
  CardSellSender::cardSellReceiveFunc +=
      [&](const CardSellSender::CardSellResult& result, const CommonReceiveData&) {
        golds.push_back(result.get_gold);
      };
  const Ptr<CardInfo> card = spare();
  CardSellSender::CardSellSend({card->uniqid}, {}, card_inve::InventoryViewMode::Normal);
  finishRequests();
  EXPECT_THAT(golds, testing::ElementsAre(priceOf(card->cardid)));
  EXPECT_FALSE(CardSellSender::isBusy);

  const size_t spheres = own().sphrs.size();
  std::vector<SphrSellSender::SphrSellResult> sphere_sales;
  SphrSellSender::sphrSellReceiveFunc +=
      [&](const SphrSellSender::SphrSellResult& result, const CommonReceiveData&) {
        sphere_sales.push_back(result);
      };
  SphrSellSender::SphrSellSend({own().sphrs.at(0)->uniqid});
  // Sent before the first sale is answered, while the sender is still busy, so this one does not
  // go out.
  SphrSellSender::SphrSellSend({own().sphrs.at(1)->uniqid});
  finishRequests();
  EXPECT_FALSE(SphrSellSender::isBusy);
  // One sale went; its listener heard the gold after it, and was dropped.
  ASSERT_EQ(sphere_sales.size(), 1u);
  EXPECT_EQ(sphere_sales[0].sphr_num, static_cast<int32_t>(spheres - 1));
  EXPECT_GT(sphere_sales[0].get_gold, 0);
  EXPECT_EQ(sphere_sales[0].total_gold, gold());
  // The count of results stays at 1 after this sale because the listener was dropped with the
  // first reply.
  SphrSellSender::SphrSellSend({own().sphrs.at(1)->uniqid});
  finishRequests();
  EXPECT_EQ(sphere_sales.size(), 1u);
}

}  // namespace
