#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/hud/buddies/buddy.h"
#include "battle/hud/buddies/buddy_slot_set.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/hand.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/hud/panels/retire_btn.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "engine/io/resources.h"
#include "engine/io/stored_settings.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/widgets/label.h"
#include "journeys/battle_journey.h"
#include "net/proto_mgr.h"
#include "rules/battle_host.h"
#include "sandbox/server/handlers/story.h"
#include "story/events/npc_event_mgr.h"

namespace {

using namespace ui::battle;
using Member = BATTLE5_MEMBER_TYPE;

constexpr int32_t kFerry = 10202;

// The episode with the chapter's battle, reached from home through the story menu: its lines, the
// battle against two oozes on the ferry, then the rest of the episode and its result.
class StoryBattleJourney : public BattleJourney {
 protected:
  void SetUp() override {
    createUser();
    server.edit([this](sandbox::Call& call) { prepare(call); });
    launchInto(SCENE_HOME);
  }
  virtual void prepare(sandbox::Call& call) {
    call.state<sandbox::StoryProgress>().cleared = {10001, 10101, 10102, 10103, 10201};
  }

  void openTheFerryman() {
    openEpisode(
        "The Drowned Bell", "The Ferryman's Price",
        [this] { player.screenshot("story_battle_episode"); },
        [this] {
          player.sees("The ferryman will not take coin. He wants a fight.");
          player.screenshot("story_battle_lines");
        });
  }

  static int64_t enemyHp() {
    int64_t hp = 0;
    for (const Member foe : {Member::ENEMY1, Member::ENEMY2}) {
      if (const auto data = battle::BattleParamMgr::getInstance()->getMemberData(foe)) {
        hp += std::max<int64_t>(data->battle_param.hp, 0);
      }
    }
    return hp;
  }
  static int64_t commanderHp() {
    return battle::BattleParamMgr::getInstance()->getPlayerMemberData()->battle_param.hp;
  }
  static Ref<Enemy> livingFoe() {
    for (const Member foe : {Member::ENEMY1, Member::ENEMY2}) {
      const auto data = battle::BattleParamMgr::getInstance()->getMemberData(foe);
      if (data && data->battle_param.hp > 0)
        return EnemySet::getInstance()->getEnemyForMemberType(foe);
    }
    return {};
  }

