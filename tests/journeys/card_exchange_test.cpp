/*
 * Plays the card exchange screen through taps, holds and direct calls to its singletons, against a
 * sandbox server whose holdings the tests edit and read. A journey creates its user, seeds what it
 * needs, launches into a scene, acts as the player, then compares the screen, the client's
 * managers and the server's records. Seeding comes before the launch, so that the client starts
 * from what was seeded. CardExchange, CardExchangeMgr and gameMgr() carry the state that picks
 * tab, page and shop. CardPaidExchange adds a reading of the card list that turns a unique id into
 * the position to tap.
 */
#include "shop/exchange/card_exchange.h"
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "collection/inventory/card_inventory.h"
#include "collection/inventory/card_inventory_item.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "net/api/json.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/masterdata/sphere_tables.h"
#include "shop/exchange/card_exchange_card_list.h"
#include "shop/exchange/card_exchange_mgr.h"
#include "support/app_test.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/card_icons/view_mode_button.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/popups/command_executor.h"

namespace {

// Item ids, not amounts: the sandbox counts the user's holdings by them. The dust is what the
// trader takes and the ticket is what it gives.
constexpr int32_t kDust = 3001;
constexpr int32_t kTicket = 2000;

class CardExchangeJourney : public AppTest {
 protected:
  // Grants the dust on the server alone, as a reward of type ITEM. It needs an existing user, and
  // a call before launchInto() lets the client load the new amount.
  void giveDust(int32_t num) {
    server.edit([num](sandbox::Call& call) {
      sandbox::grantReward(call, {REWARD_TYPE::ITEM, num, kDust});
    });
  }
};

// Two tickets cost 40 dust, so one costs 20. The stock of 3 would allow a third, so it is the 45
// granted dust that holds the maximum at two and leaves 1 in stock.
TEST_F(CardExchangeJourney, ExchangingTakesTheTokensAndLowersTheStock) {
  createUser();
  giveDust(45);
  launchInto(SCENE_HOME);
  // The menu's instance may not exist yet while the home scene comes up, so it is tested before
  // is_open() is asked.
  player.waitFor([] { return menu::Menu::Instance() && menu::Menu::Instance()->is_open(); },
                 "the menu");
  player.tap("Menu_Shop");
  player.tap("Menu_Exchange");
  waitForScene(SCENE_CARD_EXCHANGE);
  player.sees("Dust Trader");
  player.sees("Recruiting Post");
  player.doesNotSee("Festival Stall");
  player.wait(1);
  player.screenshot("card_exchange_shops");

  player.tap("Dust Trader");
  player.sees("Summoning Ticket");
  player.sees("3 left");
  player.doesNotSee("Battle Cordial");
  player.wait(1);
  player.screenshot("card_exchange_lineup");

  // nth() counts from zero, so this is the second exchange button of the lineup, the one that
  // belongs to the ticket.
  player.tap(Target("ExchangeBtn").nth(1));
  player.sees("Exchange for Summoning Ticket?");
  player.wait(0.5);
  player.screenshot("card_exchange_confirm");
  // Both counts are read before the exchange, so the checks below compare differences and do not
  // depend on what a fresh user starts with.
  int32_t tickets = 0;
  int32_t dust = 0;
  server.edit([&](sandbox::Call& call) {
    tickets = sandbox::itemCount(call, kTicket);
    dust = sandbox::itemCount(call, kDust);
  });
  // The most is what the exchange's manager works out from the holdings the shops list.
  player.tap("Max");
  player.sees("×40");
  player.tap(Target("Exchange").nth(0));
  player.sees("You received Summoning Ticket.");
  player.sees("1 left");
  player.sees(std::to_string(dust - 40));
  player.screenshot("card_exchange_done");
  // The screen has shown the new figures by now; this proves that the server booked the same
  // trade, 40 dust out and 2 tickets in.
  server.edit([&](sandbox::Call& call) {
    EXPECT_EQ(sandbox::itemCount(call, kDust), dust - 40);
    EXPECT_EQ(sandbox::itemCount(call, kTicket), tickets + 2);
  });

  // Holding a row tells what it gives.
  player.doesNotSee("You received Summoning Ticket.");
  player.hold("Summoning Ticket", 0.5);
  player.sees("Good for one summoning.");
  player.screenshot("card_exchange_detail");
  player.tap("Close");
  player.doesNotSee("Good for one summoning.");

  // The past lineup is one switch away, and back leads to the shops.
  player.tap("New Lineup");
  // The cordial was absent from the first lineup and the ticket is absent from this one, so the
  // switch replaces the rows and does not add to them.
  player.sees("Battle Cordial");
  player.doesNotSee("Summoning Ticket");
  player.tap("Back");
  player.sees("Crystal Counter");
}

// A shop of past lineups alone shows them each time it is chosen, with no switch to an empty view.
TEST_F(CardExchangeJourney, AShopOfPastLineupsShowsThemWhenChosenAgain) {
  createUser();
  // The only lineup of the only shop has is_lineup_old set, which leaves the current view with
  // nothing to show.
  proto::TradeShopShow2ReceiveData shops;
  shops.shops.push_back({.trade_shopid = 9,
                         .name = "Old Stall",
                         .shop_type = toInt(TRADE_SHOP_TYPE::ITEM),
                         .lineups = {{.lineupid = 901,
                                      .lineup_name = "Battle Cordial",
                                      .is_lineup_old = 1,
                                      .reward = {{REWARD_TYPE::ITEM, 1, 1011}}}}});
  // Queued before the launch, so that the exchange's request for its shops is answered with this
  // body and not with the sandbox's own shops.
  server.inject("TradeShopShow2", Fault::body(toJson(shops)));
  launchInto(SCENE_CARD_EXCHANGE);
  // The second round matters most: it enters the shop after Back, when the view state of the first
  // visit could still be around.
  for (int visit = 0; visit < 2; ++visit) {
    player.tap("Old Stall");
    player.sees("Battle Cordial");
    // Asked through canSee() so that a failure can print which visit it was.
    EXPECT_FALSE(player.canSee("New Lineup")) << visit;
    player.tap("Back");
    player.sees("Old Stall");
  }
}

// The stall is missing from the tab that opens first and the trader from the event tab, so one
// name of each is enough to tell the two apart.
TEST_F(CardExchangeJourney, TheEventTabListsTheEventShops) {
  createUser();
  launchInto(SCENE_CARD_EXCHANGE);
  player.sees("Dust Trader");
  player.wait(1);
  player.tap("Event Exchanges");
  player.sees("Festival Stall");
  player.doesNotSee("Dust Trader");
  // The tab is kept in the manager as well as on the screen, and both have to follow the tap.
  EXPECT_EQ(CardExchangeMgr::getInstance()->tradeTabType, TRADE_SHOP_TAB_TYPE::EVENT);
}

// A sphere or buddy of a lineup shows in its own view, with the way to its highest level.
TEST_F(CardExchangeJourney, ASpherePrizeOpensTheSphereView) {
  createUser();
  launchInto(SCENE_CARD_EXCHANGE);
  player.sees("Dust Trader");
  constexpr int32_t kChalice = 40011001;
  // The prize is made up here and handed straight to the handler, so the journey does not depend
  // on a shop that offers a sphere.
  CardExchange::Instance()->OnOpenInfoWindow(
      {.reward = {{.type = REWARD_TYPE::SPHR, .num = 1, .reward_typeid = kChalice, .card_lv = 1}}});
  // The expected name is looked up in the realm's master data by the same id, so a renamed sphere
  // does not break the check.
  player.sees(server.realm().table<SphrContainer>().find(kChalice)->name);
  player.sees("Equipped by");
  // The name alone could come from some other part of the screen; the id proves that the sphere's
  // own view holds this sphere.
  EXPECT_EQ(ui::sphrinfo::SphrInfoScene::Instance()->sphrInfo()->sphrid, kChalice);
  player.wait(0.5);
  player.screenshot("card_exchange_sphere_view");
  player.tap("Back");
  player.doesNotSee("Equipped by");
}

// A card prize's view offers the way to where else the card is given, and the back key closes it.
TEST_F(CardExchangeJourney, ACardPrizeTellsWhereElseToGetIt) {
  createUser();
  launchInto(SCENE_CARD_EXCHANGE);
  player.sees("Dust Trader");
  constexpr int32_t kCard = 10011001;
  CardExchange::Instance()->OnOpenInfoWindow(
      {.reward = {{.type = REWARD_TYPE::CARD, .num = 1, .reward_typeid = kCard, .card_lv = 1}}});
  // The button can be tapped only while the card's view is open, so it serves as the sign of that
  // view here and, turned round, after the back key.
  player.waitFor([&] { return player.canTap("CardInfoHowToGetCardBtn"); },
                 "CardInfoHowToGetCardBtn");
  player.wait(0.5);
  player.back();
  player.waitFor([&] { return !player.canTap("CardInfoHowToGetCardBtn"); },
                 "no CardInfoHowToGetCardBtn");
  // Gives a scene change time to happen if the back key had reached the exchange too; without the
  // pause the scene check could pass too early.
  player.wait(1);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_CARD_EXCHANGE));
}

