/*
 * Plays a player's box of cards, spheres, buddies and items against a sandbox server and compares
 * what the client's managers hold with what the server recorded. The fixture loads the box and
 * then clears the server's request log, so a test's list of expected requests starts with its own
 * first one. A typical test sends through a manager, calls finish() to let the replies arrive,
 * then looks at the box, the answers heard and the busy flags. Failures are injected under a
 * request's name before it is sent: a refusal is an answer with an error, a cut makes the
 * transport give up.
 */
#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/face/card_ui_data.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"
#include "net/api/json.h"
#include "net/api/records/how_to_get.h"
#include "net/http_mgr.h"
#include "net/reply.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/masterdata/item_table.h"
#include "shop/items/item_cache.h"
#include "shop/rewards/reward.h"
#include "support/app_test.h"

namespace {

using namespace proto;
using testing::ElementsAre;
using testing::IsEmpty;

// A new player, with the box and the items loaded.
class CardBox : public AppTest {
 protected:
  // The tree serves the face test at the end of the file, where the label's width of 70 is the
  // limit that a shortened name has to keep.
  CardBox() {
    setScene("Home", R"(<Object component="SceneBaseBehaviour"><UiRoot>
      <Object component="CardUIData">
        <TextureWidget name="Dmy_chr" size="200 200"/><Label name="Label_NameA" width="70"/><Object id="ExpBar"/>
      </Object></UiRoot></Object>)");
    launchInto(SCENE_HOME);
    // Both flags are set because spheres and buddies come by requests of their own, SphrShow and
    // BuddyShow.
    cardMgr().CardShowSend({.is_send_sphr_show = true, .is_send_buddy_show = true});
    itemCache().GetItemDataSend();
    finish();
    server.requests.clear();
  }

