#include <ranges>

#include "app/session/stored_progress.h"
#include "engine/io/resources.h"
#include "home/banners/banner_cache.h"
#include "journeys/home_entries.h"
#include "quest/missions/mission_mgr.h"
#include "quest/missions/mission_views.h"
#include "quest/tower/tower_quest_entry.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"
#include "ui/lists/banner_list.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/popups/command_executor.h"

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

  void goHomeThroughTheMenu() {
    // A first visit may open with a talk or a guide, which a tap moves on.
    player.waitFor(
        [&] {
          if (player.canTap("MenuButton")) return true;
          player.tapScreen();
          player.wait(0.5);
          return false;
        },
        "the menu button");
    player.tap("MenuButton");
    tap("Home");
    waitForScene(SCENE_HOME);
    waitForMenu();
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
  tap("RoomSearch");
  player.sees("A later update of the game brings");
  player.screenshot("first_hour_locked");
  dismiss("A later update of the game brings");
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

// Every banner at home opens the screen that it shows; one of a locked feature is not offered.
TEST_F(FirstHour, EveryBannerAtHomeLeadsToItsScreen) {
  using TYPE = CommandExecutor::TYPE;
  const std::map<TYPE, SCENE_ID> leads = {{TYPE::GACHA, SCENE_GACHA},
                                          {TYPE::MAIN_STORY, SCENE_STORY_MENU},
                                          {TYPE::TEAM_BATTLE, SCENE_TEAM_START_MAKE}};
  std::set<SCENE_ID> offered, reached;
  const auto banners = BannerCache::Instance()->GetBannerList(BannerCache::KIND::HOME);
  ASSERT_EQ(banners.at(0)->type(), TYPE::QUEST) << "the quest first, whose task is told at home";
  for (const auto& banner : banners | std::views::drop(1)) {
    ASSERT_TRUE(leads.contains(banner->type())) << enumName(banner->type());
    offered.insert(leads.at(banner->type()));
  }
  const auto carousel = [] { return SceneObject::findComponent<ui::common::BannerList>(); };
  const int32_t count = carousel()->item_count();
  ASSERT_EQ(count, std::ssize(offered) + 1) << "one banner a feature";
  for (int32_t index = 1; index < count; ++index) {
    player.waitFor([&] { return carousel()->item_index() == index; }, "the banner");
    player.wait(2);
    player.tap(carousel()->object());
    player.waitFor([] { return !sceneMgr().isNowSceneID(SCENE_HOME) && sceneMgr().step_none(); },
                   "the banner's screen");
    for (const auto& [type, scene] : leads) {
      if (sceneMgr().isNowSceneID(scene)) reached.insert(scene);
    }
    goHomeThroughTheMenu();
  }
  EXPECT_EQ(reached, offered);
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

// From the title, every entry of home opens its own screen and comes back, and nothing on the way
// logs an error: the fixture fails on any error line.
TEST_F(FirstHour, FromTheTitleEveryHomeEntryOpensWithoutAnError) {
  quit();
  createUser();
  StoredProgress::set_firstDownloadComplete(false);
  launch();
  player.tap("TAP TO START");
  waitForScene(SCENE_HOME);
  waitForMenu();
  for (const Route& route : kHomeEntries) {
    SCOPED_TRACE(route.buttons.back());
    auto info = makePtr<proto::HomeNotificationInfo>(*gameMgr().notification_info());
    info->unlock_feature_flag = -1;
    gameMgr().setNotificationInfo(info);
    for (const std::string& button : route.buttons) tap(button);
    if (!Resources::contains(fmt::format("scenes/{}", scene::nameOf(route.scene)))) {
      dismiss("A later update of the game brings");
      continue;
    }
    waitForScene(route.scene);
    goHomeThroughTheMenu();
  }
}

}  // namespace
