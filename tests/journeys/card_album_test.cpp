#include "app/session/game_mgr.h"
#include "collection/cardinfo/how_to_get_card_window.h"
#include "support/app_test.h"

namespace {

class CardAlbumJourney : public AppTest {
 protected:
  void give(int32_t coin) {
    server.edit([=](sandbox::Call& call) { call.user()->coin = coin; });
  }
};

TEST_F(CardAlbumJourney, ALineupCardTellsWhereToGetItAndLeadsThere) {
  createUser();
  give(10);
  launchInto(SCENE_GACHA);
  player.tap(Target("Lineup").nth(0));
  player.hold("Garrow", 0.6);
  player.sees("Profile");
  player.tap("Where");
  player.sees("Where to get it");
  player.sees("Summons");
  player.sees("You already hold this card.");
  player.sees("Ticket Summon");
  player.wait(0.5);
  player.screenshot("card_how_to_get");

  // Inside the summon screen a summon's hint moves the screen to that summon.
  player.tap(Target("Ticket Summon").nth(0));
  player.doesNotSee("Where to get it");
  player.doesNotSee("Profile");
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_GACHA));
  player.doesNotSee("Crystal Summon");
  player.sees("Ticket Summon");
}

}  // namespace
