#include "battle/presentation/battle_direction_3d.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/session/npc_events.h"
#include "battle/staging/battle_action_mgr.h"
#include "battle/staging/battle_camera_manage.h"
#include "battle/staging/battle_damage_mgr.h"
#include "net/api/records/card.h"
#include "script/script_fixture.h"
#include "script/scriptor_mgr.h"
#include "shared/masterdata/sphere_tables.h"
#include "support/burst_watch.h"
#include "support/fake_asset_source.h"
#include "support/world_test.h"

namespace {

using namespace battle;
using N = DIRECTION_NOTICE;
using Cmd = BATTLE5_RESULT_CMD;
using Member = BATTLE5_MEMBER_TYPE;
using Step = BattleDirectionBase::STEP;

// The 3D presentation without a field: its staging has its action manager, and no models.
class Presentation3D : public ScriptFixture<WorldTest> {
 protected:
  Presentation3D() {
    // Only the scripts that a test writes exist: the battle finds no others, as the test means.
    allowError("no staging script");
    ScriptorMgr::Instance()->initialize();
    BattleActionMgr::Instance()->initialize();
    BattleDamageMgr::Instance()->initialize();
    direction = SceneObject::create("Direction")->addComponent<BattleDirection3D>();
    direction->initialize(BATTLE5_MODE::PVP);
    const Stage start;
    direction->notify(N::BATTLE_START, start.hold());
    step();
  }
  ~Presentation3D() override { direction->release(); }

  Stage batch(std::vector<ResultCmd> commands) {
    ResultCmdGroup group("test");
    for (ResultCmd& command : commands) group.res_cmd_list.push_back(std::move(command));
    const Stage staged;
    direction->notifyResultCmd(group, staged.hold());
    direction->notifyResultCmdEnd();
    return staged;
  }
  static int64_t raw(Member member) { return toInt(member); }
  // Frames, with the staging's step that the battle's flow gives it.
  void advance(int frames) {
    for (int i = 0; i < frames; ++i) {
      BattleActionMgr::Instance()->update();
      step();
    }
  }

