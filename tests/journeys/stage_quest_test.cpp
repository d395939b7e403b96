#include "engine/io/stored_settings.h"
#include "quest/stage/stage_mgr.h"
#include "quest/stage/stage_st.h"
#include "sandbox/server/handlers/presents.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"
#include "ui/parts/menu/menu.h"

namespace {

class StageQuestJourney : public AppTest {
 protected:
  StageQuestJourney() {
    setScene("Shop", R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
    launchInto(SCENE_SHOP);
    server.edit([](sandbox::Call& call) { call.state<sandbox::PresentBox>() = {}; });
    sceneMgr().setNextSceneID(SCENE_HOME);
    waitForScene(SCENE_HOME);
    const auto tutorials = tutorial::TutorialMgr::Instance();
    tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                                Global::convValuesToFlags(TUTORIAL_FLAG::STAGE_QUEST_MAP,
                                                          TUTORIAL_FLAG::STAGE_QUEST_DETAIL));
  }

  void openMap() {
    player.waitFor([] { return menu::Menu::Instance() && menu::Menu::Instance()->is_open(); },
                   "the menu");
    player.wait(0.5);
    for (const char* button : {"Menu_Battle", "Menu_Quest", "Menu_Solo"}) {
      player.tap(button);
      player.wait(0.4);
    }
    waitForScene(SCENE_STAGE_START);
  }
};

TEST_F(StageQuestJourney, TellsOfTheFallenStageThenShowsAStagesBossAndRewards) {
  openMap();
  player.sees("Stage Cleared");
  player.sees("Cinder Hound has fallen.");
  player.screenshot("stage_notice");
  player.tap("OK");
  player.wait(2);
  player.sees("Area Info");
  player.screenshot("stage_map");
  const Ref<StageMgr> stage = StageMgr::getInstance();
  EXPECT_EQ(stage->_stage_list().size(), 5u);
  EXPECT_TRUE(stage->_show_data->new_clear_stage.empty());

  // A locked stage cannot be chosen.
  player.tap("Stage104");
  EXPECT_EQ(StageSt::Instance()->page(), StageSt::PAGE_STAGE_SELECT);

  player.tap("Stage102");
  player.sees("Ash Warden");
  player.sees("HP 64%");
  player.sees("Hard");
  player.sees("Normal");
  player.wait(1);
  player.screenshot("stage_info");
  EXPECT_EQ(StageSt::Instance()->page(), StageSt::PAGE_STAGE_INFO);

  player.tap(Target("Rewards").nth(1));
  player.sees("Point Rewards");
  player.sees("300 pt");
  player.wait(0.5);
  player.screenshot("stage_point_rewards");
  player.tap("Close");
  player.doesNotSee("Given as your points against the boss grow.");

  player.tap("Back");
  player.sees("Area Info");
  player.tap("Back");
  waitForScene(SCENE_HOME);
  EXPECT_FALSE(StageMgr::getInstance());
}

}  // namespace
