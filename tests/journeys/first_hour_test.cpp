#include "quest/missions/mission_mgr.h"
#include "quest/missions/mission_views.h"
#include "quest/tower/tower_quest_entry.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"
#include "ui/parts/menu/menu.h"

// What a new player meets in the first hour: every entry leads somewhere, or says why it does not.
namespace {

class FirstHour : public AppTest {
 protected:
  FirstHour() {
    launchInto(SCENE_HOME);
    waitForMenu();
  }

  void waitForMenu() {
    player.waitFor([] { return menu::Menu::Instance() && menu::Menu::Instance()->is_open(); },
                   "the menu");
    player.wait(0.5);
  }

  void tap(const std::string& button) {
    player.tap("Menu_" + button);
    player.wait(0.4);
  }

  void dismiss(std::string_view message) {
    player.sees(message);
    player.wait(0.5);
    player.tapScreen();
    player.doesNotSee(message);
  }
};

TEST_F(FirstHour, ALockedEntryNamesWhatItLacks) {
  tap("HomeBtn02");
  tap("Online");
  player.sees("A later update of the game brings raids with other players.");
  player.screenshot("first_hour_locked");
  dismiss("A later update of the game brings raids with other players.");
  tap("Battle");
  tap("Contests");
  tap("Duel");
  dismiss("A later update of the game brings");
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_HOME));
}

// The beginner quest asks to read the chronicle under Story, and the way there is open.
TEST_F(FirstHour, TheFirstQuestsChronicleIsUnderStory) {
  tap("HomeBtn01");
  player.tap("Chronicle");
  waitForScene(SCENE_STORY_MENU);
  player.sees("Prologue");
  player.wait(1);
  player.screenshot("first_hour_chronicle");
  player.tap("Prologue");
  player.sees("Start");
  player.back();
  player.sees("Prologue");
  player.back();
  waitForScene(SCENE_HOME);
}

TEST_F(FirstHour, TheTowerLeadsFromItsFloorToTheDeckAndBackGoesOneStepAtATime) {
  const auto tutorials = tutorial::TutorialMgr::Instance();
  tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                              Global::convValuesToFlags(TUTORIAL_FLAG::TOWERQUEST_ENTRY));
  tap("HomeBtn05");
  waitForScene(SCENE_TOWER_QUEST_ENTRY);
  player.sees("Mercury Twins");
  // A new player has fallen nowhere yet.
  player.wait(1);
  player.screenshot("first_hour_tower");
  player.tap("Challenge");
  player.sees("Use deck");
  EXPECT_EQ(TowerQuestEntry::Instance()->GetStatusTowerQuest(),
            TowerQuestEntry::TowerQuestStatus::SelectDeck);
  player.back();
  player.sees("Mercury Twins");
  EXPECT_EQ(TowerQuestEntry::Instance()->GetStatusTowerQuest(),
            TowerQuestEntry::TowerQuestStatus::SelectQuest);

  player.tap("Past Floors");
  player.sees("Floor 1");
  player.back();
  player.sees("Mercury Twins");
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_TOWER_QUEST_ENTRY));
  player.back();
  waitForScene(SCENE_HOME);
}

TEST_F(FirstHour, AMissionOffersGoOnlyWhereItLeads) {
  tap("HomeBtn04");
  waitForScene(SCENE_MISSION);
  player.sees("Report for duty");
  const auto missions = MissionMgr::Instance()->missionInfos();
  const auto level = std::ranges::find(missions, 106, &proto::MissionInfo::missionid);
  ASSERT_NE(level, missions.end());
  // Its link names exploring, which no link can start.
  EXPECT_EQ(MissionInfoExtension::GetActionType(*level), MissionInfoExtension::ActionType::None);
}

}  // namespace
