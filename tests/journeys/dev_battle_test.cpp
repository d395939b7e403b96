#include "app/devtest/debug_login.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/hud/panels/retire_btn.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "battle/windows/cmn_window_continue.h"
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

  static bool isOffered() {
    const auto offer = ui::cmn::CmnWindowContinue::getInstance();
    return offer && offer->isOpen();
  }
  static int64_t commanderHp() {
    return battle::BattleParamMgr::getInstance()->getPlayerMemberData()->battle_param.hp;
  }
  // The commander stands alone against the foes and plays no card, until the continue is offered.
  void fallAlone() {
    player.tap("Team-mates: on");
    player.sees("Team-mates: off");
    start();
    ASSERT_TRUE(isInput());
    for (int turn = 0; turn < 60 && !isOffered() && !isOver(); ++turn) {
      player.waitFor([] { return isInput() || isOffered() || isOver(); }, "the next input");
      if (isInput() && !isOffered()) player.tap(ui::battle::EndBtn::getInstance());
      player.wait(0.3);
    }
    ASSERT_TRUE(isOffered());
    EXPECT_EQ(commanderHp(), 0);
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

// Alone against the foes, the commander falls: the continue is taken, the commander comes back
// with full HP and, played by the computer, wins.
TEST_F(DevBattleJourney, AFallenCommanderTakesTheContinueAndWins) {
  fallAlone();
  player.sees("Your whole party has fallen. Revive everyone and fight on?");
  player.sees("Continues are free up to level 0.");
  player.wait(0.5);
  player.screenshot("dev_battle_continue");
  player.tap("OK");
  player.waitFor([] { return !isOffered() && commanderHp() > 0; },
                 "the commander back on its feet");
  player.waitFor([] { return isInput() || isOver(); }, "the player's input");
  player.wait(0.5);
  player.screenshot("dev_battle_continued");
  server.inject("TeamBattleSoloEnd", Fault::body(R"({"user":{},"is_clear":1})"));
  // The computer plays the commander's cards from here on.
  player.tap(ui::battle::AutoBtn::getInstance());
  player.tap("All by computer");
  for (int second = 0; second < 240 && !isOver(); ++second) player.wait(1);
  ASSERT_TRUE(isOver());
  EXPECT_THAT(server.lastJson("TeamBattleSoloEnd"), testing::HasSubstr(R"("is_clear":1)"));
  EXPECT_EQ(std::ranges::count(server.requests, "TeamBattleSoloEnd"), 1);
}

// Refused, and refused again when asked once more, the continue ends the battle as lost, and the
// player goes home.
TEST_F(DevBattleJourney, ARefusedContinueLosesTheBattleAndGoesHome) {
  fallAlone();
  player.tap("Give Up");
  player.sees("Giving up ends the battle and loses the drops listed. Give up?");
  player.screenshot("dev_battle_continue_refused");
  server.inject("TeamBattleSoloEnd", Fault::body(R"({"user":{},"is_clear":0})"));
  player.tap("OK");
  waitForScene(SCENE_HOME);
  player.wait(1);
  player.screenshot("dev_battle_lost_home");
  EXPECT_THAT(server.lastJson("TeamBattleSoloEnd"), testing::HasSubstr(R"("is_clear":0)"));
}

}  // namespace
