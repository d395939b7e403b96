#include "quest/tower/tower_quest_mgr.h"
#include "support/app_test.h"

namespace {

class TowerQuestJourney : public AppTest {
 protected:
  TowerQuestJourney() { launchInto(SCENE_HOME); }
};

TEST_F(TowerQuestJourney, ClimbsFromTheHomeMenuToTheFloorAndItsRanking) {
  player.tap("Tower");
  waitForScene(SCENE_TOWER_QUEST_ENTRY);
  player.sees("Mercury Twins");
  player.sees("Costs 15 BP");
  player.wait(1);
  player.screenshot("tower_challenge");
  EXPECT_EQ(tower_quest::TowerQuestMgr::getInstance()->selectFloor, 5);

  player.tap("Past Floors");
  player.sees("Salt Sentinel");
  player.sees("Floor 3");
  player.sees("Cordial Drop ×1");
  player.sees("12 BP");
  player.wait(1);
  player.screenshot("tower_past_floors");
  // The rank being climbed is no past rank.
  player.tap(Target("Apprentice").nth(0));
  player.sees("Choose One");
  player.wait(0.5);
  player.screenshot("tower_rank_picker");
  player.tap("OK");
  player.doesNotSee("Choose One");
  player.tap("Challenge");
  player.sees("Mercury Twins");

  player.tap("Ranking");
  player.sees("Maelis");
  player.sees("Orrin Vale");
  player.wait(1);
  player.screenshot("tower_ranking");
  player.tap("Friends");
  player.sees("Tamsin");
  player.doesNotSee("Maelis");
  player.tap("Back");
  player.sees("Mercury Twins");
  player.tap("Back");
  waitForScene(SCENE_HOME);
}

}  // namespace