// An event's banner names its shop: the exchange opens on the event tab, with a way to the event.
TEST_F(CardExchangeJourney, AnEventCommandOpensTheEventTabOnce) {
  createUser();
  launchInto(SCENE_HOME);
  player.waitFor([] { return menu::Menu::Instance() && menu::Menu::Instance()->is_open(); },
                 "the menu");
  // The number after the colon is the shop's id: 4 is the Festival Stall, the same id that a later
  // journey names kFestivalStall.
  EXPECT_EQ(CommandExecutor::ExecCommand("trade:4", true), CommandExecutor::TYPE::TRADE);
  waitForScene(SCENE_CARD_EXCHANGE);
  player.sees("Festival Stall");
  player.sees("Event");
  player.doesNotSee("Dust Trader");
  // The request is used up by the opening. A flag or an id left behind here could steer a later,
  // ordinary visit to the event shop again.
  EXPECT_FALSE(CardExchange::is_event);
  EXPECT_EQ(gameMgr().how_to_info_id, 0);
  player.screenshot("card_exchange_event");
}

// The counterpart of the exchange that succeeds: it taps the same second button, but without any
// granted dust, so one ticket at 20 is already too dear.
TEST_F(CardExchangeJourney, AnExchangeBeyondTheHoldingsIsRefusedBeforeSending) {
  createUser();
  int32_t dust = 0;
  server.edit([&](sandbox::Call& call) { dust = sandbox::itemCount(call, kDust); });
  // Guards the premise: with 20 dust or more at the start, the ticket could be paid for and the
  // refusal would not come.
  ASSERT_LT(dust, 20);
  launchInto(SCENE_CARD_EXCHANGE);
  player.tap("Dust Trader");
  player.tap(Target("ExchangeBtn").nth(1));
  player.sees("You do not have enough for this exchange.");
  player.screenshot("card_exchange_short");
  // An unchanged count on the server shows that the refused attempt took nothing.
  server.edit([&](sandbox::Call& call) { EXPECT_EQ(sandbox::itemCount(call, kDust), dust); });
}

}  // namespace

