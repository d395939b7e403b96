#include "battle/result/battle_direction_host.h"
#include "battle/result/battle_result_cmd_mgr.h"
#include "battle/rules/battle_plugin_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "cards/box/card_mgr.h"
#include "engine/io/resources.h"
#include "net/api/json.h"
#include "net/api/story/story_play.h"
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
    cardMgr().CardShowSend(0, {}, false, false);
    player.waitFor([] { return bool(cardMgr().select_deck()); }, "the player's deck");
    StoryMgr::Instance()->initialize();
    StoryBattleDataContainer::Instance()->loadNow(
        [](const std::string&) { return std::string("1,0,1,101,,,,,,3\n"); });
    Resources::add("script/story/main/00007/00007_00.txt", "StoryBattle 1\n");
    Resources::add("script/story/main/00007/00007_03.txt", "StoryEnd\n");
    Resources::add("story/main/00007.csv", "1,Ann,One\n");
    BattleDirectionHost::notify = [this](N notice) { stage(notice); };
  }
  ~StoryBattle() override { BattleDirectionHost::notify = {}; }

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

  // What the story's staging does once the battle's end has been shown.
  void endBattle() {
    const Ref<BattleMgr> battles = BattleMgr::Instance();
    end_type = BattleParamMgr::Instance()->end_type;
    battles->function()->calcNextBattleIndex();
    battles->battleEnd();
    reported = battles->function()->getInputCmds().value_or(reported);
    StoryMgr::Instance()->onStoryBattleResult(end_type == BATTLE_END_TYPE::USER_WIN);
  }

  BATTLE_END_TYPE end_type = BATTLE_END_TYPE::STAY;
  std::vector<std::string> reported;

  int64_t requests(std::string_view name) const {
    return std::ranges::count(server.requests, name);
  }
};

TEST_F(StoryBattle, IsFoughtFromTheDeckToItsEndAndTheStoryIsCleared) {
  server.inject("StoryMainStart", Fault::body(R"({"seed":77,"cost_initial":4})"));
  server.inject("StoryMainEnd", Fault::body(toJson(proto::StoryMainEndReceiveData{})));
  StoryMgr::Instance()->story_id = kStory;
  StoryMgr::Instance()->StoryMainStartSend();
  waitForScene(SCENE_BATTLE);
  EXPECT_EQ(sceneMgr().now_page_id(), toInt(BATTLE5_MODE::STORY));
  BattleMgr::Instance()->set_dravel_operate_mode(DRAVEL_OPERATE_MODE::ALL_AUTO);
  player.waitFor([&] { return end_type != BATTLE_END_TYPE::STAY; }, "the battle's end");
  ASSERT_EQ(end_type, BATTLE_END_TYPE::USER_WIN);
  // The end report holds what the player did in the one battle.
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_FALSE(reported[0].empty());

  // The win leads to the story's next part, which ends it at the server.
  player.waitFor([&] { return requests("StoryMainEnd") == 1; }, "the story's end");
  waitForScene(SCENE_RESULT);
  EXPECT_FALSE(BattleMgr::getInstance());
}

}  // namespace
