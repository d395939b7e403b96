#include "app/session/game_mgr.h"
#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/setup/battle_setup.h"
#include "battle/state/member_data.h"
#include "cards/box/card_mgr.h"
#include "net/api/json.h"
#include "raid/manager/team_bt_mgr.h"
#include "root/devtest/debug_login.h"
#include "rules/battle_host.h"
#include "shared/settings/settings_mgr.h"
#include "support/app_test.h"

namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Step = battle::BattleDirectionBase::STEP;
using battle::BATTLE_END_TYPE;

// The same battle of four commanders, fought twice: once as the rules tell it, with the plans of
// the team-mates shown on their panels, and once with every plan left out. The player's own
// commander plays nothing, and the computer plays the team-mates.
class PlannedPlayJourney : public AppTest {
 protected:
  // How a battle ended: its end, its turn, and every member's hit points.
  struct Outcome {
    BATTLE_END_TYPE end = BATTLE_END_TYPE::STAY;
    int32_t turn = 0;
    std::vector<int64_t> hp;
    bool operator==(const Outcome&) const = default;
  };

  void SetUp() override {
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
  static bool isEnd() {
    const auto params = battle::BattleParamMgr::getInstance();
    return params && params->is_end;
  }

  Outcome fight(bool with_plans) {
    battle::BattleSetup setup{.mode = BATTLE5_MODE::EXPLORE, .seed = 77, .cost_initial = 4};
    setup.waves.push_back({.enemy_party_id = 101});
    setup.continue_mode = battle::CONTINUE_MODE::NONE;
    setup.origin = SCENE_HOME;
    TeamBtMgr::Instance();
    // The battle before has gone with its interpreter.
    player.waitFor([] { return !battle::BattleResultCmdMgr::getInstance(); }, "no battle");
    battle::prepareBattle(std::move(setup));
    sceneMgr().setNextSceneID(SCENE_BATTLE,
                              {.page_id = toInt(BATTLE5_MODE::EXPLORE), .page_data = 1});
    player.waitFor([] { return bool(battle::BattleResultCmdMgr::getInstance()); },
                   "the battle's interpreter");
    // What the rules answer passes here on its way to the interpreter.
    const auto deliver = battle::BattleHost::add_result_group;
    battle::BattleHost::add_result_group = [this, deliver,
                                            with_plans](const battle::ResultGroup& group) {
      battle::ResultGroup kept = group;
      std::erase_if(kept.lines, [&](const std::string& line) {
        if (!line.starts_with("303,")) return false;
        ++plans;
        return !with_plans;
      });
      deliver(kept);
    };
    waitForScene(SCENE_BATTLE);
    // The end leaves the player as it found them, so that the next battle is fought alike.
    server.inject("TeamBattleSoloEnd", Fault::body(fmt::format(R"({{"user":{},"is_clear":1}})",
                                                               toJson(*gameMgr().user_info()))));
    for (int32_t input = 0; input < 40 && !isEnd(); ++input) {
      player.waitFor([] { return isInput() || isEnd(); }, "the next input");
      if (isEnd()) break;
      player.wait(0.3);
      if (input == 0 && with_plans) player.screenshot("planned_play_input");
      player.tap(ui::battle::EndBtn::getInstance());
      player.waitFor([] { return !isInput() || isEnd(); }, "the attack");
    }
    const auto params = battle::BattleParamMgr::getInstance();
    Outcome outcome{.end = params->end_type, .turn = params->turn};
    for (int32_t type = toInt(Member::USER1); type <= toInt(Member::ENEMY4); ++type) {
      const auto member = params->getMemberData(static_cast<Member>(type));
      outcome.hp.push_back(member ? member->battle_param.hp : -1);
    }
    player.waitFor([] { return !sceneMgr().isNowSceneID(SCENE_BATTLE); }, "the battle's end");
    return outcome;
  }

  int32_t plans = 0;
};

TEST_F(PlannedPlayJourney, ABattleEndsTheSameWithTheTeamMatesPlansAsWithout) {
  const Outcome told = fight(true);
  EXPECT_GT(plans, 0);
  EXPECT_NE(told.end, BATTLE_END_TYPE::STAY);
  plans = 0;
  const Outcome untold = fight(false);
  EXPECT_GT(plans, 0);
  EXPECT_EQ(told, untold);
  // The team-mates fought: the foes were struck.
  ASSERT_EQ(told.hp.size(), 8U);
  EXPECT_EQ(told.end, BATTLE_END_TYPE::USER_WIN);
}

}  // namespace
