#include "app/devtest/debug_login.h"
#include "battle/hud/panels/retire_btn.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "cards/box/card_mgr.h"
#include "shared/settings/settings_mgr.h"
#include "support/app_test.h"

namespace {

using Step = battle::BattleDirectionBase::STEP;

// A battle of the developers' set-up scene, played as a player would.
class DevBattleJourney : public AppTest {
 protected:
  DevBattleJourney() {
    createUser();
    SettingsMgr::Instance()->addOverrides(server.settingsOverrides());
    DebugLogin::boot("BootBeginScene");
    player.tap("test_battle");
    player.waitFor([] { return bool(cardMgr().select_deck()); }, "the player's deck");
  }

  static Step step() {
    const auto direction = battle::BattleDirectionMgr::getInstance();
    return direction && direction->_direction() ? direction->_direction()->step() : Step::NONE;
  }
  static bool isInput() { return step() == Step::USER_PHASE_INPUT; }
  static bool isOver() { return !sceneMgr().isNowSceneID(SCENE_BATTLE); }
  void start() {
    player.tap("Start the battle");
    waitForScene(SCENE_BATTLE);
    player.waitFor([] { return isInput() || isOver(); }, "the player's input");
  }
};

TEST_F(DevBattleJourney, GivingUpLeavesTheBattleForWhereItBegan) {
  start();
  ASSERT_TRUE(ui::battle::RetireBtn::getInstance());
  player.wait(0.5);
  player.screenshot("dev_battle_input");
  player.tap(ui::battle::RetireBtn::getInstance()->object());
  player.sees("Boss Hint");
  player.screenshot("dev_battle_pause");
  player.tap("Give Up");
  player.sees("Give Up the Battle?");
  player.screenshot("dev_battle_retire");
  // The battle is reported as lost, and the player is back where it was started.
  server.inject("TeamBattleSoloEnd", Fault::body(R"({"user":{},"is_clear":0})"));
  player.tap("Give Up");
  waitForScene(SCENE_HOME);
  EXPECT_THAT(server.lastJson("TeamBattleSoloEnd"), testing::HasSubstr(R"("is_clear":0)"));
  EXPECT_EQ(Time::scale(), 1);
}

// The pause leaves the battle as it stood: back in it, the same input goes on.
TEST_F(DevBattleJourney, APauseGoesBackToTheSameInput) {
  start();
  player.wait(0.5);
  player.tap(ui::battle::RetireBtn::getInstance()->object());
  player.sees("Paused");
  player.tap("Back to Battle");
  player.wait(0.5);
  EXPECT_FALSE(player.canSee("Paused"));
  EXPECT_TRUE(isInput());
  EXPECT_EQ(Time::scale(), 1);
  player.screenshot("dev_battle_back_from_pause");
}

}  // namespace