#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/item_table.h"

namespace {

// Opens the details of the one bundle in the lineup and compares its rows with the master data:
// two items, gold and a card. A single reward's details then open over it and close without
// closing the set.
TEST_F(CardExchangeJourney, ASetsDetailsListEveryRewardInIt) {
  createUser();
  launchInto(SCENE_HOME);
  player.waitFor([] { return menu::Menu::Instance() && menu::Menu::Instance()->is_open(); },
                 "the menu");
  player.tap("Menu_Shop");
  player.tap("Menu_Exchange");
  waitForScene(SCENE_CARD_EXCHANGE);
  player.tap("Dust Trader");
  player.sees("Wayfarer's Bundle");
  // Only the set has its details.
  EXPECT_EQ(std::ranges::count(player.visibleTexts(), "Details"), 1);
  player.tap("Details");
  player.sees("What this set holds");
  // Names come from the client's item table, so the journey is tied to ids and not to texts. The
  // id must exist there, as the row is dereferenced unchecked.
  const auto item_name = [](int32_t id) {
    return ItemDataContainer::Instance()->getItemCsvData(id)->name;
  };
  player.sees(item_name(1001));
  player.sees(item_name(1013));
  player.sees("Gold");
  player.sees(CardDataContainer::Instance()->getCardCsvData(10001001)->name);
  player.wait(0.5);
  player.screenshot("reward_set_detail");
  // Holding a row shows that reward, over the set.
  player.hold(item_name(1013), 0.5);
  player.sees("Close");
  player.wait(0.5);
  player.screenshot("reward_set_detail_item");
  // Two windows are open here. "Close" shuts the single reward, and the set below it stays until
  // its own "CloseButton" is tapped.
  player.tap("Close");
  player.sees("What this set holds");
  player.tap("CloseButton");
  player.doesNotSee("What this set holds");
}

}  // namespace

