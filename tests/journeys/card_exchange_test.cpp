#include "shop/exchange/card_exchange.h"
#include "app/session/game_mgr.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/masterdata/sphere_tables.h"
#include "shop/exchange/card_exchange_mgr.h"
#include "support/app_test.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/popups/command_executor.h"

namespace {

constexpr int32_t kDust = 3001;
constexpr int32_t kTicket = 2000;

class CardExchangeJourney : public AppTest {
 protected:
  void giveDust(int32_t num) {
    server.edit([num](sandbox::Call& call) {
      sandbox::grantReward(call, {REWARD_TYPE::ITEM, num, kDust});
    });
  }
};

TEST_F(CardExchangeJourney, ExchangingTakesTheTokensAndLowersTheStock) {
  createUser();
  giveDust(45);
  launchInto(SCENE_HOME);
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

  player.tap(Target("ExchangeBtn").nth(1));
  player.sees("Exchange for Summoning Ticket?");
  player.wait(0.5);
  player.screenshot("card_exchange_confirm");
  int32_t tickets = 0;
  int32_t dust = 0;
  server.edit([&](sandbox::Call& call) {
    tickets = sandbox::itemCount(call, kTicket);
    dust = sandbox::itemCount(call, kDust);
  });
  player.tap(Target("Exchange").nth(0));
  player.sees("You received Summoning Ticket.");
  player.sees("2 left");
  player.sees(std::to_string(dust - 20));
  player.screenshot("card_exchange_done");
  server.edit([&](sandbox::Call& call) {
    EXPECT_EQ(sandbox::itemCount(call, kDust), dust - 20);
    EXPECT_EQ(sandbox::itemCount(call, kTicket), tickets + 1);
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
  player.sees("Battle Cordial");
  player.doesNotSee("Summoning Ticket");
  player.tap("Back");
  player.sees("Crystal Counter");
}

TEST_F(CardExchangeJourney, TheEventTabListsTheEventShops) {
  createUser();
  launchInto(SCENE_CARD_EXCHANGE);
  player.sees("Dust Trader");
  player.wait(1);
  player.tap("Event Exchanges");
  player.sees("Festival Stall");
  player.doesNotSee("Dust Trader");
  EXPECT_EQ(CardExchangeMgr::getInstance()->tradeTabType, TRADE_SHOP_TAB_TYPE::EVENT);
}

// A sphere or buddy of a lineup shows in its own view, with the way to its highest level.
TEST_F(CardExchangeJourney, ASpherePrizeOpensTheSphereView) {
  createUser();
  launchInto(SCENE_CARD_EXCHANGE);
  player.sees("Dust Trader");
  constexpr int32_t kChalice = 40011001;
  CardExchange::Instance()->OnOpenInfoWindow(
      {.reward = {{.type = REWARD_TYPE::SPHR, .num = 1, .reward_typeid = kChalice, .card_lv = 1}}});
  player.sees(server.realm().table<SphrContainer>().find(kChalice)->name);
  player.sees("Equipped by");
  EXPECT_EQ(ui::sphrinfo::SphrInfoScene::Instance()->sphrInfo()->sphrid, kChalice);
  player.wait(0.5);
  player.screenshot("card_exchange_sphere_view");
  player.tap("Back");
  player.doesNotSee("Equipped by");
}

// An event's banner names its shop: the exchange opens on the event tab, with a way to the event.
TEST_F(CardExchangeJourney, AnEventCommandOpensTheEventTabOnce) {
  createUser();
  launchInto(SCENE_HOME);
  player.waitFor([] { return menu::Menu::Instance() && menu::Menu::Instance()->is_open(); },
                 "the menu");
  EXPECT_EQ(CommandExecutor::ExecCommand("trade:4", true), CommandExecutor::TYPE::TRADE);
  waitForScene(SCENE_CARD_EXCHANGE);
  player.sees("Festival Stall");
  player.sees("Event");
  player.doesNotSee("Dust Trader");
  EXPECT_FALSE(CardExchange::is_event);
  EXPECT_EQ(gameMgr().how_to_info_id, 0);
  player.screenshot("card_exchange_event");
}

TEST_F(CardExchangeJourney, AnExchangeBeyondTheHoldingsIsRefusedBeforeSending) {
  createUser();
  int32_t dust = 0;
  server.edit([&](sandbox::Call& call) { dust = sandbox::itemCount(call, kDust); });
  ASSERT_LT(dust, 20);
  launchInto(SCENE_CARD_EXCHANGE);
  player.tap("Dust Trader");
  player.tap(Target("ExchangeBtn").nth(1));
  player.sees("You do not have enough for this exchange.");
  player.screenshot("card_exchange_short");
  server.edit([&](sandbox::Call& call) { EXPECT_EQ(sandbox::itemCount(call, kDust), dust); });
}

}  // namespace

#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/item_table.h"

namespace {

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
  player.tap("Close");
  player.sees("What this set holds");
  player.tap("CloseButton");
  player.doesNotSee("What this set holds");
}

}  // namespace