  Ref<FakeAssetSource> loader = FakeAssetSource::make();
  Ref<BattleDirection3D> direction;
};

TEST_F(Presentation3D, ASignalToPlayWithNothingRegisteredHoldsNothing) {
  const auto caller = ScriptorMgr::Instance()->createScriptor("caller");
  direction->notifySignalPlayPreRegistAction(*caller);
  EXPECT_EQ(direction->action_num(), 0);
  // An entry of a kind that is never played starts nothing either.
  BattleActionMgr::Instance()->preregistAction(BattleActionMgr::ACTION_TYPE::Target,
                                               ResultCmdGroup("camera"), {});
  direction->notifySignalPlayPreRegistAction(*caller);
  EXPECT_EQ(direction->action_num(), 0);
  EXPECT_FALSE(direction->isAction());
  // A reaction to nothing ends at once, and is not waited for.
  const Stage buff = batch({{Cmd::BUFF_EFFECT, {raw(Member::USER1), 0, 7, 0}}});
  advance(30);
  EXPECT_EQ(direction->action_num(), 0);
  EXPECT_TRUE(buff.isOver());
}

// A battle starts with nothing running: a fall that the last battle left playing holds none of
// its actions.
TEST_F(Presentation3D, ABattleStartsWithNoFallStillPlaying) {
  direction->_death_play = true;
  ASSERT_TRUE(direction->isAction());
  const Stage start;
  direction->notify(N::BATTLE_START, start.hold());
  step();
  EXPECT_FALSE(direction->isAction());
  EXPECT_EQ(direction->action_num(), 0);
}

// The start's script asks for entries until none is left, then waits for the last to end: with no
// enemy to enter, as when every one has already fallen, it does not wait.
TEST_F(Presentation3D, AStartWithNoEnemyToEnterGoesOnPastTheEntry) {
  const Ref<FakeAssetSource> scripts =
      SceneObject::create("Scripts")->addComponent<FakeAssetSource>();
  scripts->texts["script/battle/3d/start"] =
      "Int target_idx = 0\nWhile target_idx >= 0\n{\n Signal \"EnemyEntry\"\n}\nWaitEntryEnd\n";
  for (const bool entered_before : {false, true}) {
    SCOPED_TRACE(entered_before);
    direction->_entry_setup = direction->_entry_end = entered_before;
    const Stage start;
    direction->notify(N::BATTLE_START_END, start.hold());
    for (int frame = 0; frame < 60 && !start.isOver(); ++frame) {
      ScriptorMgr::Instance()->update(kFrameSeconds, kFrameSeconds);
      advance(1);
    }
    EXPECT_TRUE(start.isOver());
    EXPECT_TRUE(direction->isEntrySetup() && direction->isEntryEnd());
  }
}

TEST_F(Presentation3D, ASkillWithoutItsRowsStillShowsWhatItDid) {
  const Stage skill =
      batch({{Cmd::SKILL, {raw(Member::ENEMY1), 999, raw(Member::USER1), 1, 0, 999, 0}},
             {Cmd::DMG, {raw(Member::USER1), 0, 120, 880, 0, 0, 100, 0, 0, raw(Member::ENEMY1)}}});
  step();
  EXPECT_TRUE(skill.isOver());
  EXPECT_TRUE(direction->_skilldirection().getTarget(Cmd::DMG, 0));
  EXPECT_EQ(BattleActionMgr::Instance()->preregistered(), 0u);
}

// On the field the last hold store of a run holds the hits behind it until the running script
// ends, with a script of its own or, as here without a commander's panel, without one; a hold
// store before another does not.
TEST_F(Presentation3D, TheLastHoldStoreOfARunHoldsTheRestEvenWithoutAScript) {
  loader->serveAgain();
  loader->texts["script/battle/3d/msg_wait"] = "Wait 0.5";
  const auto hit = [&](ResultCmd command) {
    ResultCmdGroup group("hit");
    group.res_cmd_list.push_back(std::move(command));
    direction->notifyBtlActResultCmd(group);
  };
  for (const int stores : {1, 2}) {
    SCOPED_TRACE(stores);
    const Stage waiting = batch({{Cmd::WAIT_AND_SEE, {raw(Member::ENEMY1)}}});
    advance(1);
    ASSERT_FALSE(waiting.isOver());
    for (int i = 0; i < stores; ++i) hit(ResultCmd::of(cmd::HOLD_STORE{.member = Member::USER1}));
    hit(ResultCmd::of(cmd::DMG{.target = Member::USER1,
                               .role_index = stores,
                               .damage = 120,
                               .hp = 880,
                               .actor = Member::ENEMY1}));
    direction->notifyBtlActResultCmdEnd();
    EXPECT_FALSE(direction->_skilldirection().getTarget(Cmd::DMG, stores));
    for (int frame = 0; frame < 60 && !waiting.isOver(); ++frame) {
      ScriptorMgr::Instance()->update(kFrameSeconds, kFrameSeconds);
      advance(1);
    }
    EXPECT_TRUE(waiting.isOver());
    EXPECT_TRUE(direction->_skilldirection().getTarget(Cmd::DMG, stores));
  }
}

// On the field every change to one burst state in a batch is one presentation, whoever's it is.
TEST_F(Presentation3D, TheChangesToOneBurstStatePlayAsOne) {
  loader->serveAgain();
  loader->texts["script/battle/3d/player_burst_normal"] = "Wait 0.1";
  loader->requests.clear();
  const Stage bursts = batch({{Cmd::USER_BURST_GAUGE_STATE_CHANGE, {raw(Member::USER1), 1}},
                              {Cmd::USER_BURST_GAUGE_STATE_CHANGE, {raw(Member::ENEMY1), 1}}});
  for (int frame = 0; frame < 60 && !bursts.isOver(); ++frame) {
    ScriptorMgr::Instance()->update(kFrameSeconds, kFrameSeconds);
    advance(1);
  }
  EXPECT_TRUE(bursts.isOver());
  EXPECT_EQ(std::ranges::count(loader->requests, "script/battle/3d/player_burst_normal"), 1);
}

// The field's presentation, which notes each burst state that it brings the panels to.
class WatchedField : public NotesBurstStates<BattleDirection3D> {
  COMPONENT(WatchedField, BattleDirection3D);
};
REGISTER_COMPONENT(WatchedField);

// A burst state that no script shows is dropped on the field, with the changes to it that it
// gathered; one whose script is missing still brings the panels to it.
TEST_F(Presentation3D, ABurstStateWithNoScriptIsDroppedAndAMissingScriptIsNot) {
  const Ref<WatchedField> field = SceneObject::create("Field")->addComponent<WatchedField>();
  field->initialize(BATTLE5_MODE::PVP);
  const Stage start;
  field->notify(N::BATTLE_START, start.hold());
  step();
  using State = USER_BURST_GAUGE_STATE;
  struct Case {
    const char* what;
    State state;
    std::vector<State> shown;
  };
  const Case cases[] = {
      {"no state", State::NONE, {}},
      {"an entry, its script missing", State::BURST, {State::BURST, State::BURST}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    field->shown_bursts.clear();
    ResultCmdGroup group("test");
    for (const Member member : {Member::USER1, Member::USER2}) {
      group.res_cmd_list.push_back(
          ResultCmd::of(cmd::USER_BURST_GAUGE_STATE_CHANGE{.member = member, .state = c.state}));
    }
    const Stage staged;
    field->notifyResultCmd(group, staged.hold());
    field->notifyResultCmdEnd();
    advance(10);
    EXPECT_TRUE(field->direct_list().empty());
    EXPECT_EQ(field->shown_bursts, c.shown);
    EXPECT_TRUE(staged.isOver());
  }
  field->release();
}

// The enemy's charge ends with the camera turning to the one who acts next, with its script or
// without one, also one found missing only later: the mode's event at the charge, and whatever
// else the action's end brings, comes after the turn, and the mode is asked for it once.
TEST_F(Presentation3D, AfterTheChargeTheCameraTurnsBeforeTheActionsEndIsLookedAt) {
  BattleParamMgr::Instance()->initialize(BATTLE5_MODE::EXPLORE);
  direction->initialize(BATTLE5_MODE::EXPLORE);
  const Stage start;
  direction->notify(N::BATTLE_START, start.hold());
  const Ref<BattleCameraManage> camera =
      SceneObject::create("Camera")->addComponent<BattleCameraManage>();
  const Ref<FakeAssetSource> scripts =
      SceneObject::create("Scripts")->addComponent<FakeAssetSource>();
  // The camera's request, and whether its move still runs, each time the mode is asked.
  std::vector<std::string> asked;
  NpcEvents::play = [&](bool, const std::vector<int32_t>& args) -> Ptr<ScriptorBase> {
    if (!args.empty() && args[0] == toInt(Step::CHARGE)) {
      asked.push_back(fmt::format("{}{}", enumName(camera->cameraType),
                                  direction->isAction() ? " moving" : ""));
    }
    return nullptr;
  };
  enum class Charge { PLAYED, MISSING, FOUND_MISSING_LATER };
  for (const Charge charge : {Charge::PLAYED, Charge::MISSING, Charge::FOUND_MISSING_LATER}) {
    SCOPED_TRACE(static_cast<int>(charge));
    scripts->texts.clear();
    if (charge == Charge::PLAYED) scripts->texts["script/battle/3d/charge"] = "Wait 0.2";
    scripts->answers_later = charge == Charge::FOUND_MISSING_LATER;
    camera->cameraType = CAMERA_TYPE::All;
    asked.clear();
    const Stage end;
    direction->notify(N::TURN_PHASE_END, end.hold());
    for (int frame = 0; frame < 60 && !end.isOver(); ++frame) {
      ScriptorMgr::Instance()->update(kFrameSeconds, kFrameSeconds);
      advance(1);
    }
    EXPECT_TRUE(end.isOver());
    EXPECT_EQ(direction->step(), Step::CHARGE);
    EXPECT_THAT(asked, testing::ElementsAre("Select"));
    // Only an enemy model's charge tells the scripts that it has been set up and has ended.
    EXPECT_FALSE(direction->isChargeSetup());
    EXPECT_FALSE(direction->isChargeEnd());
  }
  NpcEvents::play = {};
}

// Skills whose role rows name a play list, over a party of one commander; the cut-in scripts only
// wait, and raise nothing.
class Presentation3DSkills : public Presentation3D {
 protected:
  Presentation3DSkills() {
    SkillDataContainer::Instance()->loadNow([](const std::string& path) -> std::string {
      if (path.ends_with("/skill_player.csv")) {
        return "1,Strike,,,,,,,,,ATTACK\n2,Snare,,,,,,,,,JAMMING\n";
      }
      if (path.ends_with("/skill_role_player.csv")) return "1,,cut,atk_01\n";
      return "";
    });
    BattleParamMgr::Instance()->initialize(BATTLE5_MODE::PVP);
    hands = BattleParamMgr::Instance()->getMemberData(Member::USER1)->dravel->hands_data;
    // The staging's set-up has put a file loader of its own in front of the fixture's.
    scripts->texts["script/battle/3d/player_skillcutin"] = "Wait 0.5";
  }
  Ref<FakeAssetSource> scripts = SceneObject::create("Scripts")->addComponent<FakeAssetSource>();
  Ptr<HandsData> hands;
};

// A card's skill whose card has no row is not staged: its hits show at once, the card is spent,
// and no model action is left waiting for a signal that never comes.
TEST_F(Presentation3DSkills, ACardSkillWithoutItsCardShowsWhatItDidAtOnce) {
  const auto card = BATTLE5_CARD_TYPE::CARD1;
  ASSERT_TRUE(hands->addHand(card, BATTLE5_SPHR_SLOT::NONE, false));
  const Stage skill =
      batch({{Cmd::CARD_SKILL,
              {raw(Member::USER1), toInt(card), 1, raw(Member::ENEMY1), 1, 0, 0, 0, 1, 0, 0, 0}},
             {Cmd::DMG, {raw(Member::ENEMY1), 0, 120, 880, 0, 0, 100, 0, 0, raw(Member::USER1)}}});
  step();
  EXPECT_TRUE(skill.isOver());
  EXPECT_TRUE(direction->_skilldirection().getTarget(Cmd::DMG, 0));
  EXPECT_FALSE(hands->getHandSlot(card, BATTLE5_SPHR_SLOT::NONE));
  EXPECT_EQ(BattleActionMgr::Instance()->preregistered(), 0u);
}

// A burst skill whose commander has no panel is not staged, but its hits still show at once.
TEST_F(Presentation3DSkills, ABurstSkillWithoutItsCommandersPanelShowsWhatItDidAtOnce) {
  const Stage skill =
      batch({ResultCmd::of(cmd::BURST_SKILL{.member = Member::USER1,
                                            .skill_id = 1,
                                            .target = Member::ENEMY1,
                                            .skill_lv = 1,
                                            .role_id = 1}),
             {Cmd::DMG, {raw(Member::ENEMY1), 0, 120, 880, 0, 0, 100, 0, 0, raw(Member::USER1)}}});
  step();
  EXPECT_TRUE(skill.isOver());
  EXPECT_TRUE(direction->_skilldirection().getTarget(Cmd::DMG, 0));
  EXPECT_TRUE(direction->direct_list().empty());
}

// A sphere's skill makes a shortened run with the skills queued after it, but a chalice's does not.
TEST_F(Presentation3DSkills, AChalicesSkillMakesNoRunWithTheSkillsAfterIt) {
  SphrContainer::Instance()->loadNow([](const std::string& path) -> std::string {
    return path.ends_with("/sphr.csv") ? "7,7,Ember,,NORMAL\n8,8,Cup,,CHALICE\n" : "";
  });
  const auto deck = BattleParamMgr::Instance()->getMemberData(Member::USER1)->dravel->deck_data;
  const auto sphere = [] {
    return ResultCmd{Cmd::SPHR_SKILL,
                     {raw(Member::USER1), toInt(BATTLE5_SPHR_SLOT::SLOT1), 1, raw(Member::ENEMY1),
                      1, 0, 0, 0, 1, 0, 0}};
  };
  for (const auto& [id, runs] : {std::pair{8, false}, std::pair{7, true}}) {
    SCOPED_TRACE(id);
    deck->setSphrBattleData(0, makePtr<proto::SphrInfo>(proto::SphrInfo{.sphrid = id}));
    BattleActionMgr::Instance()->initialize();
    // Two card skills that may make a run with it follow in the queue.
    const Stage staged = batch(
        {sphere(),
         {Cmd::CARD_SKILL, {raw(Member::USER1), 1, 2, raw(Member::ENEMY1), 1, 0, 0, 0, 1, 0, 0, 0}},
         {Cmd::CARD_SKILL,
          {raw(Member::USER1), 2, 2, raw(Member::ENEMY1), 1, 0, 0, 0, 1, 0, 0, 0}}});
    step();
    ASSERT_TRUE(direction->isDirect());
    EXPECT_EQ(BattleActionMgr::Instance()->mp_omit_play, runs);
    for (int frame = 0; frame < 300 && !staged.isOver(); ++frame) {
      ScriptorMgr::Instance()->update(kFrameSeconds, kFrameSeconds);
      advance(1);
    }
    ASSERT_TRUE(staged.isOver());
  }
}

// A cut-in that ends without its signal takes its model action along: the next skill's signal
// plays that skill's own action, never the one left behind.
TEST_F(Presentation3DSkills, ASkillsActionIsNeverPlayedByTheNextSkillsSignal) {
  scripts->texts["script/battle/3d/enemy_skillcutin"] = "Signal \"PlayPreRegistAction\"\nWait 0.5";
  const auto playOut = [this](const Stage& staged) {
    for (int frame = 0; frame < 300 && !staged.isOver(); ++frame) {
      ScriptorMgr::Instance()->update(kFrameSeconds, kFrameSeconds);
      advance(1);
    }
    ASSERT_TRUE(staged.isOver());
  };
  const Ref<BattleActionMgr> actions = BattleActionMgr::Instance();
  // The sphere's cut-in never gives the signal.
  const Stage sphere = batch({{Cmd::SPHR_SKILL,
                               {raw(Member::USER1), toInt(BATTLE5_SPHR_SLOT::SLOT1), 1,
                                raw(Member::ENEMY1), 1, 0, 0, 0, 1, 0, 0}}});
  step();
  ASSERT_TRUE(direction->isDirect());
  playOut(sphere);
  EXPECT_EQ(actions->preregistered(), 0u);
  EXPECT_EQ(direction->action_num(), 0);

  // The enemy's skill gives it: its own action plays, the enemy on the commander.
  actions->mp_action_member_type = Member::NONE;
  actions->mp_target_member_type = Member::NONE;
  const Stage enemy =
      batch({{Cmd::SKILL, {raw(Member::ENEMY1), 2, raw(Member::USER1), 1, 0, 1, 0}}});
  for (int frame = 0; frame < 30 && actions->mp_action_member_type == Member::NONE; ++frame) {
    ScriptorMgr::Instance()->update(kFrameSeconds, kFrameSeconds);
    advance(1);
  }
  EXPECT_EQ(actions->mp_action_member_type, Member::ENEMY1);
  EXPECT_EQ(actions->mp_target_member_type, Member::USER1);
  playOut(enemy);
  EXPECT_EQ(actions->preregistered(), 0u);
  EXPECT_EQ(direction->action_num(), 0);
}

}  // namespace
