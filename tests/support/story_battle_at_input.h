#pragma once

#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_mgr.h"
#include "cards/box/card_mgr.h"
#include "engine/io/resources.h"
#include "net/api/json.h"
#include "net/api/story/story_play.h"
#include "rules/battle_plugin_mgr.h"
#include "story/playback/story_mgr.h"
#include "story/playback/story_tables.h"
#include "support/app_test.h"
#include "ui/effects/screen_effect_mgr.h"

// A flat story battle of the player's own deck against three oozes, brought to the player's first
// input. It answers the battle's phases as its staging would, up to the input, and leaves the
// input open.
class StoryBattleAtInput : public AppTest {
 public:
  StoryBattleAtInput() {
    using N = battle::DIRECTION_NOTICE;
    for (const SCENE_ID scene : {SCENE_STORY_MENU, SCENE_RESULT}) {
      setScene(scene::nameOf(scene),
               R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
    }
    launchInto(SCENE_STORY_MENU);
    cardMgr().CardShowSend();
    player.waitFor([] { return bool(cardMgr().select_deck()); }, "the player's deck");
    StoryMgr::Instance()->initialize();
    StoryBattleDataContainer::Instance()->loadNow(
        [](const std::string&) { return std::string("1,0,0,202,,,,,,3\n"); });
    Resources::add("script/story/main/00007/00007_00.txt", "StoryBattle 1\n");
    Resources::add("story/main/00007.csv", "1,Ann,One\n");
    battle::BattleResultCmdMgr::Instance()->events().phase +=
        [this](const battle::PhaseNotice& phase) {
          const auto results = battle::BattleResultCmdMgr::getInstance();
          const auto rules = battle::BattlePluginMgr::getInstance();
          switch (phase.notice) {
            case N::BATTLE_START: return;
            case N::BATTLE_START_END: results->notifyDirectionEnd(); return rules->TurnPhase();
            case N::INPUT_START:
              battle::BattleDirectionMgr::Instance()->_direction()->input();
              at_input = true;
              return;
            default: return results->notifyDirectionEnd();
          }
        };
    server.inject("StoryMainStart", Fault::body(R"({"seed":77,"cost_initial":4})"));
    StoryMgr::Instance()->story_id = 7;
    StoryMgr::Instance()->StoryMainStartSend();
    waitForScene(SCENE_BATTLE);
    battle::BattleMgr::Instance()->set_dravel_operate_mode(battle::DRAVEL_OPERATE_MODE::ONE_MANUAL);
    player.waitFor([this] { return at_input; }, "the player's input");
    // The presentation fades the battle in; without one the fade of the scene change stays.
    ScreenEffectMgr::Instance()->clearFade();
    player.wait(1);
  }
  bool at_input = false;

 private:
  void TestBody() override {}
};