  // Taps the affordable cards of the hand, each onto what its skill aims at, then End.
  void playTheHand() {
    if (!isInput()) return;
    tapAffordableCards([this](const Ref<Hand>&) {
      if (const auto foe = livingFoe()) player.tap(foe->_target_fx());
    });
    player.tap(EndBtn::getInstance());
  }
};

TEST_F(StoryBattleJourney, TheFerrymanIsFoughtCardByCardAndTheStoryGoesOn) {
  openTheFerryman();
  waitForInput();
  ASSERT_TRUE(isInput());
  player.wait(0.5);
  player.screenshot("story_battle_first_input");
  EXPECT_EQ(EnemySet::getInstance()->_enemy_list().size(), 2u);
  // Each card tells the power of its skill.
  for (int32_t i = 0; i < 5; ++i) EXPECT_GT(card(i)->icon()->power(), 0) << i;

  const int64_t full = enemyHp();
  const int64_t commander = commanderHp();
  playTheHand();
  // The plays are staged, and then the foes' turn.
  player.waitFor([] { return step() == Step::USER_PHASE_ATTACK; }, "the attack");
  // The input is over: no enemy is offered as a target while the plays are staged.
  for (const Ref<Enemy>& enemy : EnemySet::getInstance()->_enemy_list()) {
    EXPECT_EQ(enemy->_status().target.state, battle::TARGET_STATE::OFF);
  }
  player.wait(0.9);
  player.screenshot("story_battle_skill");
  player.waitFor(
      [] {
        return step() == Step::ENEMY_PHASE_START || step() == Step::ENEMY_PHASE_ATTACK || isOver();
      },
      "the foes' turn");
  player.wait(0.8);
  player.screenshot("story_battle_enemy_turn");
  waitForInput();
  ASSERT_FALSE(isOver());
  EXPECT_LT(enemyHp(), full);
  int64_t lowest = commanderHp();

  bool seen_fallen = false;
  for (int turn = 0; turn < 30 && !isOver(); ++turn) {
    playTheHand();
    waitForInput();
    if (isOver()) break;
    lowest = std::min(lowest, commanderHp());
    // A foe that has fallen has left the field, with its gauge.
    for (const Member foe : {Member::ENEMY1, Member::ENEMY2}) {
      const auto data = battle::BattleParamMgr::getInstance()->getMemberData(foe);
      if (!data || data->battle_param.hp > 0) continue;
      const auto enemy = EnemySet::getInstance()->getEnemyForMemberType(foe);
      ASSERT_TRUE(enemy);
      EXPECT_FALSE(enemy->_obj()->activeInHierarchy());
      if (!std::exchange(seen_fallen, true)) player.screenshot("story_battle_foe_fallen");
    }
  }
  EXPECT_TRUE(seen_fallen);
  ASSERT_TRUE(isOver());
  // The foes struck back on their turns.
  EXPECT_LT(lowest, commander);
  // The story goes on after the fight, and ends with its result.
  waitForScene(SCENE_STORY);
  player.screenshot("story_battle_after");
  for (int taps = 0; taps < 30 && !sceneMgr().isNowSceneID(SCENE_RESULT); ++taps) {
    player.wait(1);
    if (sceneMgr().isNowSceneID(SCENE_STORY)) player.tapScreen();
  }
  waitForScene(SCENE_RESULT);
  player.wait(2);
  player.screenshot("story_battle_result");
  EXPECT_TRUE(std::ranges::count(server.state<sandbox::StoryProgress>().cleared, kFerry) == 1);
}

// From the tap on the last line to the player's first choice: the scene's fade and load, the
// battle's belt while the foes take their places, the battle screen coming in, the turn's belt and
// the hand dealt.
TEST_F(StoryBattleJourney, TheFirstInputOpensSoonAfterTheTapThatStartsTheBattle) {
  openTheFerryman();
  bool saw_start = false;
  bool saw_turn = false;
  bool saw_buddies = false;
  player.waitFor(
      [&] {
        saw_start |= player.canSee("Battle Start!");
        saw_turn |= player.canSee("Your Turn");
        // The buddy's burst skills lie where the hand comes in, and show only when it is raised.
        const auto buddies = BuddySlotSet::getInstance();
        saw_buddies |= buddies && buddies->object()->activeInHierarchy();
        return isInput() || isOver();
      },
      "the player's input");
  ASSERT_TRUE(isInput());
  const double opening = Time::now() - battle_tap_time;
  RecordProperty("opening_seconds", fmt::format("{:.2f}", opening));
  EXPECT_LE(opening, 2.0);
  EXPECT_TRUE(saw_start);
  EXPECT_TRUE(saw_turn);
  EXPECT_FALSE(saw_buddies);
  // Both foes have come onto the field.
  ASSERT_EQ(EnemySet::getInstance()->_enemy_list().size(), 2u);
  for (const Ref<Enemy>& enemy : EnemySet::getInstance()->_enemy_list()) {
    EXPECT_TRUE(enemy->_obj()->activeInHierarchy());
  }
}

// With every commander played by hand the computer plays nothing at the input's start: the input
// opens all the same, on the first turn and on the next.
TEST_F(StoryBattleJourney, PlayingEveryCommanderByHandStillOpensTheNextInput) {
  openTheFerryman();
  waitForInput();
  player.tap(AutoBtn::getInstance());
  player.tap("I play them all");
  player.tap(EndBtn::getInstance());
  player.waitFor([] { return isOver() || battle::BattleParamMgr::getInstance()->turn >= 2; },
                 "the next turn");
  ASSERT_FALSE(isOver());
  waitForInput();
  EXPECT_TRUE(isInput());
  EXPECT_EQ(battle::BattleParamMgr::getInstance()->turn, 2);
}

// The player takes every commander by hand and passes each of them, turn after turn: the foes win,
// and the story menu comes back without the chapter cleared.
TEST_F(StoryBattleJourney, PlayingNothingLosesAndTheChapterStaysOpen) {
  openTheFerryman();
  waitForInput();
  const auto& panels = DravelPanelSet::getInstance()->dravelpanels();
  const auto shown = std::ranges::count_if(
      panels, [](const auto& panel) { return panel && panel->_member_type() != Member::NONE; });
  if (shown < 2) GTEST_SKIP() << "the battle screen shows no panels of the team-mates yet";
  player.tap(AutoBtn::getInstance());
  player.tap("I play them all");
  player.screenshot("story_battle_nothing_played");
  for (int press = 0; press < 200 && !isOver(); ++press) {
    waitForInput();
    if (isOver()) break;
    player.tap(EndBtn::getInstance());
    player.wait(0.3);
  }
  ASSERT_TRUE(isOver());
  waitForScene(SCENE_STORY_MENU);
  player.wait(1);
  player.screenshot("story_battle_lost");
  EXPECT_EQ(std::ranges::count(server.state<sandbox::StoryProgress>().cleared, kFerry), 0);
  EXPECT_EQ(std::ranges::count(server.requests, "StoryMainEnd"), 0);
}

// A story's battle has no retire button; given up through the battle manager, it reports its end
// and goes home at once. The server's answer to an end that names no boss changes nothing, and no
// window comes up.
TEST_F(StoryBattleJourney, GivingUpTheBattleGoesHomeAndStaysThere) {
  openTheFerryman();
  waitForInput();
  EXPECT_FALSE(RetireBtn::getInstance());
  std::optional<proto::CommonReceiveData> answer;
  Object listener;
  api().onTeamBattleSoloEnd +=
      bind(&listener, [&](const auto&, const auto& cmndata) { answer = cmndata; });
  battle::BattleMgr::Instance()->retire();
  waitForScene(SCENE_HOME);
  player.waitFor([&] { return answer.has_value(); }, "the end's answer");
  EXPECT_TRUE(answer->ok());
  player.wait(2);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_HOME));
  EXPECT_FALSE(player.canSee("No raid is under way."));
  EXPECT_EQ(std::ranges::count(server.requests, "TeamBattleSoloEnd"), 1);
  EXPECT_THAT(server.lastJson("TeamBattleSoloEnd"), testing::HasSubstr(R"("is_clear":0)"));
  EXPECT_EQ(std::ranges::count(server.state<sandbox::StoryProgress>().cleared, kFerry), 0);
}

