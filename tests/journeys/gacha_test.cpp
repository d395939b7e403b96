#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "collection/cardinfo/card_info_window.h"
#include "gacha/result/gacha_result.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/rewards.h"
#include "shop/items/item_cache.h"
#include "support/app_test.h"

namespace {

class GachaJourney : public AppTest {
 protected:
  // The card window comes with the scene and is put before the scene's own UI.
  static void expectCardInfoInFront() {
    const Ref<SceneObject> holder = subSceneHolder(ui::cardinfo::CardInfoWindow::kScene);
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->getComponentInChildren<ui::cardinfo::CardInfoWindow>(Search::All));
    EXPECT_EQ(holder->localPosition().z, -50);
  }
  void give(int32_t coin, int32_t fp) {
    server.edit([=](sandbox::Call& call) {
      call.user()->coin = coin;
      call.user()->coin_free = 0;
      call.user()->fp = fp;
    });
  }
};

TEST_F(GachaJourney, TheMenuLeadsToTheCategoriesAndTheirGroups) {
  createUser();
  give(120, 30);
  launchInto(SCENE_HOME);
  player.tap("Summon");
  waitForScene(SCENE_GACHA);
  player.sees("Crystal Summon");
  player.sees("Ticket Summon");
  player.sees("120");
  player.wait(1);
  player.screenshot("gacha_scene");
  expectCardInfoInFront();
}

}  // namespace

namespace {

TEST_F(GachaJourney, ACrystalSummonIsPaidRevealedAndAddedToTheBox) {
  createUser();
  give(120, 0);
  launchInto(SCENE_GACHA);
  const size_t cards_before = cardMgr().cardshow_data().cards().size();
  player.tap(Target("Summon").nth(0));
  player.sees("50 crystals");
  player.sees("Odds");
  player.wait(0.5);
  player.screenshot("gacha_confirm");
  player.tap("50 crystals");
  waitForScene(SCENE_GACHARESULT);
  expectCardInfoInFront();
  player.wait(2);
  player.screenshot("gacha_reveal");
  player.tapScreen();
  player.wait(0.5);
  player.tapScreen();
  player.wait(0.5);
  player.sees("Summon Again");
  player.wait(1);
  player.screenshot("gacha_result");
  EXPECT_EQ(gameMgr().user_info()->coin, 70);
  EXPECT_EQ(cardMgr().cardshow_data().cards().size(), cards_before + 1);
  player.tap("Back");
  waitForScene(SCENE_GACHA);
}

}  // namespace

namespace {

TEST_F(GachaJourney, TheLineupAndTheOddsShowWhatASummonCanGive) {
  createUser();
  give(10, 0);
  launchInto(SCENE_GACHA);
  player.tap(Target("Lineup").nth(0));
  player.sees("Garrow");
  player.wait(0.5);
  player.screenshot("gacha_lineup");
  player.hold("Garrow", 0.6);
  player.sees("Profile");
  player.sees("1");
  player.wait(0.5);
  // The whole window lies over the lineup, the icons of its list too, and takes the touches there.
  for (const char* name : {"Morvane", "Kaszim", "Neris", "Vendra"}) {
    EXPECT_FALSE(player.canTap(name)) << name;
  }
  player.screenshot("gacha_lineup_card");
  player.tap(Target("Back").nth(0));
  player.doesNotSee("Profile");
  player.tap("Close");

  player.tap(Target("Summon").nth(0));
  player.sees("Not enough Crystals.");
  player.tap("Odds");
  player.sees("Each summon draws by these odds on its own.");
  player.sees("0.4%");
  player.wait(0.5);
  player.screenshot("gacha_odds");
  player.tap("Close");
  player.sees("Not enough Crystals.");

  // The button still draws, and so tells how to get more.
  player.tap("50 crystals");
  player.sees("You do not have enough Crystals.");
  player.wait(0.5);
  player.screenshot("gacha_shortage");
  player.tap("Cancel");
  EXPECT_EQ(gameMgr().user_info()->coin, 10);
}

TEST_F(GachaJourney, BondPointsPayForAsManySummonsAsTheyCoverRevealedOneByOne) {
  createUser();
  give(0, 650);
  launchInto(SCENE_GACHA);
  player.tap(Target("CategoryButton").nth(1));
  player.sees("Bond Summon");
  player.tap(Target("Summon").nth(0));
  player.sees("600 Bond Points");
  player.tap("600 Bond Points");
  waitForScene(SCENE_GACHARESULT);
  player.sees("1 / 3");
  player.wait(1);
  player.tapScreen();
  player.tapScreen();
  player.sees("2 / 3");
  player.tap("Skip");
  player.sees("Summon Again");
  player.wait(1);
  player.screenshot("gacha_bond_result");
  EXPECT_EQ(gameMgr().user_info()->fp, 50);

  player.tap("Summon Again");
  player.sees("Not enough Bond Points.");
  player.screenshot("gacha_again_refused");
  player.tap("Close");
  player.tap("Back");
  waitForScene(SCENE_GACHA);
  player.sees("Bond Summon");
}

}  // namespace

