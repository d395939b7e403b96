#include "app/core/app_init.h"
#include "app/devtest/debug_login.h"
#include "app/devtest/story_harnesses.h"
#include "assets/local_content.h"
#include "shared/log/dbg.h"
#include "support/app_test.h"
#include "ui/parts/pictures/enemy_image.h"

namespace {

class DeveloperScenes : public AppTest {
 protected:
  void open(std::string_view name) { launch(DebugLogin::sceneOf(name)); }
};

TEST_F(DeveloperScenes, EachOpensFromTheMenu) {
  for (const std::string& name : DebugLogin::testScenes()) {
    if (name == "DebugLogin" || name == "BootBeginScene") continue;
    AppInit::boot(DebugLogin::sceneOf("BootBeginScene"));
    player.tap(name);
    player.doesNotSee("Developer scenes");
    player.wait(1.5);
    player.screenshot("dev_" + name);
    quit();
  }
}

TEST_F(DeveloperScenes, TheEnemyHarnessShowsAPuppetOnceTheContentIsInstalled) {
  open("DebugLogin");
  installLocalContent();
  player.tap("PuppetEnemy");
  player.waitFor([] {
    const auto picture = SceneObject::findComponent<ui::common::EnemyImage>();
    return picture && picture->img()->enabled();
  });
  player.wait(1);
  player.screenshot("dev_PuppetEnemy_filled");
}

TEST_F(DeveloperScenes, TheUiHarnessShowsOnlyWhatIsRequested) {
  open("ui_test");
  player.tap("TEST2");
  player.sees("Cmn_Scale_In_00");
  EXPECT_FALSE(player.canSee("Cmn_Pop_In_00"));
  player.tap("Clear");
  player.doesNotSee("Cmn_Scale_In_00");
}

TEST_F(DeveloperScenes, TheArchiveHarnessPlaysABuiltInCueToItsEnd) {
  Dbg::set_enabled(true);
  open("CPKLoadTest");
  player.tap("Play built-in sound");
  player.waitFor([&] { return std::ranges::count(logLines(), "cue 1001000 has ended") == 1; });
}

TEST_F(DeveloperScenes, TheExploreHarnessEndsItsEventsWithATreasure) {
  open("test_exproler");
  const auto data = SceneObject::findComponent<test_exproler>()->createExploreStartData();
  ASSERT_EQ(data.events.size(), 4u);
  EXPECT_EQ(data.events[2].symbols.at(0).reward.at(0).type, REWARD_TYPE::GOLD);
  EXPECT_EQ(data.events[3].treasureboxes.at(0).reward.at(0).reward_typeid, 10030);
  EXPECT_EQ(data.stage.floors.size(), 32u);
}

}  // namespace