TEST_F(StoryBattleJourney, AutoPlaysTheBattleToItsEnd) {
  openTheFerryman();
  waitForInput();
  player.tap(AutoBtn::getInstance());
  player.screenshot("story_battle_auto_window");
  player.tap("All by computer");
  // The turns pass without a tap.
  player.waitFor([] { return isOver() || battle::BattleParamMgr::getInstance()->turn >= 2; },
                 "the next turn");
  player.screenshot("story_battle_auto");
  for (int second = 0; second < 120 && !isOver(); ++second) player.wait(1);
  ASSERT_TRUE(isOver());
  waitForScene(SCENE_STORY);
}

TEST_F(StoryBattleJourney, TakingBackTheAutoWaitsForThePlayerAtTheNextInput) {
  openTheFerryman();
  waitForInput();
  player.tap(AutoBtn::getInstance());
  player.tap("All by computer");
  player.waitFor([] { return isOver() || battle::BattleParamMgr::getInstance()->turn >= 2; },
                 "the next turn");
  ASSERT_FALSE(isOver());
  // Back to playing the own commander: the next input waits for the player.
  player.tap(AutoBtn::getInstance());
  player.tap("Allies by computer");
  waitForInput();
  ASSERT_FALSE(isOver());
  const int32_t turn = battle::BattleParamMgr::getInstance()->turn;
  player.wait(5);
  EXPECT_TRUE(isInput());
  EXPECT_EQ(battle::BattleParamMgr::getInstance()->turn, turn);
  EXPECT_EQ(StoredSettings::getInt("OPERATE_MODE", -1), toInt(DRAVEL_OPERATE_MODE::ONE_MANUAL));
  player.screenshot("story_battle_auto_taken_back");
  playTheHand();
  player.waitFor([&] { return isOver() || battle::BattleParamMgr::getInstance()->turn > turn; },
                 "the turn after the player's");
}