namespace {

// The recruiting post takes three cards for a new companion.
class CardPaidExchange : public CardExchangeJourney {
 protected:
  // Where the cards stand in the card list, by the list's order.
  static std::vector<Ptr<proto::CardInfo>> shownCards() {
    // sortedCardIndexAry holds positions in cardInfoAry in display order. With indices {2, 0, 1}
    // the third card is shown first, so cards must be read through it and not straight from
    // cardInfoAry.
    const auto info = CardUtility::GetCardListInfo(card_inve::InventoryViewMode::Normal);
    std::vector<Ptr<proto::CardInfo>> cards;
    for (const int32_t index : info.sortedCardIndexAry) cards.push_back(info.cardInfoAry.at(index));
    return cards;
  }
  // Gives the position to use with Target("InventoryItem").nth(), or -1 when the card is not among
  // the first 18. The list is read afresh on each call, so a changed order or filter is taken into
  // account.
  static int32_t indexOf(int64_t uniqid) {
    // Those in the first screenful.
    auto cards = shownCards();
    // The minimum keeps resize() from growing a short list with null pointers, which the search
    // would then dereference: 12 cards stay 12, while 40 are cut to 18.
    cards.resize(std::min<size_t>(cards.size(), 18));
    const auto found = std::ranges::find(cards, uniqid, &proto::CardInfo::uniqid);
    return found == cards.end() ? -1 : static_cast<int32_t>(found - cards.begin());
  }
};

// The way to get a card, taken from a card-paid exchange, leads to the shop on its own tab.
TEST_F(CardPaidExchange, AWayToAShopOfTheOtherTabLeavesTheSlotsForThatShop) {
  createUser();
  launchInto(SCENE_CARD_EXCHANGE);
  player.tap("Recruiting Post");
  player.tap(Target("ExchangeBtn").nth(0));
  player.sees("Tap a slot to choose the cards to give.");
  // The id is planted by hand and OpenProduct() called directly, which is how a shop is asked for
  // while the slots of another shop's exchange are still open.
  constexpr int32_t kFestivalStall = 4;
  gameMgr().how_to_info_id = kFestivalStall;
  CardExchange::Instance()->OpenProduct();
  player.sees("Festival Stall");
  player.doesNotSee("Tap a slot to choose the cards to give.");
  player.doesNotSee("Dust Trader");
  // Three things have to change together: the page leaves the slots, the tab becomes the event
  // one, and the requested id is cleared once it has been followed.
  EXPECT_EQ(CardExchange::Instance()->_page, CardExchange::PAGE::PRODUCT);
  EXPECT_EQ(CardExchangeMgr::getInstance()->tradeTabType, TRADE_SHOP_TAB_TYPE::EVENT);
  EXPECT_EQ(gameMgr().how_to_info_id, 0);
}

// Follows one exchange from start to end: too few cards, then a deck card with two spare ones, the
// deck warning, a lock that drops the deck card, and a third spare card in its place. Only the
// last attempt gives anything away.
TEST_F(CardPaidExchange, ThreeCardsArePickedWarnedAboutGivenAndGone) {
  constexpr int32_t kPurpleCard = 10015001;
  createUser();
  // Stays 0 if the table has no fitting green card; the check after the edit then stops the
  // journey before it relies on the id.
  int64_t green = 0;
  // The extra cards stand in no deck, so that three spare ones can be found beside the deck card
  // in the first screenful.
  server.edit([&](sandbox::Call& call) {
    for (const int32_t id :
         {10003001, 10006001, 10014001, 10021001, 10034001, 10037001, 10041001, 10002001})
      sandbox::addCard(call, id);
    // Of a rarity plus that the post does not take.
    sandbox::addCard(call, kPurpleCard);
    // A grade that no card-paid lineup takes.
    for (const auto& [id, row] : call.table<CardDataContainer>().datacontainer()) {
      // Takes the first green row that is not stackable, since the card is recognised later by its
      // unique id.
      if (row->rarity_plus == toInt(RARITYPLUS::GREEN) && row->is_stack == 0) {
        green = sandbox::addCard(call, id)->uniqid;
        break;
      }
    }
  });
  ASSERT_NE(green, 0);
  launchInto(SCENE_CARD_EXCHANGE);
  player.tap("Recruiting Post");
  player.tap(Target("ExchangeBtn").nth(0));
  player.sees("Tap a slot to choose the cards to give.");
  player.wait(0.5);
  player.screenshot("card_exchange_slots");

  // Too few cards are refused before anything is sent.
  player.tap("Exchange");
  player.sees("Choose every card that this exchange asks for.");
  player.tap("OK");

  // A card of a deck, and two spare ones.
  player.tap(Target("CardSlot").nth(0));
  // The list fills after the tap on the slot, and the checks on what it leaves out would pass
  // emptily if they ran before that.
  player.waitFor([] { return !shownCards().empty(); }, "the card list");
  player.wait(0.5);
  EXPECT_FALSE(std::ranges::any_of(shownCards(), [](const auto& card) {
    return card->cardid == kPurpleCard;
  })) << "the post takes no card of that rarity plus";
  EXPECT_TRUE(std::ranges::none_of(shownCards(), [&](const auto& card) {
    return card->uniqid == green;
  })) << "a green card is no card that the lineup takes";
  // Those in the first screenful.
  auto cards = shownCards();
  // Both kinds of card must be found among the first 18, because only those are tapped by
  // position.
  cards.resize(std::min<size_t>(cards.size(), 18));
  const auto in_deck = std::ranges::find_if(
      cards, [](const auto& card) { return cardMgr().isUseCard(card->uniqid, card->cardid); });
  ASSERT_NE(in_deck, cards.end());
  // Three are gathered although two are used at first: the third replaces the deck card after that
  // one is locked.
  std::vector<Ptr<proto::CardInfo>> spare;
  for (const auto& card : cards) {
    if (!cardMgr().isUseCard(card->uniqid, card->cardid) && spare.size() < 3) spare.push_back(card);
  }
  ASSERT_EQ(spare.size(), 3u);
  for (const auto& card : {*in_deck, spare[0], spare[1]}) {
    // The position is worked out right before each tap. A result of -1 stops the journey here and
    // never reaches nth().
    const int32_t index = indexOf(card->uniqid);
    ASSERT_GE(index, 0);
    player.tap(Target("InventoryItem").nth(index));
  }
  player.wait(0.3);
  player.screenshot("card_exchange_pick");
  player.tap("Done");
  player.sees("Tap a slot to choose the cards to give.");
  // The chosen cards show the value that the player picks for them.
  const auto list = SceneObject::findComponent<CardExchangeCardList>();
  ASSERT_TRUE(list);
  const auto switches = SceneObject::findComponents<ui::common::CardViewImageChangeBtn>();
  // More than one view switch can exist in the scene. The one wanted is active and sits in a
  // UI_InOutObject, but not inside the CardInventory, whose own switch belongs to the card picker.
  const auto exchange_switch =
      std::ranges::find_if(switches, [](const Ref<ui::common::CardViewImageChangeBtn>& button) {
        return button->object()->activeInHierarchy() &&
               button->getComponentInParents<UI_InOutObject>() &&
               !button->getComponentInParents<card_inve::CardInventory>();
      });
  ASSERT_NE(exchange_switch, switches.end());
  player.tap(Target(*exchange_switch));
  player.tap("Level");
  player.doesNotSee("Rarity");
  player.wait(0.5);
  player.screenshot("card_exchange_view_level");
  EXPECT_EQ(list->_icon_view_mode(), ui::common::IconViewMode::Level);
  // Counted so that the loop cannot pass by finding no visible icon at all; inactive icons are
  // left out because they are not on the screen.
  int32_t shown_icons = 0;
  for (const auto& icon : list->object()->getComponentsInChildren<ui::common::CardIcon20_00>()) {
    if (!icon->object()->activeInHierarchy()) continue;
    ++shown_icons;
    EXPECT_EQ(icon->viewMode(), ui::common::IconViewMode::Level);
  }
  EXPECT_GT(shown_icons, 0);
  player.tap("Exchange");
  player.sees("A card you give is in one of your decks.");
  player.screenshot("card_exchange_warning");
  // Cancelling at the warning sends nothing and keeps the three chosen cards, which the lock step
  // below builds on.
  player.tap("Cancel");

  // A card locked in its own view leaves the choice.
  const Ptr<proto::CardInfo> locked = *in_deck;
  player.hold(Target("CardSlot").nth(0), 0.6);
  player.tap("ProtectBtn");
  // The lock shows up in the very object that the list handed out earlier, so the pointer taken
  // then is enough to watch for it.
  player.waitFor([&] { return locked->is_lock != 0; }, "the lock");
  player.tap("BackBtn");
  player.sees("A locked card was taken out of the materials.");
  // Three cards were chosen and the locked one is gone, which leaves the two spare ones.
  EXPECT_EQ(CardExchange::Instance()->_material_select().uniqueIds().size(), 2u);

  // Three spare cards instead.
  player.tap(Target("CardSlot").nth(0));
  player.tap(Target("InventoryItem").nth(indexOf(spare[2]->uniqid)));
  player.tap("Done");
  // Taken before the exchange, as the base for both counts below.
  const size_t held = cardMgr().cardshow_data().cards().size();
  player.tap("Exchange");
  player.sees("Exchange for Orsel?");
  player.tap("OK");
  player.sees("You received Orsel.");
  player.wait(0.3);
  player.screenshot("card_exchange_received");
  // The box here loses the three at once; the new companion comes with the next reload.
  EXPECT_EQ(cardMgr().cardshow_data().cards().size(), held - 3);
  // The user's count already includes the companion while the local box does not: with 20 cards
  // held, the box shows 17 and card_num 18.
  EXPECT_EQ(gameMgr().user_info()->card_num, static_cast<int32_t>(held) - 3 + 1);
  // What was given in the end is exactly the three spare cards. The deck card left the choice when
  // it was locked and must still be in the box.
  const std::vector<Ptr<proto::CardInfo>>& given = spare;
  for (const auto& card : given) EXPECT_FALSE(cardMgr().GetCardInfoFromUniqID(card->uniqid));
  EXPECT_TRUE(cardMgr().GetCardInfoFromUniqID(locked->uniqid));
  // Looks for the unique ids in the server's own collection, so that cards dropped from the
  // client's box alone would not pass.
  server.edit([&](sandbox::Call& call) {
    for (const auto& card : given) {
      EXPECT_EQ(std::ranges::count_if(
                    call.state<sandbox::Collection>().cards,
                    [&](const auto& held_card) { return held_card->uniqid == card->uniqid; }),
                0);
    }
  });
}

}  // namespace
