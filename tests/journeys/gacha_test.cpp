#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "sandbox/server/handlers/rewards.h"
#include "support/app_test.h"

namespace {

class GachaJourney : public AppTest {
 protected:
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
}

}  // namespace

namespace {

TEST_F(GachaJourney, ACrystalSummonIsPaidRevealedAndAddedToTheBox) {
  createUser();
  give(120, 0);
  launchInto(SCENE_GACHA);
  const size_t cards_before = cardMgr().cardshow_data().cards().size();
  player.tap(Target("Summon").nth(0));
  player.sees("50 Crystals");
  player.sees("Odds");
  player.wait(0.5);
  player.screenshot("gacha_confirm");
  player.tap("50 Crystals");
  waitForScene(SCENE_GACHARESULT);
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
