#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/direction/battle_direction_extend_solo.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "cards/box/card_mgr.h"
#include "engine/io/resources.h"
#include "net/api/json.h"
#include "net/api/story/story_play.h"
#include "rules/battle_plugin_mgr.h"
#include "rules/tables/story_battle_table.h"
#include "sandbox/server/handlers/story.h"
#include "story/playback/story_mgr.h"
#include "story/playback/story_tables.h"
#include "support/app_test.h"

namespace {

using namespace battle;
using N = DIRECTION_NOTICE;

constexpr int32_t kStory = 7;

// A main story whose first part is a battle against one Bog Dollop, fought by the player's own
// deck, and whose next part ends the story. The test answers the battle's notices as its staging
// would, and leaves each commander to the computer.
class StoryBattle : public AppTest {
 protected:
  StoryBattle() {
    for (const SCENE_ID scene : {SCENE_STORY_MENU, SCENE_RESULT}) {
      setScene(scene::nameOf(scene),
               R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
    }
    launchInto(SCENE_STORY_MENU);
    cardMgr().CardShowSend();
    player.waitFor([] { return bool(cardMgr().select_deck()); }, "the player's deck");
    StoryMgr::Instance()->initialize();
    StoryBattleDataContainer::Instance()->loadNow(
        [](const std::string&) { return std::string("1,0,1,101,,,,,,3\n"); });
    Resources::add("script/story/main/00007/00007_00.txt", "StoryBattle 1\n");
    Resources::add("script/story/main/00007/00007_03.txt", "StoryEnd\n");
    Resources::add("story/main/00007.csv", "1,Ann,One\n");
    BattleResultCmdMgr::Instance()->events().phase +=
        [this](const PhaseNotice& phase) { on_notice(phase.notice); };
  }

  void stage(N notice) {
    const auto results = BattleResultCmdMgr::getInstance();
    const auto rules = BattlePluginMgr::getInstance();
    switch (notice) {
      case N::BATTLE_START_END:
        results->notifyDirectionEnd();
        rules->TurnPhase();
        return;
      case N::INPUT_START:
        rules->CPUCardPlay();
        rules->UserAttack();
        return;
      case N::BATTLE_END: return endBattle();
      case N::BATTLE_START:
      case N::CONTINUE: return;
      default: results->notifyDirectionEnd();
    }
  }

  // What the presentation does once the battle's end has been shown: the battle ends, and the
  // mode's policy decides what follows.
  void endBattle() {
    const Ref<BattleMgr> battles = BattleMgr::Instance();
    end_type = BattleParamMgr::Instance()->end_type;
    battles->function()->calcNextBattleIndex();
    battles->battleEnd();
    reported = battles->function()->getInputCmds().value_or(reported);
    const Ref<BattleDirectionMgr> direction = BattleDirectionMgr::Instance();
    policy = direction->extend_direction().as<BattleDirectionExtendStory>();
    ASSERT_TRUE(policy);
    // A battle with models has no presentation yet: the manager keeps the policy alone, and no
    // presentation stands at any step.
    EXPECT_FALSE(direction->_direction());
    end_turn = BattleParamMgr::Instance()->turn;
    event_args = policy->storyEventArgs();
    policy->cbBattleEndDirectEnd();
  }

  void play(std::string_view start_reply) {
    server.inject("StoryMainStart", Fault::body(std::string(start_reply)));
    server.inject("StoryMainEnd", Fault::body(toJson(proto::StoryMainEndReceiveData{})));
    StoryMgr::Instance()->story_id = kStory;
    StoryMgr::Instance()->StoryMainStartSend();
    waitForScene(SCENE_BATTLE);
  }

  std::function<void(N)> on_notice = [this](N notice) { stage(notice); };
  BATTLE_END_TYPE end_type = BATTLE_END_TYPE::STAY;
  std::vector<std::string> reported;
  Ptr<BattleDirectionExtendStory> policy;
  int32_t end_turn = 0;
  std::vector<int32_t> event_args;

  int64_t requests(std::string_view name) const {
    return std::ranges::count(server.requests, name);
  }
};

TEST_F(StoryBattle, IsFoughtFromTheDeckToItsEndAndTheStoryIsCleared) {
  play(R"({"seed":77,"cost_initial":4})");
  EXPECT_EQ(sceneMgr().now_page_id(), toInt(BATTLE5_MODE::STORY));
  BattleMgr::Instance()->set_dravel_operate_mode(DRAVEL_OPERATE_MODE::ALL_AUTO);
  player.waitFor([&] { return end_type != BATTLE_END_TYPE::STAY; }, "the battle's end");
  ASSERT_EQ(end_type, BATTLE_END_TYPE::USER_WIN);
  // The end report holds what the player did in the one battle.
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_FALSE(reported[0].empty());

  // The story's policy ended it: the story battle's own row, and the event arguments of its turn.
  EXPECT_EQ(policy->_btl_id(), 1);
  EXPECT_EQ(event_args, (std::vector<int32_t>{1, 0, 0, end_turn}));

  // The win leads to the story's next part, which ends it at the server, once.
  player.waitFor([&] { return requests("StoryMainEnd") == 1; }, "the story's end");
  waitForScene(SCENE_RESULT);
  EXPECT_EQ(requests("StoryMainEnd"), 1);
  EXPECT_FALSE(BattleMgr::getInstance());
  EXPECT_FALSE(BattleDirectionMgr::getInstance());
}

TEST_F(StoryBattle, ALostBattleGoesBackToTheStoriesWithoutEndingTheStory) {
  play(R"({"seed":77,"cost_initial":4})");
  // Nobody plays for the commander, so the foe wins.
  BattleMgr::Instance()->set_dravel_operate_mode(DRAVEL_OPERATE_MODE::ONE_MANUAL);
  on_notice = [this](N notice) {
    if (notice == N::INPUT_START) return BattlePluginMgr::Instance()->UserAttack();
    stage(notice);
  };
  player.waitFor([&] { return end_type != BATTLE_END_TYPE::STAY; }, "the battle's end");
  ASSERT_EQ(end_type, BATTLE_END_TYPE::ENEMY_WIN);
  waitForScene(SCENE_STORY_MENU);
  EXPECT_EQ(requests("StoryMainEnd"), 0);
  EXPECT_FALSE(BattleMgr::getInstance());
}

}  // namespace
