/*
 * Plays the spending of crystals against the sandbox server, through the extension dialog or
 * straight through `CoinCache`. A test sets up the user on the server, launches into home, then
 * starts a purchase and checks the texts on screen together with the client's own user data.
 * Refusals are covered beside successes: too few crystals, a limit already reached, and kinds that
 * cannot be bought this way.
 */
#include "app/session/game_mgr.h"
#include "shop/coin_cache.h"
#include "shop/itemshop/extended_purchase_executor.h"
#include "support/app_test.h"

namespace {

using Extension = ui::cmn::ExtendedPurchaseExecutor::Extension;

class CoinSpendingJourney : public AppTest {
 protected:
  void launchWith(int32_t coins) {
    createUser();
    // The balance is set before the launch, so the client starts with it. With `coin` at zero,
    // `coin_free` alone makes up the total: `launchWith(1)` shows as 1 crystal.
    server.edit([&](sandbox::Call& call) {
      call.user()->coin = 0;
      call.user()->coin_free = coins;
    });
    launchInto(SCENE_HOME);
    player.wait(1);
  }

  static bool open(Extension extension) {
    return ui::cmn::ExtendedPurchaseExecutor::Instance()->Open(extension);
  }
};

TEST_F(CoinSpendingJourney, AnExtensionTakesACrystalAndTellsTheNewSize) {
  launchWith(1);
  EXPECT_TRUE(open(Extension::Card));
  player.sees("Extend Card Storage");
  player.sees("You have 1 Crystals");
  // While the card offer is still up, a second extension is turned away.
  EXPECT_FALSE(open(Extension::Friend));
  player.wait(0.5);
  player.screenshot("coin_extension_offer");
  player.tap("Extend");
  player.sees("Your card storage now holds 105 cards.");
  player.screenshot("coin_extension_done");
  player.tap("OK");
  player.doesNotSee("Your card storage now holds 105 cards.");
  EXPECT_EQ(gameMgr().user_info()->card_max, 105);
  EXPECT_EQ(gameMgr().coin(), 0);
}

// The crystals are spent on the server all the same: a cache that is gone by the reply is made
// again to tell it.
TEST_F(CoinSpendingJourney, AnExtensionIsToldEvenWhenTheCacheWasDroppedMeanwhile) {
  launchWith(1);
  EXPECT_TRUE(CoinCache::Instance()->CoinUseSend(COIN_USE_TYPE::CARD_MAX_EXTEND));
  CoinCache::delete_();
  player.sees("Your card storage now holds 105 cards.");
  EXPECT_TRUE(CoinCache::getInstance());
}

TEST_F(CoinSpendingJourney, TooFewCrystalsSendNothing) {
  launchWith(0);
  // True here means that a window opened, not that the purchase can be paid for.
  EXPECT_TRUE(open(Extension::Warehouse));
  player.sees("You do not have enough Crystals.");
  player.screenshot("coin_extension_short");
  player.tap("Close");
  player.wait(1);
  EXPECT_EQ(gameMgr().user_info()->card_container_max, 100);
  EXPECT_FALSE(CoinCache::Instance()->CoinUseSend(COIN_USE_TYPE::AP_HEAL_FULL));
  player.sees("You need more Crystals to recover your AP.");
}

TEST_F(CoinSpendingJourney, TheLimitIsTestedBeforeTheCrystals) {
  createUser();
  server.edit([](sandbox::Call& call) {
    // An extension count equal to its limit already counts as used up.
    call.user()->friend_max_extend = call.user()->friend_extend_limit;
  });
  launchInto(SCENE_HOME);
  player.wait(1);
  EXPECT_FALSE(open(Extension::Friend));
  player.sees("You cannot extend this any further.");
  EXPECT_FALSE(open(Extension::None));
  EXPECT_FALSE(CoinCache::Instance()->CoinUseSend(COIN_USE_TYPE::TEAMBATTLE_SOLO_CONTINUE));
}

TEST_F(CoinSpendingJourney, ARecoveryIsReportedWithoutAWindow) {
  createUser();
  server.edit([](sandbox::Call& call) { call.user()->ap = 0; });
  launchInto(SCENE_HOME);
  player.wait(1);
  int32_t heard = 0;
  CoinCache::Instance()->OnUseCoinFunc += [&](const auto&, const auto&) { ++heard; };
  EXPECT_TRUE(CoinCache::Instance()->CoinUseSend(COIN_USE_TYPE::AP_HEAL_FULL));
  player.waitFor([&] { return heard == 1; }, "the reply");
  EXPECT_EQ(gameMgr().user_info()->ap, gameMgr().user_info()->ap_max);
  // A window would need time to appear, so its absence is checked only after a further second.
  player.wait(1);
  EXPECT_FALSE(player.canSee("OK"));
}

}  // namespace