// A charmed commander throws its hand away: the cards leave the hand, the hand comes down from the
// buddies that the player had raised it to, and the battle goes on once that has been shown.
TEST_F(StoryBattleJourney, AThrownAwayHandLeavesTheHandAndComesDownFromTheBuddies) {
  openTheFerryman();
  waitForInput();
  ASSERT_TRUE(isInput());
  player.wait(0.5);
  const Ref<BuddyBtn> buddy = BuddyBtn::getInstance();
  ASSERT_TRUE(buddy);
  player.tap(buddy);
  player.waitFor([&] { return buddy->is_up(); }, "the hand raised to the buddies");
  player.wait(0.5);

  auto& hands = *battle::BattleParamMgr::getInstance()->getPlayerMemberData()->dravel->hands_data;
  battle::cmd::HAND_DISCARD discard{.member = Member::USER1};
  for (int32_t i = 0; i < 2; ++i) discard.cards[i] = hands.getHandSlot(i)->hand.card_type;
  ASSERT_NE(discard.cards[0], BATTLE5_CARD_TYPE::NONE);
  battle::ResultCmdGroup thrown("battle5_api_user_phase");
  thrown.res_cmd_list.push_back(battle::ResultCmd::of(discard));
  const battle::CommandBatch batch{.group = &thrown};
  battle::BattleResultCmdMgr::getInstance()->events().batch(batch);
  player.wait(0.1);
  for (size_t i = 0; i < 2; ++i) {
    const BATTLE5_CARD_TYPE card = discard.cards[i];
    EXPECT_FALSE(hands.getHandSlot(card, BATTLE5_SPHR_SLOT::NONE)) << i;
    EXPECT_FALSE(HandSlotSet::getInstance()->getHand(card, BATTLE5_SPHR_SLOT::NONE)) << i;
  }
  // Its script plays: it brings the hand down, and the batch waits for it.
  EXPECT_FALSE(buddy->is_up());
  EXPECT_FALSE(batch.stage.isOver());
  player.screenshot("story_battle_hand_thrown_away");
  player.waitFor([&] { return batch.stage.isOver(); }, "the thrown hand's staging");
  EXPECT_TRUE(isInput());
}

// A commander's panel stands at the screen's left edge: the numbers of the hits that it takes stay
// whole on the screen, five digits on the player's own and four on a team-mate's, critical too.
TEST_F(StoryBattleJourney, TheNumbersOfHitsOnTheCommandersPanelsStayOnTheScreen) {
  openTheFerryman();
  waitForInput();
  const auto numbersInView = [] {
    int32_t shown = 0;
    for (const Ref<Label>& label : SceneObject::findComponents<Label>()) {
      const Ref<SceneObject> parent = label->object()->parent();
      if (!parent || parent->name() != "DamageNum(Clone)" || !label->isActiveAndEnabled()) continue;
      const Ref<Camera> camera = Camera::forLayer(label->object()->layer());
      ASSERT_TRUE(camera);
      const Rect bounds = label->localBounds();
      for (const float x : {bounds.x, bounds.max().x}) {
        const Vec2 point =
            camera->worldToScreen(label->object()->localToWorld({x, bounds.center().y, 0}));
        EXPECT_TRUE(camera->pixelRect().contains(point)) << label->text() << " at " << point.x;
      }
      ++shown;
    }
    EXPECT_GT(shown, 0);
  };
  const auto& panels = DravelPanelSet::getInstance()->dravelpanels();
  for (size_t i = 0; i < panels.size(); ++i) {
    const Ref<DravelPanelBase>& panel = panels[i];
    if (!panel || panel->_member_type() == Member::NONE) continue;
    SCOPED_TRACE(i);
    const int64_t hit = i == 0 ? 99'999 : 9'999;
    panel->directDamage(hit, 1, ATTR::FIRE, 100, 1, 1, -1, battle::BATTLE_DMG_TYPE::NORMAL);
    player.wait(0.25);
    numbersInView();
    player.screenshot(fmt::format("story_battle_commander_number{}", i));
    player.wait(1);
  }
}

// The game is killed in the middle of the battle: the next start has the account and the
// chapters as they were, and the chapter can be fought again from its start.
TEST_F(StoryBattleJourney, KilledInTheBattleTheNextStartKeepsTheAccountAndTheChapters) {
  openTheFerryman();
  waitForInput();
  playTheHand();
  waitForInput();
  ASSERT_FALSE(isOver());
  const auto cleared = server.state<sandbox::StoryProgress>().cleared;
  quit();

  launchInto(SCENE_HOME);
  EXPECT_EQ(gameMgr().user_info()->name, "Tester");
  EXPECT_EQ(server.state<sandbox::StoryProgress>().cleared, cleared);
  openTheFerryman();
  waitForInput();
  EXPECT_EQ(battle::BattleParamMgr::getInstance()->turn, 1);
  player.screenshot("story_battle_after_restart");
}