  // Returns once the transport has nothing left to do, which covers failed requests as well as
  // answered ones.
  void finish() {
    player.waitFor([] { return !HttpMgr::Instance()->isBusy(); }, "the replies");
  }
  // A reference to the live data, not a snapshot: a test that compares before and after has to
  // copy first.
  static const CardMgr::CardShowData& box() { return cardMgr().cardshow_data(); }
  // Looks up the box's last card anew at each call, so it can be another card once cards were
  // added or moved away. The box must not be empty, or the index wraps around.
  static Ptr<CardInfo> spareCard() { return box().cards().at(box().cards().size() - 1); }
  static Ptr<ItemInfo> itemOf(ITEM_TYPE type) { return itemCache().GetItemInfoList({type}).at(0); }
  static UserInfo& user() { return *gameMgr().user_info(); }
  // A copy of the server's record as it is now, so it has to be asked for again after a request.
  // user() is the client's side of the same data.
  UserInfo serverUser() { return *server.state<sandbox::Account>().user; }
};

TEST_F(CardBox, ANewPlayerHasADeckForEachCommander) {
  for (int32_t type = 1; type <= toInt(DRAVEL_TYPE::ALCHEMIST); ++type) {
    // Comes before the calls below that name no type, since those read the deck of the selected
    // one.
    cardMgr().set_select_deck_dravel_type(static_cast<DRAVEL_TYPE>(type));
    ASSERT_TRUE(cardMgr().GetActiveDeckInfo(static_cast<DRAVEL_TYPE>(type))) << type;
    const CardInfos cards = cardMgr().select_deck_card_ary();
    EXPECT_FALSE(CardUtility::IsSameCardFromGroups({cards}, CardUtility::SameTarget::Main, false));
    EXPECT_TRUE(CardUtility::CheckSummonsCardCnt(cards));
    EXPECT_GT(cardMgr().select_deck_leader_card()->hp, 0);
  }
  EXPECT_EQ(serverUser().card_num, cardMgr().GetAllCardNum());
  // Other tests move this card to the warehouse, which needs a card that no deck uses.
  EXPECT_FALSE(cardMgr().isUseCard(spareCard()->uniqid, spareCard()->cardid));
  EXPECT_FALSE(box().stack_cards().empty() || box().sphrs().empty() || box().buddys().empty());
}

// A sphere or buddy that the box holds twice, by a reply that repeated it, goes whole.
TEST_F(CardBox, RemovingASphereOrBuddyTakesEveryRecordOfIt) {
  for (int copy = 0; copy < 2; ++copy) {
    cardMgr().addSphrInfo(makePtr<SphrInfo>(SphrInfo{.uniqid = 77, .sphrid = 1}));
    cardMgr().addBuddyInfo(makePtr<BuddyInfo>(BuddyInfo{.uniqid = 78, .buddyid = 1}));
  }
  // Counted after both rounds added their copies, so a drop of two means that neither copy stayed.
  const size_t spheres = box().sphrs().size();
  const size_t buddies = box().buddys().size();
  EXPECT_TRUE(cardMgr().removeSphrData(77));
  EXPECT_TRUE(cardMgr().removeBuddyData(78));
  EXPECT_EQ(box().sphrs().size(), spheres - 2);
  EXPECT_EQ(box().buddys().size(), buddies - 2);
  EXPECT_FALSE(cardMgr().GetSphereInfo(77));
  EXPECT_TRUE(cardMgr().removeSphrData(77)) << "none held is still a success";
  // Zero is refused as an id, while 77, which is gone by now, still counts as removed.
  EXPECT_FALSE(cardMgr().removeSphrData(0));
}

TEST_F(CardBox, OnlyASuccessfulLoadReplacesTheBox) {
  std::vector<bool> notices;
  int32_t successes = 0;
  cardMgr().notify_show_recv += [&](bool is_ok) { notices.push_back(is_ok); };
  cardMgr().CardShowSend({.onSuccess = [&] { ++successes; }, .is_send_buddy_show = true});
  finish();
  EXPECT_THAT(server.requests, ElementsAre("CardShow2", "BuddyShow"));

  // Copied, since box() would show whatever the refused load left behind.
  const CardInfos before = box().cards();
  server.inject("CardShow2", Fault::refusal(SV_ERR{2}, "Not now."));
  cardMgr().CardShowSend({.onSuccess = [&] { ++successes; }});
  player.sees("Not now.");
  EXPECT_EQ(box().cards(), before);
  // The handler stays for both loads and hears of each, but onSuccess is silent for the refused
  // one: two notices, one success.
  EXPECT_THAT(notices, ElementsAre(true, false));
  EXPECT_EQ(successes, 1);
  EXPECT_FALSE(cardMgr().is_busy());
}

// The older box request's reply replaces the box as the newer one's does, and a refusal of it
// leaves the box as it was.
TEST_F(CardBox, TheOlderBoxReplyReplacesTheBoxUnlessRefused) {
  // The reply is built by hand and given to api().Receive, so no request goes out. It holds two
  // cards, and the box must shrink to exactly those.
  CardShowReceiveData older;
  older.cards = {box().cards().at(0), box().cards().at(1)};
  older.decks = box().decks;
  // A reply is one line of envelope followed by one line of data. A refusal, as further down, has
  // the envelope alone.
  const std::string envelope =
      fmt::format(R"({{"res_code":0,"revision":{}}})", gameMgr()._revision);
  api().Receive(PROTO_METHOD_DEF::CARDSHOW, envelope + "\n" + toJson(older));
  ASSERT_EQ(box().cards().size(), 2u);
  EXPECT_EQ(box().cards().at(1)->uniqid, older.cards.at(1)->uniqid);

  api().Receive(PROTO_METHOD_DEF::CARDSHOW, R"({"res_code":-1,"res_str":"Not now."})");
  player.sees("Not now.");
  EXPECT_EQ(box().cards().size(), 2u);
}

// The first load's reply must not end the second one before the spheres that it asked for.
TEST_F(CardBox, TwoLoadsInFlightEndOnceWithAllThatWasAskedFor) {
  std::vector<bool> notices;
  cardMgr().notify_show_recv += [&](bool is_ok) { notices.push_back(is_ok); };
  // Emptied so that the spheres seen at success can only have come from this test's SphrShow.
  cardMgr().cardshow_data().sphr_list.assign({});
  size_t spheres_at_success = 0;
  cardMgr().CardShowSend();
  // Sent while the first load is unanswered. The two share one ending, a single notice after the
  // spheres, although just this one asked for them.
  cardMgr().CardShowSend(
      {.onSuccess = [&] { spheres_at_success = box().sphrs().size(); }, .is_send_sphr_show = true});
  finish();
  EXPECT_THAT(server.requests, ElementsAre("CardShow2", "CardShow2", "SphrShow"));
  EXPECT_GT(spheres_at_success, 0u);
  EXPECT_THAT(notices, ElementsAre(true));
  EXPECT_FALSE(cardMgr().is_busy());
}

// What a routine awaits: the whole load of the box, and a request however it ends.
TEST_F(CardBox, WhatASenderReturnsSettlesWithItsLastAnswerOrItsFailure) {
  const Pending<> load =
      cardMgr().CardShowSend({.is_send_sphr_show = true, .is_send_buddy_show = true});
  // Waits on the returned value itself instead of finish(), to show that it settles no earlier
  // than the third request.
  player.waitFor([&] { return load.isDone(); }, "the box");
  EXPECT_THAT(server.requests, ElementsAre("CardShow2", "SphrShow", "BuddyShow"));
  EXPECT_FALSE(cardMgr().is_busy());

  server.inject("CardCategoryGet", Fault::refusal(SV_ERR{2}, "Not now."));
  const Pending<> refused = cardMgr().CardCategoryGetSend();
  // Asked while the request is in flight, so it must not be done yet. It is asked for again at the
  // end, when it must be.
  EXPECT_FALSE(cardMgr().requestsDone().isDone());
  player.sees("Not now.");
  EXPECT_TRUE(refused.isDone());

  // A cut brings no answer at all. The returned value has to settle all the same, or a routine
  // that awaits it would hang.
  server.inject("CardCategoryGet", Fault::cut());
  const Pending<> lost = cardMgr().CardCategoryGetSend();
  player.waitFor([&] { return lost.isDone(); }, "the transport to give up");
  EXPECT_TRUE(cardMgr().requestsDone().isDone());
}

// A rename whose request the transport gives up is answered as failed, so its handler does not
// linger and run again on the next rename's reply.
TEST_F(CardBox, ALostRenameDoesNotAnswerTheNextOne) {
  std::vector<int32_t> answers;
  // Notes a success as the id and a failure as its negative. Lost then kept gives -1, 2; a first
  // handler that stayed would hear the second reply too and add a 1.
  const auto rename = [&](int32_t id, const char* name) {
    cardMgr().OnCardDeckNameSetFunc += [&answers, id](const CommonReceiveData& cmndata) {
      answers.push_back(cmndata.ok() ? id : -id);
    };
    cardMgr().CardDeckNameSetSend(DRAVEL_TYPE::MERCENARY, 0, name);
    finish();
  };
  server.inject("CardDeckNameSet", Fault::cut());
  rename(1, "Lost");
  rename(2, "Kept");
  EXPECT_THAT(answers, ElementsAre(-1, 2));
  EXPECT_FALSE(cardMgr().is_busy());
}

// A deck save whose request the transport gives up is answered as failed, with the transport's own
// dialog standing for the reason, so its asker stops waiting and the next save is answered once.
TEST_F(CardBox, ALostDeckSaveIsAnsweredAndDoesNotAnswerTheNextOne) {
  std::vector<int32_t> answers;
  // A copy, because a deck is sent when it differs from the one held. Changing the held deck
  // itself would leave no difference to find.
  const auto deck = makePtr<DeckInfo>(*cardMgr().select_deck());
  const auto save = [&](int32_t id) {
    // Gives both saves something to send: the lost one leaves the held deck as it was, so the
    // second differs from it too.
    deck->leader_card_idx = static_cast<int8_t>(id);
    ASSERT_TRUE(cardMgr().CardDeckSetSend({deck}));
    // Added after the send but before finish(), which is where the answer arrives.
    cardMgr().OnCardDeckSetFunc +=
        [&answers, id](const Ptr<CardDeckSetReceiveData>&, const CommonReceiveData& cmndata) {
          answers.push_back(cmndata.ok() ? id : -id);
          EXPECT_TRUE(cmndata.ok() || isErrorShown(cmndata));
        };
    finish();
  };
  server.inject("CardDeckSet", Fault::cut());
  save(1);
  EXPECT_THAT(answers, ElementsAre(-1));
  save(2);
  EXPECT_THAT(answers, ElementsAre(-1, 2));
  EXPECT_EQ(cardMgr().select_deck()->leader_card_idx, 2);
}

// Lost behind another's failure, the save is answered too; one that was answered already is not.
TEST_F(CardBox, ADeckSaveDroppedBehindAnothersFailureIsAnsweredOnce) {
  int32_t answers = 0;
  const auto deck = makePtr<DeckInfo>(*cardMgr().select_deck());
  deck->leader_card_idx = 4;
  // The item request is first in the queue and fails. The deck save waits behind it and is dropped
  // without reaching the server.
  server.inject("ItemShow", Fault::cut());
  itemCache().GetItemDataSend();
  ASSERT_TRUE(cardMgr().CardDeckSetSend({deck}));
  cardMgr().OnCardDeckSetFunc +=
      [&answers](const Ptr<CardDeckSetReceiveData>&, const CommonReceiveData& cmndata) {
        EXPECT_FALSE(cmndata.ok());
        ++answers;
      };
  finish();
  EXPECT_EQ(answers, 1);
  EXPECT_THAT(server.requests, testing::Not(testing::Contains("CardDeckSet")));
  // Raises the transport's signal once more by hand. The save has had its answer, so the count
  // stays at 1.
  HttpMgr::Instance()->requests_given_up();
  EXPECT_EQ(answers, 1);
}

TEST_F(CardBox, ACardIsLockedInTheWarehouseAndComesBack) {
  const Ptr<CardInfo> card = spareCard();
  // The first argument is the direction: true stores the card, false brings it back.
  warehouseMgr().CardMoveSend(true, {card->uniqid}, {});
  finish();
  EXPECT_EQ(user().card_container_num, 1);
  EXPECT_EQ(user().card_num, serverUser().card_num);
  // The card lies in the warehouse now, so this call goes out as CardContainerLock and not as
  // CardLock.
  cardMgr().CardLockSend(*card);
  warehouseMgr().CardWarehouseShowSend({});
  finish();
  // The list is held by now, so nothing is sent: two calls, one CardContainerShow in the log.
  warehouseMgr().CardWarehouseShowSend({});
  warehouseMgr().CardMoveSend(false, {card->uniqid}, {});
  finish();
  EXPECT_THAT(server.requests,
              ElementsAre("CardMove", "CardContainerLock", "CardContainerShow", "CardMove"));
  EXPECT_EQ(cardMgr().GetCardInfoFromUniqID(card->uniqid)->is_lock, 1);
  EXPECT_EQ(user().card_container_num, 0);

  warehouseMgr().CardMoveSend(true, {cardMgr().select_deck_leader_card()->uniqid}, {});
  player.sees("That card is in a deck.");
  EXPECT_THAT(server.state<sandbox::Collection>().warehouse, IsEmpty());
}

TEST_F(CardBox, WarehouseRequestsEndHoweverTheyEnd) {
  // Asked twice before any reply, and both returned values must settle, not just one of them.
  const Pending<> first = warehouseMgr().CardWarehouseShowSend({}, true);
  const Pending<> second = warehouseMgr().CardWarehouseShowSend({}, true);
  finish();
  EXPECT_TRUE(first.isDone() && second.isDone());

  server.inject("CardMove", Fault::cut());
  warehouseMgr().CardMoveSend(true, {spareCard()->uniqid}, {});
  finish();
  // A lost move has to clear the flag just as an answered one does.
  EXPECT_FALSE(warehouseMgr().is_busy);
}

// The transport drops the whole queue when a request fails, also the box's requests behind it.
TEST_F(CardBox, RequestsDroppedBehindAnothersFailureEndToo) {
  server.inject("ItemShow", Fault::cut());
  itemCache().GetItemDataSend();
  // This local hides the fixture's box() for the rest of the test.
  const Pending<> box = cardMgr().CardShowSend();
  const Pending<> warehouse = warehouseMgr().CardWarehouseShowSend({}, true);
  finish();
  EXPECT_TRUE(box.isDone() && warehouse.isDone());
  EXPECT_FALSE(cardMgr().is_busy() || warehouseMgr().is_busy);
}

TEST_F(CardBox, ALockThatFailsIsPutBack) {
  for (const Fault& fault : {Fault::refusal(SV_ERR::GENERIC), Fault::cut()}) {
    server.inject("CardLock", fault);
    // The record shows the new state before the lock is sent. When that fails, by refusal or by
    // cut, it has to go back to 0.
    spareCard()->is_lock = 1;
    cardMgr().CardLockSend(*spareCard());
    finish();
    EXPECT_EQ(spareCard()->is_lock, 0);
    EXPECT_FALSE(cardMgr().is_busy());
  }
}

TEST_F(CardBox, OnlyChangedDecksAreSaved) {
  const auto deck = makePtr<DeckInfo>(*cardMgr().select_deck());
  // The copy still equals the held deck, so there is nothing to send and the result is false.
  EXPECT_FALSE(cardMgr().CardDeckSetSend({deck}));
  deck->leader_card_idx = 3;
  EXPECT_TRUE(cardMgr().CardDeckSetSend({deck}));
  finish();
  // The leader index names a slot: 3 makes the card in card_uniqid[3] the leader, on the client
  // and on the server alike.
  EXPECT_EQ(cardMgr().select_deck_leader_card()->uniqid, deck->card_uniqid[3]);
  EXPECT_EQ(serverUser().leader_card_uniqid, deck->card_uniqid[3]);

  deck->card_uniqid[0] = deck->card_uniqid[1];
  cardMgr().CardDeckSetSend({deck});
  player.sees("A deck cannot hold the same one twice.");
}

TEST_F(CardBox, AnswersThatLastAreAskedForOnce) {
  cardMgr().CardCategoryGetSend();
  finish();
  int32_t answers = 0;
  // The second round is answered from what the first one fetched: two rounds with two callbacks
  // make 4 answers from one request of each kind.
  for (int32_t round = 0; round < 2; ++round) {
    cardMgr().DeckLimitCardFilterSend([&] { ++answers; });
    cardMgr().SendHowToGetCard(spareCard()->cardid, [&] { ++answers; });
    finish();
  }
  EXPECT_EQ(answers, 4);
  EXPECT_THAT(server.requests,
              ElementsAre("CardCategoryGet", "DeckLimitCardFilter", "HowToGetCardShow"));
  EXPECT_FALSE(cardMgr().getDeckLimitCardFilterInfo(9001)->cardids.empty());
}

TEST_F(CardBox, ARefusedDeckLimitFilterCachesNothingAndSaysWhy) {
  cardMgr().CardCategoryGetSend();
  finish();
  server.inject("DeckLimitCardFilter", Fault::refusal(SV_ERR{2}, "Not now."));
  int32_t answers = 0;
  const Pending<> filtered = cardMgr().DeckLimitCardFilterSend([&] { ++answers; });
  finish();
  // A positive code's record is blank: it is a refusal like any other.
  EXPECT_EQ(answers, 0);
  // The returned value settles on a refusal too, while the callback is kept for success.
  EXPECT_TRUE(filtered.isDone());
  EXPECT_FALSE(cardMgr().getDeckLimitCardFilterInfo(9001));
  EXPECT_FALSE(cardMgr().is_busy());
  player.sees("Not now.");
}

// A refusal of the question about another card keeps the hints held, and says why.
TEST_F(CardBox, ARefusedWhereToGetKeepsTheHintsHeld) {
  const int32_t held = spareCard()->cardid;
  const int32_t other = box().cards().at(0)->cardid;
  // With one and the same card, the second question would be answered from the hints held and the
  // injected refusal would go unused.
  ASSERT_NE(held, other);
  int32_t answers = 0;
  cardMgr().SendHowToGetCard(held, [&] { ++answers; });
  finish();
  server.inject("HowToGetCardShow", Fault::refusal(SV_ERR{2}, "Not now."));
  cardMgr().SendHowToGetCard(other, [&] { ++answers; });
  finish();
  player.sees("Not now.");
  // No finish() follows, because the callback runs within the call, from the hints still held. The
  // count of answers goes 1, 1, 2 over the three calls, with two requests.
  cardMgr().SendHowToGetCard(held, [&] { ++answers; });
  EXPECT_EQ(answers, 2);
  EXPECT_EQ(cardMgr().m_how_to_get_card_list_data->cardid, held);
  EXPECT_THAT(server.requests, ElementsAre("HowToGetCardShow", "HowToGetCardShow"));
  EXPECT_FALSE(cardMgr().is_busy());
}

TEST_F(CardBox, ItemsAreSpentOnLoveAndGold) {
  const Ptr<CardInfo> card = spareCard();
  // Copied, so gift.num keeps the count from before the item is spent.
  const ItemInfo gift = *itemOf(ITEM_TYPE::LOVE_UP);
  cardMgr().CardLoveUpSend(card->uniqid, {{gift.itemid, 1}});
  finish();
  // Read through the record taken before the send, so the reply has to update that record in
  // place.
  EXPECT_GT(card->love, 0);
  EXPECT_EQ(itemCache().GetHaveItemNumFromID(gift.itemid), gift.num - 1);

  const int32_t gold = user().gold;
  const ItemInfo points = *itemOf(ITEM_TYPE::EVENT_POINT);
  // Two exchanges cost 20 points and bring 2000 gold, so one is 10 points for 1000 gold.
  itemCache().ExchangeItemSend(points.itemid, 2);
  finish();
  EXPECT_EQ(user().gold, gold + 2000);
  EXPECT_EQ(itemCache().GetHaveItemNumFromID(points.itemid), points.num - 20);

  itemCache().UseItemSend(itemOf(ITEM_TYPE::AP_HEAL)->itemid);
  player.sees("Your points are full already.");
}

TEST_F(CardBox, AFailedItemDrawIsReportedAndForgotten) {
  const int32_t itemid = itemOf(ITEM_TYPE::GACHA)->itemid;
  const int32_t cards = cardMgr().GetAllCardNum();
  std::string heard;
  itemCache().OnGachaResultFunc += [&] { heard += "first "; };
  itemCache().OnGachaFailureFunc += [&] { heard += "failure "; };
  itemCache().GachaItemPlaySend(itemid, 9);
  player.sees("You do not have enough of that item.");

  // The refused draw must have dropped the first handler. Had it stayed, the text below would read
  // "failure first second".
  itemCache().OnGachaResultFunc += [&] { heard += "second"; };
  itemCache().GachaItemPlaySend(itemid, 2);
  finish();
  EXPECT_EQ(heard, "failure second");
  EXPECT_EQ(cardMgr().GetAllCardNum(), cards + 2);
  EXPECT_EQ(user().card_num, cards + 2);
}

TEST_F(CardBox, TheSandboxGrantsRewards) {
  server.edit([&](sandbox::Call& call) {
    // Two copies at level 5 of a card that the player owns already, hence not new. The level is
    // read from the second copy.
    const auto cards = grantReward(call, {REWARD_TYPE::CARD, 2, spareCard()->cardid, 5});
    EXPECT_FALSE(cards.is_new);
    EXPECT_EQ(sandbox::findOwned(call.state<sandbox::Collection>().cards, cards.uniqid.at(1))->lv,
              5);
    // The 350 points end 50 into level 3, so what goes beyond one level carries over to the next.
    grantReward(call, {REWARD_TYPE::EXP, 350});
    EXPECT_EQ(std::tuple(call.user()->lv, call.user()->now_lv_exp, call.user()->next_lv_exp),
              std::tuple(3, 50, 250));
    EXPECT_THROW(grantReward(call, {REWARD_TYPE::SPHR, 1, 404}), sandbox::Refusal);
    // A hundred cards at once are more than the box has room for.
    EXPECT_THROW(requireRoomFor(call, {REWARD_TYPE::CARD, 100, spareCard()->cardid}),
                 sandbox::Refusal);
  });
}

TEST_F(CardBox, AFaceShowsItsCardAndANameIsShortenedToItsLabel) {
  const auto face = SceneObject::findComponent<CardUIData>();
  const auto name = face->getComponentInChildren<Label>();
  const Ptr<CardInfo> card = spareCard();
  // The bar shows the share of the current level: 30 gained with 90 to go is 30 / (30 + 90) =
  // 0.25, which a float holds exactly.
  std::tie(card->exp, card->now_lv_exp, card->next_lv_exp) = std::tuple(1030, 30, 90);
  EXPECT_TRUE(face->SetParam(card));
  // An id without a row is refused, and the checks below still find the first card on the face.
  EXPECT_FALSE(face->SetParam(404));
  EXPECT_EQ(name->text(), rowOf(card)->name);
  EXPECT_EQ(face->object()->findChild("ExpBar")->localScale().x, 0.25f);
  player.waitFor(
      [&] { return static_cast<bool>(face->getComponentInChildren<TextureWidget>()->texture()); });

  // This name is too wide for the label, so it is cut, and the ellipsis counts towards the 70.
  // "Gold" fits and stays whole.
  const std::string shortened = Reward::getName({REWARD_TYPE::FP}, *name);
  EXPECT_THAT(shortened, testing::AllOf(testing::StartsWith("Bo"), testing::EndsWith("…")));
  EXPECT_LE(name->printedWidthOf(shortened), 70);
  EXPECT_EQ(Reward::getName({REWARD_TYPE::GOLD}, *name), "Gold");
}

}  // namespace
