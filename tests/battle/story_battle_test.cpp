#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/direction/battle_direction_extend_solo.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/staging/battle_action_mgr.h"
#include "cards/box/card_mgr.h"
#include "engine/io/resources.h"
#include "net/api/json.h"
#include "net/api/story/story_play.h"
#include "rules/battle_plugin_mgr.h"
#include "rules/commands/result_commands.h"
#include "rules/tables/story_battle_table.h"
#include "sandbox/server/handlers/story.h"
#include "script/scriptor_base.h"
#include "script/variables/vector_variable.h"
#include "shared/masterdata/skill_table.h"
#include "story/events/npc_event_mgr.h"
#include "story/playback/story_mgr.h"
#include "story/playback/story_tables.h"
#include "support/app_test.h"

namespace {

using namespace battle;
using N = DIRECTION_NOTICE;

constexpr int32_t kStory = 7;

// A main story whose first part is a battle against one Bog Dollop, fought by the player's own
// deck, and whose next part ends the story. It is staged on the 3D field, and the test leaves each
// commander to the computer.
class StoryBattle : public AppTest {
 protected:
  StoryBattle() {
    for (const SCENE_ID scene : {SCENE_STORY_MENU, SCENE_RESULT}) {
      setScene(scene::nameOf(scene),
               R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
    }
    launchInto(SCENE_STORY_MENU);
    // Each skill plays its motions on the field: a whole battle takes a while.
    player.patience = 600;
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

  // The presentation stages the battle on its field; the test only looks on.
  void stage(N notice) {
    if (notice == N::BATTLE_END) noteTheEnd();
  }

  // What the battle's end leaves for the presentation to show.
  void noteTheEnd() {
    end_type = BattleParamMgr::Instance()->end_type;
    const Ref<BattleDirectionMgr> direction = BattleDirectionMgr::Instance();
    policy = direction->_direction()->extend_direction().as<BattleDirectionExtendStory>();
    ASSERT_TRUE(policy);
    EXPECT_TRUE(direction->_direction());
    end_turn = BattleParamMgr::Instance()->turn;
    event_args = policy->storyEventArgs();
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
  // Once the end has been shown, the battle ends.
  player.waitFor(
      [&] {
        const Ref<BattleMgr> battles = BattleMgr::getInstance();
        if (!battles || !battles->function()) return true;
        reported = battles->function()->getInputCmds().value_or(reported);
        return !reported.empty() && !reported[0].empty();
      },
      "the battle's end report");
  // The end report holds what the player did in the one battle.
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_FALSE(reported[0].empty());

  // The story's policy ended it: the story battle's own row, and the event arguments of its turn.
  EXPECT_EQ(policy->_btl_id(), 1);
  ASSERT_EQ(event_args.size(), 4u);
  EXPECT_EQ(event_args[0], 1);
  EXPECT_EQ(event_args[1], 0);
  EXPECT_EQ(event_args[3], end_turn);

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
  BattleMgr::Instance()->set_dravel_operate_mode(DRAVEL_OPERATE_MODE::ALL_MANUAL);
  // The commander attacks with nothing, each turn as soon as it may.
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

// A story's event at the end of the first turn's opening, on the field: it is told that the battle
// is not flat, and where the enemy's mark stands on the screen, which follows the enemy's model.
TEST_F(StoryBattle, AnEventOnTheFieldIsToldWhereTheEnemysModelStands) {
  NPCEventMgr::Instance()->readEvents("STORYBATTLE,1000101,1,0,TURN_PHASE_START,1\n");
  Resources::add("script/npcevent/storybattle/10001/1000101.txt", "Wait 1\n");
  Resources::add("npcevent/storybattle/10001/1000101.csv", "0,1,0,Strike first.\n");
  play(R"({"seed":77,"cost_initial":4})");
  Ptr<ScriptorBase> event;
  player.waitFor(
      [&] {
        const auto staging = BattleDirectionMgr::getInstance()->_direction();
        for (const Ptr<ScriptorBase>& script :
             staging ? staging->direct_list() : std::vector<Ptr<ScriptorBase>>{}) {
          if (script->name() == "1000101") event = script;
        }
        return bool(event);
      },
      "the story's event");
  const auto is_2d = event->getValue<ScriptorVariableNumber>("is_2d");
  ASSERT_TRUE(is_2d);
  EXPECT_EQ(is_2d->getInt(), 0);
  const auto mark = event->getValue<ScriptorVariableVector3>("enemy_tgt_pos0");
  ASSERT_TRUE(mark);
  const auto foe =
      ui::battle::EnemySet::getInstance()->getEnemyForMemberType(BATTLE5_MEMBER_TYPE::ENEMY1);
  ASSERT_TRUE(foe.as<ui::battle::Enemy3D>());
  // Where the model stands on the screen, as the camera saw it a frame ago.
  EXPECT_LT(glm::distance(Vec2(mark->getVector()), Vec2(foe->getTargetPos())), 30.0f);
  EXPECT_FALSE(event->findValue("enemy_tgt_pos1"));
  // The marks stand by the second point of the enemy's target row, in front of the panel.
  const auto& row = foe->_status().target.target_data;
  ASSERT_TRUE(row);
  EXPECT_EQ(foe->getTargetRevisePos(), row->poss[1].e);
  EXPECT_EQ(foe->getTargetPos().z, EnemyTargetCsvData::TARGET_EZ);
}

// An enemy on the field charges with its script and the play list that its role names; the
// charge's waits are over at once when the role names none, or one that is not there. The role
// is the one that the rules' charge named, until the enemy strikes.
TEST_F(StoryBattle, AnEnemyOnTheFieldWhoseChargeHasNoPlayListHoldsNothing) {
  play(R"({"seed":77,"cost_initial":4})");
  player.waitFor(
      [] {
        return BattleDirectionMgr::getInstance() &&
               BattleDirectionMgr::getInstance()->_direction() &&
               ui::battle::EnemySet::getInstance() &&
               ui::battle::EnemySet::getInstance()->getEnemyForMemberType(
                   BATTLE5_MEMBER_TYPE::ENEMY1);
      },
      "the enemy on the field");
  const auto foe =
      ui::battle::EnemySet::getInstance()->getEnemyForMemberType(BATTLE5_MEMBER_TYPE::ENEMY1);
  ASSERT_TRUE(foe.as<ui::battle::Enemy3D>());
  const auto staging = BattleDirectionMgr::getInstance()->_direction();
  SkillDataContainer::Instance()->SetExtensionSkillCsvRollData(
      "9100001,,,,,,\n9100002,,,,,,charge_nowhere\n");
  for (const int32_t role : {9100001, 9100002}) {
    staging->_charge_setup = staging->_charge_end = false;
    foe->_status().charge.role_id = role;
    EXPECT_TRUE(foe->directCharge()) << role;
    EXPECT_TRUE(staging->_charge_setup && staging->_charge_end) << role;
  }
  // A role that is not there charges nothing.
  foe->_status().charge.role_id = 9100003;
  EXPECT_FALSE(foe->directCharge());
  // The rules' charge reaches the enemy's panel, and the blow that follows ends it.
  const auto apply = [](const std::string& line) {
    ResultCmdGroup group("battle5_api_turn_phase");
    group.res_cmd_list.push_back(*BattleResultCmdFunctionBase::convResCmdStr2ResCmd(line));
    BattleResultCmdMgr::Instance()->function()->_exec(&group, false, false);
  };
  apply(cmd::encode(cmd::CHARGE_START{.member = BATTLE5_MEMBER_TYPE::ENEMY1, .role_id = 9100001}));
  EXPECT_EQ(foe->_status().charge.role_id, 9100001);
  EXPECT_TRUE(foe->directCharge());
  apply(cmd::encode(cmd::SKILL{.member = BATTLE5_MEMBER_TYPE::ENEMY1}));
  EXPECT_EQ(foe->_status().charge.role_id, -1);
  SkillDataContainer::Instance()->SetExtensionSkillCsvRollData("");
}

// A panel whose scripts cannot be loaded enters with nothing: no play list is started on the
// field's model, so the presentation has no entry to wait for.
TEST_F(StoryBattle, AnEnemyOnTheFieldWithoutItsEntryScriptPlaysNoEntry) {
  play(R"({"seed":77,"cost_initial":4})");
  player.waitFor([] { return bool(battle::BattleActionMgr::getInstance()); }, "the field");
  const auto actions = battle::BattleActionMgr::getInstance();
  actions->mp_action_member_type = actions->mp_target_member_type = BATTLE5_MEMBER_TYPE::NONE;
  // Never initialised: it has no folders to look its scripts up in.
  const auto lone = SceneObject::create("Lone")->addComponent<ui::battle::Enemy3D>();
  const auto presentation = battle::BattleDirectionMgr::getInstance()->_direction();
  const bool setup = presentation->isEntrySetup();
  const bool ended = presentation->isEntryEnd();
  EXPECT_FALSE(lone->directEntry());
  EXPECT_TRUE(lone->_status().isState(ui::battle::Enemy::STATUS_STATE::ENTRY));
  EXPECT_EQ(presentation->isEntrySetup(), setup);
  EXPECT_EQ(presentation->isEntryEnd(), ended);
  EXPECT_EQ(actions->mp_action_member_type, BATTLE5_MEMBER_TYPE::NONE);
  EXPECT_EQ(actions->mp_target_member_type, BATTLE5_MEMBER_TYPE::NONE);
}

}  // namespace