// The stage map fills the screen behind the flat battle, so a window draws it every frame: it is
// drawn solid, in one pass, and not with the outlined and blended look of a character.
TEST_F(StoryBattleJourney, TheStageMapBehindTheBattleIsDrawnSolidInOnePass) {
  openTheFerryman();
  waitForInput();
  Ref<Camera> field;
  for (const Ref<Camera>& camera : SceneObject::findComponents<Camera>()) {
    if (camera->object()->name() == "Camera2D" && camera->isActiveAndEnabled()) field = camera;
  }
  ASSERT_TRUE(field);
  int32_t maps = 0;
  for (const Ref<Drawable>& drawable : SceneObject::findComponents<Drawable>()) {
    const auto* renderer = dynamic_cast<const Renderer*>(drawable.get());
    if (!renderer || !drawable->isActiveAndEnabled() ||
        !field->seesLayer(drawable->object()->layer())) {
      continue;
    }
    for (const Ptr<Material>& material : renderer->sharedMaterials()) {
      ASSERT_TRUE(material);
      const auto passes = material->shader()->passes();
      ASSERT_EQ(passes.size(), 1u) << drawable->object()->name();
      EXPECT_EQ(passes[0].blend, Shader::Blend::Opaque);
      ++maps;
    }
  }
  EXPECT_GT(maps, 0);
}

}  // namespace

namespace {

// The navigator speaks at the battle's start; touches wait for her, and the battle goes on.
TEST_F(StoryBattleJourney, ANavigatorsLinesComeAtTheirStepAndTheBattleGoesOnAfter) {
  NPCEventMgr::Instance()->readEvents("STORYBATTLE,9090000101,90900001,0,BATTLESTART_END\n");
  Resources::add("script/npcevent/storybattle/90900001/9090000101.txt",
                 "MsgWindow guide CreateNPC\nguide SetNPCTalk 0\nguide Open\nWait guide\n"
                 "guide SetNPCTalk 1\nguide Open\nWait guide\nguide Close\nWait 0.2\n");
  Resources::add("npcevent/storybattle/90900001/9090000101.csv",
                 "0,1,0,The ferryman strikes hard. Hit him before he can.\n"
                 "1,1,1,Tap a card and then the foe it is for.\n");
  openTheFerryman();
  player.sees("The ferryman strikes hard. Hit him before he can.");
  player.wait(0.5);
  player.screenshot("story_battle_npc_event");
  EXPECT_FALSE(isInput());
  player.tapScreen();
  player.sees("Tap a card and then the foe it is for.");
  player.tapScreen();
  waitForInput();
  ASSERT_TRUE(isInput());
  EXPECT_FALSE(NPCEventMgr::Instance()->isEvent());
  player.doesNotSee("Tap a card and then the foe it is for.");
}

// Three blows of the attack's reply come cut short: the state could no longer follow the rules, so
// the battle ends as a failed one with the error dialog, and the story menu comes back with nothing
// granted.
TEST_F(StoryBattleJourney, AnAttackWhoseReplyCannotBeReadEndsTheBattleAsAFailedOne) {
  expectError("in the reply \"battle5_api_user_attack\"; the battle ends");
  openTheFerryman();
  waitForInput();
  int32_t cut = 0;
  const auto deliver = battle::BattleHost::add_result_group;
  battle::BattleHost::add_result_group = [deliver, &cut](const battle::ResultGroup& group) {
    battle::ResultGroup broken = group;
    for (std::string& line : broken.lines) {
      if (group.name != "battle5_api_user_attack" || cut == 3 || !line.starts_with("60,")) continue;
      line.resize(line.find(',', 3));
      ++cut;
    }
    deliver(broken);
  };
  const int32_t exp = gameMgr().user_info()->exp;
  playTheHand();
  player.sees("The battle's data could not be read. The battle has ended.");
  player.screenshot("story_battle_unreadable");
  EXPECT_GT(cut, 0);
  player.tapScreen();
  waitForScene(SCENE_STORY_MENU);
  EXPECT_EQ(std::ranges::count(server.state<sandbox::StoryProgress>().cleared, kFerry), 0);
  EXPECT_EQ(gameMgr().user_info()->exp, exp);
}

}  // namespace