namespace {

TEST_F(GachaJourney, ANewCardStepsForwardBeforeTheRevealMovesOn) {
  createUser();
  give(150, 0);
  server.edit([](sandbox::Call& call) { call.state<sandbox::Collection>().found_cardids.clear(); });
  launchInto(SCENE_GACHA, 201);
  player.tap(Target("Summon").nth(0));
  player.tap("50 crystals");
  waitForScene(SCENE_GACHARESULT);
  player.wait(2);
  player.tapScreen();
  player.wait(0.5);
  player.screenshot("gacha_new_card");
  for (int32_t i = 0; i < 8 && !player.canSee("Summon Again"); ++i) {
    player.tapScreen();
    player.wait(0.5);
  }
  player.sees("Summon Again");
  player.tap("Summon Again");
  player.tap("50 crystals");
  // A skip of a single draw shows its prize at once, and a tap goes on to the list.
  player.sees("Skip");
  player.tap("Skip");
  for (int32_t i = 0; i < 8 && !player.canSee("Summon Again"); ++i) {
    player.tapScreen();
    player.wait(0.5);
  }
  player.sees("Summon Again");
  EXPECT_EQ(gameMgr().user_info()->coin, 50);
}

}  // namespace

namespace {

TEST_F(GachaJourney, ATenDrawShowsItsGiftAndBringsIt) {
  createUser();
  give(600, 0);
  launchInto(SCENE_GACHA);
  const int32_t tickets = itemCache().GetHaveItemNumFromID(2000);
  player.tap(Target("Summon").nth(1));
  player.sees("500 crystals");
  // It brings ten cards, and says so.
  player.sees("Summon ×10");
  player.sees("Gifts");
  player.wait(0.5);
  player.screenshot("gacha_confirm_gift");
  player.hold("×1", 0.6);
  player.sees("Summoning Ticket");
  player.screenshot("gacha_gift_info");
  player.tap("Close");
  player.tap("500 crystals");
  waitForScene(SCENE_GACHARESULT);
  player.tap("Skip");
  player.sees("The gifts of this summon were added.");
  player.sees("Summon Again");
  EXPECT_EQ(itemCache().GetHaveItemNumFromID(2000), tickets + 1);
  EXPECT_EQ(gameMgr().user_info()->coin, 100);
}

}  // namespace

namespace {

// A prize's card opened from the result can be protected and released, and a back press while
// the release's belt is up does not leave the result behind a wall that nothing takes down.
TEST_F(GachaJourney, ProtectingAndReleasingAPrizeLeavesTheResultTappable) {
  createUser();
  give(120, 0);
  launchInto(SCENE_GACHA);
  player.tap(Target("Summon").nth(0));
  player.tap("50 crystals");
  waitForScene(SCENE_GACHARESULT);
  player.wait(2);
  player.tapScreen();
  player.wait(0.5);
  player.tapScreen();
  player.wait(0.5);
  player.sees("Summon Again");
  GachaResult::Instance()->OnDetailButton(0);
  player.tap("Protect");
  player.sees("The card is now protected.");
  player.tap("Release");
  player.sees("The card is no longer protected.");
  player.back();
  player.wait(4);
  player.back();
  player.wait(1);
  player.screenshot("gacha_result_released");
  EXPECT_TRUE(player.canTap("Summon Again")) << "the result takes touches again";
  player.tap("Back");
  waitForScene(SCENE_GACHA);
}

}  // namespace
