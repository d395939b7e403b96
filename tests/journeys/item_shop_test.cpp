/*
 * Buys from the item shop against the sandbox server and checks the messages, the client's
 * balances and item counts, and in places the server's own record. Most tests create a user,
 * arrange the server, open the shop on a tab and then press BuyBtn on a row and Buy in the window
 * that follows. Injected replies stand in for a server that refuses or answers badly; each must be
 * set before the request that it answers.
 */
#include "net/api/shop/item_shop.h"
#include "app/session/game_mgr.h"
#include "sandbox/server/handlers/rewards.h"
#include "shop/items/item_cache.h"
#include "shop/itemshop/shop_mgr.h"
#include "support/app_test.h"
#include "ui/parts/menu/menu.h"

namespace {

constexpr int32_t kTonic = 1001;

class ItemShopJourney : public AppTest {
 protected:
  // The tab goes in as page data. `first` has to be a text from that tab, as seeing it is the sign
  // that the lineup has arrived.
  void openShop(int64_t tab = 0, std::string_view first = "Trail Tonic") {
    launchInto(SCENE_SHOP, 0, tab);
    player.sees(first);
    player.wait(1);
  }

  // Waits for the message to vanish, so that later taps and checks meet the shop and not the
  // closing window.
  void closeMessage(std::string_view message, const char* button = "Close") {
    player.sees(message);
    player.wait(0.5);
    player.tap(button);
    player.doesNotSee(message);
  }
};

TEST_F(ItemShopJourney, TheMenuLeadsToTheShop) {
  launchInto(SCENE_HOME);
  // Polled from before the menu exists, so the instance is tested first.
  player.waitFor([] { return menu::Menu::Instance() && menu::Menu::Instance()->is_open(); },
                 "the menu");
  player.tap("Menu_Shop");
  player.tap("Menu_ItemShop");
  waitForScene(SCENE_SHOP);
  player.sees("Trail Tonic");
  player.sees("100");

  // The windows of one visit end with it, and the next visit makes its own.
  player.tap(Target("BuyBtn").nth(0));
  // The first visit makes the purchase window and cancels it. The second visit must get a working
  // window again, which the completed purchase proves.
  player.tap("Cancel");
  player.tap("Back");
  waitForScene(SCENE_HOME);
  player.wait(1);
  player.tap("Menu_Shop");
  player.tap("Menu_ItemShop");
  waitForScene(SCENE_SHOP);
  player.tap(Target("BuyBtn").nth(0));
  player.tap(Target("Buy").nth(0));
  player.sees("You bought Trail Tonic ×1.");
}

// The balance and the item count are read before the purchase and compared after it: 10 less and
// one more.
TEST_F(ItemShopJourney, BuyingTakesThePriceAndGivesTheItem) {
  createUser();
  openShop();
  player.screenshot("item_shop");
  const int32_t coins = gameMgr().coin();
  const int32_t tonics = itemCache().GetHaveItemNumFromID(kTonic);

  player.tap(Target("BuyBtn").nth(0));
  player.sees("Buy this item?");
  player.wait(0.5);
  player.screenshot("item_shop_confirm");
  player.tap(Target("Buy").nth(0));
  player.sees("You bought Trail Tonic ×1.");
  player.screenshot("item_shop_bought");
  closeMessage("You bought Trail Tonic ×1.");

  EXPECT_EQ(gameMgr().coin(), coins - 10);
  EXPECT_EQ(itemCache().GetHaveItemNumFromID(kTonic), tonics + 1);
  player.sees(std::to_string(coins - 10));
  // Asks the server too, as the client's count alone would not show that the purchase was recorded
  // there.
  server.edit(
      [&](sandbox::Call& call) { EXPECT_EQ(sandbox::itemCount(call, kTonic), tonics + 1); });
}

// The new user has room for 100 cards and the row adds 5, so both the message and the user record
// must say 105.
TEST_F(ItemShopJourney, ACapacityExtensionTellsTheOldAndNewSize) {
  createUser();
  openShop(4, "Card Storage +5");
  player.tap(Target("BuyBtn").nth(0));
  player.tap(Target("Buy").nth(0));
  player.sees("Card storage grew from 100 to 105.");
  player.screenshot("item_shop_extended");
  closeMessage("Card storage grew from 100 to 105.");
  EXPECT_EQ(gameMgr().user_info()->card_max, 105);
}

// A purchase whose answer leaves the lineups out keeps the tabs that the shop showed.
TEST_F(ItemShopJourney, ABuyAnsweredWithoutLineupsKeepsTheTabs) {
  createUser();
  openShop();
  // The reply's tabs are left at their default, and its user is a copy of the client's present
  // one.
  proto::ItemShopBuyReceiveData reply;
  reply.user = makePtr<proto::UserInfo>(*gameMgr().user_info());
  server.inject("ItemShopBuy", Fault::body(toJson(reply)));
  player.tap(Target("BuyBtn").nth(0));
  player.tap(Target("Buy").nth(0));
  closeMessage("You bought Trail Tonic ×1.");
  player.sees("Trail Tonic");
}

TEST_F(ItemShopJourney, ShortagesAreRefusedBeforeAnythingIsSent) {
  createUser();
  // Five free crystals do not cover the first row's price of 10. The row at index 2 is paid in
  // gold, of which 100 is too little.
  server.edit([](sandbox::Call& call) {
    call.user()->coin = 0;
    call.user()->coin_free = 5;
    call.user()->gold = 100;
  });
  openShop();
  player.tap(Target("BuyBtn").nth(0));
  player.sees("Not Enough Crystals");
  player.screenshot("item_shop_no_crystals");
  player.tap("Cancel");
  player.doesNotSee("Not Enough Crystals");

  player.tap(Target("BuyBtn").nth(2));
  closeMessage("You do not have enough Gold.");
  // A purchase that never went out leaves the gold as it was.
  EXPECT_EQ(gameMgr().user_info()->gold, 100);
}

// The stock shown must follow the purchase in the open list, from 3 to 2, without entering the
// shop again.
TEST_F(ItemShopJourney, ALimitedStockRunsOut) {
  createUser();
  openShop(1, "Lair Key");
  player.sees("3 left today");
  player.tap(Target("BuyBtn").nth(0));
  player.sees("Buy this item?");
  player.wait(0.5);
  player.tap(Target("Buy").nth(0));
  closeMessage("You bought Lair Key ×1.");
  player.sees("2 left today");
  player.screenshot("item_shop_stock");
}

// The client's list still says 3 left, so its own checks let the purchase through and the refusal
// has to come from the server.
TEST_F(ItemShopJourney, ABuyThatTheServerRefusesTakesNothing) {
  createUser();
  openShop(1, "Lair Key");
  player.sees("3 left today");
  // The player's box of keys fills up elsewhere, after the list was shown.
  server.edit([](sandbox::Call& call) {
    sandbox::grantReward(call, {REWARD_TYPE::ITEM, 99, 5001});
  });
  const int32_t coins = gameMgr().coin();
  player.tap(Target("BuyBtn").nth(0));
  player.sees("Buy this item?");
  player.wait(0.5);
  player.tap(Target("Buy").nth(0));
  player.sees("You cannot buy that many today.");
  player.screenshot("item_shop_refused");
  EXPECT_EQ(gameMgr().coin(), coins);
  server.edit(
      [&](sandbox::Call& call) { EXPECT_EQ(call.user()->coin + call.user()->coin_free, coins); });
}

TEST_F(ItemShopJourney, ALineupThatTheServerRefusesIsTold) {
  createUser();
  server.inject("ItemShopShow", Fault::refusal(SV_ERR::GENERIC, "The shop is shut."));
  launchInto(SCENE_SHOP);
  player.sees("The shop is shut.");
  player.doesNotSee("Trail Tonic");
}

// A reply that cannot be read reaches no hook: the shop is busy no longer, and the back key works
// again once the error has been told.
TEST_F(ItemShopJourney, AnUnreadableLineupLeavesTheShopIdle) {
  // Starts at home, so the fault meets the request made by entering the shop and not the launch.
  createUser();
  launchInto(SCENE_HOME);
  expectError("tabs");
  // The reply is valid JSON, but has a number where the tabs belong, so it fails while being read
  // into its type.
  server.inject("ItemShopShow", Fault::body(R"({"tabs":5,"user":{}})"));
  sceneMgr().setNextSceneID(SCENE_SHOP);
  player.sees("Something went wrong");
  EXPECT_FALSE(ServiceLocator<ShopMgr>::Instance()->is_gamesv_busy());
}

TEST_F(ItemShopJourney, AnUnreadablePurchaseLeavesTheShopIdle) {
  createUser();
  openShop();
  expectError("tabs");
  // Set after the shop has opened, so the lineup loads normally and the purchase alone meets the
  // bad reply.
  server.inject("ItemShopBuy", Fault::body(R"({"tabs":5,"user":{}})"));
  player.tap(Target("BuyBtn").nth(0));
  player.tap(Target("Buy").nth(0));
  player.sees("Something went wrong");
  EXPECT_FALSE(ServiceLocator<ShopMgr>::Instance()->is_gamesv_busy());
}

TEST_F(ItemShopJourney, TheContentsOfASetAreListed) {
  createUser();
  openShop();
  // The set's row lies further down, so the list is dragged before its Contents button is tapped.
  player.drag("Trail Sip", {0, 260});
  player.tap("Contents");
  player.sees("This set holds all of the following.");
  player.wait(0.5);
  player.screenshot("item_shop_contents");
  player.tap("Close");
  player.doesNotSee("This set holds all of the following.");
}

// Page data 2 must open its own tab at once; Items is the tab that the other tests get with 0.
TEST_F(ItemShopJourney, ThePageDataChoosesTheTab) {
  createUser();
  launchInto(SCENE_SHOP, 0, 2);
  player.sees("Hello!");
  player.doesNotSee("Trail Tonic");
  player.tap("Items");
  player.sees("Trail Tonic");
  player.back();
  waitForScene(SCENE_HOME);
}

}  // namespace
