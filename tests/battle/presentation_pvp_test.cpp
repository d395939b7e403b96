#include "arena/pvp_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/battle_model_variable.h"
#include "battle/presentation/battle_direction_pvp.h"
#include "battle/presentation/battle_direction_pvp_online.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/staging/battle_action_mgr.h"
#include "battle/staging/battle_camera_manage.h"
#include "battle/state/member_data.h"
#include "models/motion/model_control_base.h"
#include "rules/battle_host.h"
#include "rules/commands/result_commands.h"
#include "script/script_fixture.h"
#include "script/scriptor_mgr.h"
#include "shared/global/const.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/skill_table.h"
#include "support/burst_watch.h"
#include "support/fake_asset_source.h"
#include "support/world_test.h"
#include "ui/effects/screen_effect_mgr.h"

namespace {

using namespace battle;
using N = DIRECTION_NOTICE;
using Member = BATTLE5_MEMBER_TYPE;

constexpr int32_t kStrike = 1;  // a role whose script is the player's side's
constexpr int32_t kGuard = 2;   // a role whose script serves both sides
constexpr int32_t kDodge = 3;   // a role that fails to debuff
constexpr int32_t kUnhold = 4;  // a role that releases a held card

// The presentation of a replayed battle, which notes each burst state that it brings the panels to,
// and whether each play or pass gave the action a script to wait for.
class WatchedPvP : public NotesBurstStates<BattleDirectionPvP> {
 public:
  std::vector<bool> gave_script;

 protected:
  void popActionDirectCardPlay(Member member, BATTLE5_CARD_TYPE card, BATTLE5_SPHR_SLOT sphr_slot,
                               int32_t handslotstate_flags, int32_t state_flags,
                               Ptr<ScriptorBase>& scriptor) override {
    BattleDirectionPvP::popActionDirectCardPlay(member, card, sphr_slot, handslotstate_flags,
                                                state_flags, scriptor);
    gave_script.push_back(bool(scriptor));
  }
  void popActionDirectCardPass(Member member, Ptr<ScriptorBase>& scriptor) override {
    BattleDirectionPvP::popActionDirectCardPass(member, scriptor);
    gave_script.push_back(bool(scriptor));
  }
  COMPONENT(WatchedPvP, BattleDirectionPvP);
};
REGISTER_COMPONENT(WatchedPvP);

// The presentation of a live battle, which counts the ends of the input that it tells.
class WatchedPvPOnline : public BattleDirectionPvPOnline {
 public:
  int32_t input_ends_told = 0;

 protected:
  bool _cbActionDirectEnd() override {
    if (step() == STEP::USER_PHASE_INPUTEND) ++input_ends_told;
    return BattleDirectionPvPOnline::_cbActionDirectEnd();
  }
  COMPONENT(WatchedPvPOnline, BattleDirectionPvPOnline);
};
REGISTER_COMPONENT(WatchedPvPOnline);

// A replayed battle between players without its field or its screen: only the skills and the
// scripts that a test writes exist.
class PresentationPvP : public ScriptFixture<WorldTest> {
 protected:
  PresentationPvP() {
    allowError("no staging script");
    ScriptorMgr::Instance()->initialize();
    SkillDataContainer::Instance()->loadNow([](const std::string& path) -> std::string {
      if (path.ends_with("/skill_player.csv")) return "1,Strike\n2,Guard\n3,Dodge\n4,Unhold\n";
      if (path.ends_with("/skill_role_player.csv")) {
        return "1,player_strike\n2,skill_guard\n3,player_dodge\n4,player_unhold\n";
      }
      return "";
    });
    BattleParamMgr::Instance()->initialize(BATTLE5_MODE::PVP);
    BattleDefs::setPlayerMemberType(Member::USER1);
    direction = SceneObject::create("Direction")->addComponent<WatchedPvP>();
    direction->initialize(BATTLE5_MODE::PVP);
    // The mode's belt came with a file loader of its own.
    loader->serveAgain();
    const Stage start;
    direction->notify(N::BATTLE_START, start.hold());
    step();
  }
  ~PresentationPvP() override {
    direction->release();
    BattleDefs::setPlayerMemberType(Member::NONE);
  }

  Stage batch(std::vector<ResultCmd> commands) {
    ResultCmdGroup group("test");
    for (ResultCmd& command : commands) group.res_cmd_list.push_back(std::move(command));
    const Stage staged;
    direction->notifyResultCmd(group, staged.hold());
    direction->notifyResultCmdEnd();
    return staged;
  }
  void advance(float seconds, int frames) {
    for (int i = 0; i < frames; ++i) {
      ScriptorMgr::Instance()->update(seconds, seconds);
      direction->update();
      step();
    }
  }
  void script(std::string_view name, std::string text) {
    loader->texts[fmt::format("script/battle/3d/pvp/{}", name)] = std::move(text);
  }
  std::vector<std::string> running() const {
    std::vector<std::string> names;
    for (const Ptr<ScriptorBase>& scriptor : direction->direct_list()) {
      names.push_back(scriptor->name());
    }
    return names;
  }
  static std::string valueIn(ScriptorBase& scriptor, std::string_view name) {
    const auto value = scriptor.findValue(name);
    return value ? value->getString() : "(none)";
  }
  static ResultCmd sphereSkill(Member member, int32_t role) {
    return ResultCmd::of(cmd::SPHR_SKILL{.member = member,
                                         .sphr_slot = BATTLE5_SPHR_SLOT::SLOT1,
                                         .skill_id = role,
                                         .target = Member::ENEMY1,
                                         .skill_lv = 1,
                                         .role_id = role});
  }
  // What the skills do: a blow to the opponent.
  static ResultCmd hit() {
    return ResultCmd::of(cmd::DMG{.target = Member::ENEMY1,
                                  .damage = 10,
                                  .hp = 90,
                                  .attr_rate = 100,
                                  .actor = Member::USER1});
  }
  static ResultCmd holdSkill(Member member, Member holder, int32_t role) {
    return ResultCmd::of(cmd::HOLD_SKILL{.member = member,
                                         .card_type = BATTLE5_CARD_TYPE::APPEND_CARD_CURSE,
                                         .skill_id = role,
                                         .holder = holder,
                                         .skill_lv = 1,
                                         .role_id = role});
  }

  Ref<FakeAssetSource> loader = FakeAssetSource::make();
  Ref<WatchedPvP> direction;
};

// A role's script of the player's side plays, for the opposing commander, as its "enemy" twin; a
// held card's skill is shown as the side's that set it off, whoever holds the card.
TEST_F(PresentationPvP, EachSidesSkillPlaysItsRolesScriptOrItsEnemyTwin) {
  for (const char* name : {"player_strike", "enemy_strike", "skill_guard"}) script(name, "Wait 1");
  struct Case {
    const char* what;
    ResultCmd skill;
    const char* script;
    const char* is_self;
  };
  const Case cases[] = {
      {"the player's own", sphereSkill(Member::USER1, kStrike), "player_strike", "1"},
      {"the opponent's", sphereSkill(Member::ENEMY1, kStrike), "enemy_strike", "0"},
      {"one for both sides", sphereSkill(Member::ENEMY1, kGuard), "skill_guard", "0"},
      {"the opponent's hold, set off by the player",
       holdSkill(Member::USER1, Member::ENEMY1, kStrike), "enemy_strike", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Stage staged = batch({c.skill, hit()});
    step();
    ASSERT_EQ(running(), std::vector<std::string>{c.script});
    ScriptorBase& played = *direction->direct_list().front();
    EXPECT_EQ(valueIn(played, "is_2d"), "1");
    EXPECT_EQ(valueIn(played, "is_self"), c.is_self);
    EXPECT_EQ(valueIn(played, "is_skill"), "1");
    // A card's name is a card skill's: neither a sphere nor a held card gives one.
    EXPECT_EQ(valueIn(played, "card_name"), "(none)");
    EXPECT_TRUE(played.findValue("resultcmd0"));
    advance(0.3f, 6);
    EXPECT_TRUE(staged.isOver());
  }
}

// The input opens to the player's touch: a wall that the turn's start left up comes down with the
// end of the input's start.
TEST_F(PresentationPvP, TheInputOpensWithNoWallLeftUp) {
  const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::Instance();
  effects->wall({100, 100}, {10, 10});
  ASSERT_TRUE(effects->findEvent("Wall_100x100_10_10"));
  const Stage input;
  direction->notify(N::INPUT_START, input.hold());
  advance(0.1f, 3);
  EXPECT_EQ(direction->step(), BattleDirectionBase::STEP::USER_PHASE_INPUT);
  EXPECT_FALSE(effects->findEvent("Wall_100x100_10_10"));
}

// The field's camera stays where it is after a charge too. No enemy model charges between
// players: a charge script waits on nothing.
TEST_F(PresentationPvP, AChargeLeavesTheCameraWhereItIs) {
  BattleActionMgr::Instance()->initialize();
  const Ref<BattleCameraManage> camera =
      SceneObject::create("Camera")->addComponent<BattleCameraManage>();
  const Stage end;
  direction->notify(N::TURN_PHASE_END, end.hold());
  advance(0.1f, 3);
  EXPECT_TRUE(end.isOver());
  EXPECT_EQ(direction->step(), BattleDirectionBase::STEP::CHARGE);
  EXPECT_EQ(camera->cameraType, CAMERA_TYPE::All);
  EXPECT_TRUE(direction->isChargeSetup());
  EXPECT_TRUE(direction->isChargeEnd());
}

// A turn that the battle does not outlast ends without the charge.
TEST_F(PresentationPvP, TheLastTurnEndsWithoutACharge) {
  BattleParamMgr::Instance()->is_end = true;
  const Stage end;
  direction->notify(N::TURN_PHASE_END, end.hold());
  advance(0.1f, 3);
  EXPECT_TRUE(end.isOver());
  EXPECT_EQ(direction->step(), BattleDirectionBase::STEP::TURN_PHASE_END);
}

// Between players a hit shows its effect only when the skill's script asks for it at that hit: a
// script that does not ask shows none, even after one that did. Only an effect that hits takes it:
// a failed debuff and a released hold leave it off though their scripts ask.
TEST_F(PresentationPvP, AHitShowsItsEffectOnlyWhenItsScriptAsksForIt) {
  const auto user = Member::USER1;
  const auto hitting = [](std::string_view target, bool asks) {
    return fmt::format(
        "{}String target_resultcmd = \"{}\"\nInt target_idx = 0\nSignal \"ExecResultCmd\"\nWait 1",
        asks ? "Int is_play_hit_fx = 1\n" : "", target);
  };
  BattleHost::running_flow = [] { return std::optional(RunningFlow{.mode = BATTLE5_MODE::PVP}); };
  script("player_strike", hitting("HEAL", true));
  script("skill_guard", hitting("HEAL", false));
  script("player_dodge", hitting("DEBUFF_FAILED", true));
  script("player_unhold", hitting("HOLD_RELEASE", true));
  struct Case {
    int32_t role;
    const char* script;
    ResultCmd effect;
    bool is_shown;
  };
  const Case cases[] = {
      {kStrike, "player_strike", ResultCmd::of(cmd::HEAL{.target = user, .heal = 5, .hp = 95}),
       true},
      {kGuard, "skill_guard", ResultCmd::of(cmd::HEAL{.target = user, .heal = 5, .hp = 95}), false},
      {kDodge, "player_dodge", ResultCmd::of(cmd::DEBUFF_FAILED{.target = user}), false},
      {kUnhold, "player_unhold", ResultCmd::of(cmd::HOLD_RELEASE{.target = user}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const Stage staged = batch({sphereSkill(user, c.role), c.effect});
    step();
    ASSERT_EQ(running(), std::vector<std::string>{c.script});
    advance(0.1f, 2);
    ASSERT_EQ(direction->_skilldirection().target_list.size(), 1u) << "the effect was staged";
    EXPECT_EQ(direction->_skilldirection().is_play_hit_fx, c.is_shown);
    advance(0.3f, 6);
    EXPECT_TRUE(staged.isOver());
  }
  BattleHost::running_flow = {};
}

// A buff's effect plays beside the skill after it in the same list: both start in one call. Its
// number is padded to three digits and never cut.
TEST_F(PresentationPvP, ABuffEffectPlaysBesideTheSkillAfterIt) {
  script("enemy_buffeffect_007", "Wait 0.5");
  script("enemy_buffeffect_1234", "Wait 0.5");
  script("enemy_strike", "Wait 1");
  for (const int32_t effect : {7, 1234}) {
    ResultCmdGroup group("immediate");
    group.res_cmd_list = {
        ResultCmd::of(cmd::BUFF_EFFECT{.member = Member::ENEMY1, .buff_effect = effect}),
        sphereSkill(Member::ENEMY1, kStrike), hit()};
    direction->notifyResultCmdImmediate(group);
    EXPECT_EQ(running(), (std::vector<std::string>{fmt::format("enemy_buffeffect_{:03}", effect),
                                                   "enemy_strike"}));
    advance(0.3f, 3);
    EXPECT_EQ(running(), std::vector<std::string>{"enemy_strike"});
    advance(0.3f, 4);
    EXPECT_TRUE(running().empty());
  }
}

// The opponent's burst skill plays the same script as the player's, told that it is not the
// player's and its first buddy; its deck's buddies are the burst entry's to show.
TEST_F(PresentationPvP, TheOpponentsBurstSkillShowsItsOwnBuddies) {
  script("player_burstskill", "Wait 1");
  const auto deck = BattleParamMgr::Instance()->getMemberData(Member::ENEMY1)->dravel->deck_data;
  for (int32_t slot = 0; slot < Const::DECK_BUDDY_MAX; ++slot) {
    deck->buddybattle_datas.at(slot)->data.buddyid = 100 + slot;
  }
  batch({ResultCmd::of(cmd::BURST_SKILL{.member = Member::ENEMY1,
                                        .skill_id = kStrike,
                                        .target = Member::USER1,
                                        .skill_lv = 1,
                                        .role_id = kStrike}),
         hit()});
  step();
  ASSERT_EQ(running(), std::vector<std::string>{"player_burstskill"});
  ScriptorBase& played = *direction->direct_list().front();
  EXPECT_EQ(valueIn(played, "is_self"), "0");
  EXPECT_EQ(valueIn(played, "is_burst_skill"), "1");
  EXPECT_EQ(valueIn(played, "buddy_id"), "100");
  EXPECT_FALSE(played.findValue("burst_deck_leader_id"));
  for (int32_t sub = 1; sub <= 4; ++sub) {
    EXPECT_FALSE(played.findValue(fmt::format("burst_deck_sub_id{}", sub)));
  }
  // Without a panel of its own the script is given none.
  EXPECT_FALSE(played.findValue("player_panel"));
}

// A token card's skill plays its script for the player's commander; the opponent's tokens are not
// known here, so its token card's skill plays none and only shows what it did. A card skill's
// script between players is told nothing of a token, a lead buddy or a summons.
TEST_F(PresentationPvP, OnlyThePlayersTokenCardSkillPlaysItsScript) {
  script("player_strike", "Wait 1");
  script("enemy_strike", "Wait 1");
  CardDataContainer::Instance()->loadNow([](const std::string& path) -> std::string {
    return path.ends_with("card_token.csv") ? "1,,Ward" : "";
  });
  constexpr auto kToken = BATTLE5_CARD_TYPE::APPEND_CARD_TOKEN1;
  struct Case {
    Member member;
    std::vector<std::string> scripts;
  };
  for (const Case& c : {Case{Member::USER1, {"player_strike"}}, Case{Member::ENEMY1, {}}}) {
    SCOPED_TRACE(toInt(c.member));
    const auto field = BattleParamMgr::Instance()->getMemberData(c.member)->dravel->territory_data;
    ASSERT_TRUE(field->addTokenSet(kToken, BATTLE5_SPHR_SLOT::NONE, 1, kStrike, 1, 0));
    const Stage staged = batch({ResultCmd::of(cmd::CARD_SKILL{.member = c.member,
                                                              .card_type = kToken,
                                                              .skill_id = kStrike,
                                                              .target = Member::ENEMY1,
                                                              .skill_lv = 1,
                                                              .role_id = kStrike}),
                                hit()});
    step();
    EXPECT_EQ(running(), c.scripts);
    if (!c.scripts.empty()) {
      ScriptorBase& played = *direction->direct_list().front();
      EXPECT_EQ(valueIn(played, "card_name"), "Ward");
      for (const char* name : {"is_token", "burst_deck_leader_id", "summons_id"}) {
        EXPECT_EQ(valueIn(played, name), "(none)") << name;
      }
    }
    advance(0.3f, 6);
    EXPECT_TRUE(staged.isOver());
  }
}

// A skill that cannot be staged (no role row, a card without a row, the opponent's token card)
// plays no script, yet what it did still reaches the panels, so they stay in step with the battle.
TEST_F(PresentationPvP, AnUnstagedSkillStillBringsThePanelsToWhatItDid) {
  constexpr int32_t kNoRole = 9;
  struct Case {
    const char* what;
    Member member;
    BATTLE5_CARD_TYPE card;
    int32_t role;
  };
  const Case cases[] = {
      {"a skill without its role row", Member::USER1, BATTLE5_CARD_TYPE::CARD1, kNoRole},
      {"a card without its row", Member::USER1, BATTLE5_CARD_TYPE::CARD1, kStrike},
      {"the opponent's token card", Member::ENEMY1, BATTLE5_CARD_TYPE::APPEND_CARD_TOKEN1, kStrike},
  };
  script("player_strike", "Wait 1");
  script("enemy_strike", "Wait 1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    direction->shown_bursts.clear();
    const Stage staged =
        batch({ResultCmd::of(cmd::CARD_SKILL{.member = c.member,
                                             .card_type = c.card,
                                             .skill_id = c.role,
                                             .target = Member::ENEMY1,
                                             .skill_lv = 1,
                                             .role_id = c.role}),
               ResultCmd::of(cmd::USER_BURST_GAUGE_STATE_CHANGE{
                   .member = Member::ENEMY1, .state = USER_BURST_GAUGE_STATE::BREAK})});
    step();
    EXPECT_TRUE(running().empty());
    EXPECT_EQ(direction->shown_bursts, std::vector{USER_BURST_GAUGE_STATE::BREAK});
    advance(0.1f, 3);
    EXPECT_TRUE(staged.isOver());
  }
}

// Between players nothing is skipped or cut short: a skill's script plays on through both.
TEST_F(PresentationPvP, NothingIsSkippedOrCutShort) {
  script("player_strike", "Wait 1");
  const Stage staged = batch({sphereSkill(Member::USER1, kStrike), hit()});
  step();
  ASSERT_EQ(running(), std::vector<std::string>{"player_strike"});
  direction->skipDirect();
  direction->forceExitDirect();
  step();
  EXPECT_EQ(running(), std::vector<std::string>{"player_strike"});
  EXPECT_FALSE(staged.isOver());
  advance(0.3f, 6);
  EXPECT_TRUE(staged.isOver());
}

// The opponent's burst entry hears its cut-in's signal: it is told whose burst it is and the
// buddies of that commander's deck.
TEST_F(PresentationPvP, AnOpponentsBurstEntryIsToldWhoseCutInItShows) {
  script("enemy_dravel_burst_entry", "Int target_idx = 0\nSignal \"BurstCutin\"\nWait 1");
  const auto deck = BattleParamMgr::Instance()->getMemberData(Member::ENEMY1)->dravel->deck_data;
  for (int32_t slot = 0; slot < Const::DECK_BUDDY_MAX; ++slot) {
    deck->buddybattle_datas.at(slot)->data.buddyid = 200 + slot;
  }
  batch({ResultCmd::of(cmd::USER_BURST_GAUGE_STATE_CHANGE{
      .member = Member::ENEMY1, .state = USER_BURST_GAUGE_STATE::BURST})});
  step();
  ASSERT_EQ(running(), std::vector<std::string>{"enemy_dravel_burst_entry"});
  advance(0.1f, 2);
  ScriptorBase& played = *direction->direct_list().front();
  EXPECT_EQ(valueIn(played, "owner_member_type"), std::to_string(toInt(Member::ENEMY1)));
  EXPECT_EQ(valueIn(played, "burst_deck_leader_id"), "200");
  EXPECT_EQ(valueIn(played, "resultcmd_idx"), "0");
}

// Between players a burst state that no script shows is dropped, and the panels are not brought
// to it; one whose script is missing still brings them there, in step with the battle.
TEST_F(PresentationPvP, ABurstStateWithNoScriptLeavesThePanelsAndAMissingScriptDoesNot) {
  using State = USER_BURST_GAUGE_STATE;
  struct Case {
    const char* what;
    Member member;
    State state;
    std::vector<State> shown;
  };
  const Case cases[] = {
      {"the player's commander without a state", Member::USER1, State::NONE, {}},
      {"the opponent without a state", Member::ENEMY1, State::NONE, {}},
      {"the opponent's entry, its script missing", Member::ENEMY1, State::BURST, {State::BURST}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    direction->shown_bursts.clear();
    const Stage staged = batch(
        {ResultCmd::of(cmd::USER_BURST_GAUGE_STATE_CHANGE{.member = c.member, .state = c.state})});
    advance(0.1f, 3);
    EXPECT_TRUE(running().empty());
    EXPECT_EQ(direction->shown_bursts, c.shown);
    EXPECT_TRUE(staged.isOver());
  }
}

// A pass at the input's end plays no script, the player's or the opponent's: the next group is
// staged at once.
TEST_F(PresentationPvP, APassPlaysNoScript) {
  BattleHost::running_flow = [] { return std::optional(RunningFlow{.mode = BATTLE5_MODE::PVP}); };
  direction->setStep(BattleDirectionBase::STEP::USER_PHASE_INPUTEND);
  for (const Member member : {Member::USER1, Member::ENEMY1}) {
    SCOPED_TRACE(toInt(member));
    const Stage staged = batch({ResultCmd::of(cmd::CARD_PASS{.member = member})});
    step();
    EXPECT_TRUE(running().empty());
    EXPECT_TRUE(staged.isOver());
  }
  EXPECT_THAT(direction->gave_script, testing::ElementsAre(false, false));
  BattleHost::running_flow = {};
}

// Each card play between players goes to the battle log with its member.
TEST_F(PresentationPvP, ACardPlayIsLoggedWithItsMember) {
  Dbg::set_enabled(true);
  const Stage staged = batch({ResultCmd::of(cmd::CARD_PLAY{
      .member = Member::ENEMY1, .card_type = BATTLE5_CARD_TYPE::CARD1, .target = Member::USER1})});
  step();
  Dbg::set_enabled(false);
  EXPECT_THAT(logLines(), testing::Contains("[battle] CARD_PLAY : member_type = ENEMY1"));
  // The opponent's play runs by itself: the action has nothing to wait for.
  EXPECT_THAT(direction->gave_script, testing::ElementsAre(false));
  advance(0.3f, 3);
  EXPECT_TRUE(staged.isOver());
}

// A commander of the player's side without a panel shows nothing of its play: its hand keeps the
// state that the rules left it in, and the action has nothing to wait for.
TEST_F(PresentationPvP, APlayWithoutItsPanelLeavesTheHandAsItIs) {
  const auto& hands = BattleParamMgr::Instance()->getMemberData(Member::USER1)->dravel->hands_data;
  hands->play_state = HAND_PLAY_STATE::PLAY;
  direction->setStep(BattleDirectionBase::STEP::USER_PHASE_INPUTEND);
  const Stage staged = batch({ResultCmd::of(cmd::CARD_PLAY{
      .member = Member::USER1, .card_type = BATTLE5_CARD_TYPE::CARD1, .target = Member::ENEMY1})});
  step();
  EXPECT_EQ(hands->play_state, HAND_PLAY_STATE::PLAY);
  EXPECT_THAT(direction->gave_script, testing::ElementsAre(false));
  EXPECT_TRUE(staged.isOver());
}

// A script's battle model refuses a cast without a model control, and a result command's staging
// without its result command; neither counts as playing.
TEST_F(PresentationPvP, ABattleModelRefusesWhatItCannotPlay) {
  const Ref<SceneObject> bare = SceneObject::create("Bare");
  const Ref<SceneObject> model = SceneObject::create("Model");
  model->addComponent<ModelControlBase>();
  struct Case {
    const char* what;
    Ref<SceneObject> obj;
    const char* line;
  };
  for (const Case& c :
       {Case{"a cast without a control", bare, "model PlayAnimCast 0 5"},
        Case{"a staging without its command", model, "model PlayAnimDirection 0 5"}}) {
    SCOPED_TRACE(c.what);
    const auto variable = makePtr<ui::battle::ScriptorVariableBattleModel>(c.obj, false);
    const auto scriptor = ScriptorMgr::Instance()->createScriptor("model");
    scriptor->autoDestroy(false);
    scriptor->setValue("model", variable);
    const int32_t before = failedLines();
    scriptor->setScript(c.line);
    scriptor->start(true);
    EXPECT_EQ(failedLines(), before + 1);
    EXPECT_FALSE(variable->is_play());
    scriptor->destroy(true);
  }
}

}  // namespace

// A live input's end script plays beside the staging: the input's end is told once, when the
// script has ended; a group that comes meanwhile is staged at once, and its end then stands for
// the input's.
TEST_F(PresentationPvP, ALiveInputEndIsToldOnceWhenItsScriptHasEnded) {
  for (const bool is_group_meanwhile : {false, true}) {
    direction->release();
    const Ref<WatchedPvPOnline> live =
        SceneObject::create("Live")->addComponent<WatchedPvPOnline>();
    live->initialize(BATTLE5_MODE::PVP);
    loader->serveAgain();
    const auto play = [&](int frames) {
      for (int i = 0; i < frames; ++i) {
        ScriptorMgr::Instance()->update(0.1f, 0.1f);
        live->update();
        step();
      }
    };
    script("inputend", "Wait 1");
    const Stage start;
    live->notify(N::BATTLE_START, start.hold());
    const Stage input;
    live->notify(N::INPUT_START, input.hold());
    play(3);
    ASSERT_EQ(live->step(), BattleDirectionBase::STEP::USER_PHASE_INPUT) << is_group_meanwhile;
    live->notifyInputEnd();
    play(3);
    EXPECT_EQ(live->step(), BattleDirectionBase::STEP::USER_PHASE_INPUTEND);
    EXPECT_TRUE(live->direct_list().empty());
    if (is_group_meanwhile) {
      ResultCmdGroup group("test");
      group.res_cmd_list.push_back(hit());
      const Stage staged;
      live->notifyResultCmd(group, staged.hold());
      live->notifyResultCmdEnd();
      play(3);
      EXPECT_TRUE(staged.isOver());
      EXPECT_EQ(live->input_ends_told, 1);
    } else {
      EXPECT_EQ(live->input_ends_told, 0) << "told before the script ended";
    }
    play(15);
    EXPECT_EQ(live->input_ends_told, 1) << is_group_meanwhile;
    live->release();
    destroy(live->object());
    step();
  }
}

// The start names the opponent and its leading commander as the arena's start reply gives them.
TEST_F(PresentationPvP, TheStartTellsOfTheOpponentFromTheArenasStartReply) {
  proto::PvpStart2ReceiveData start;
  start.enemy_info = {.userid = 77, .name = "Rival", .pvp_point = 320};
  start.pvp_enemy_deck.push_back({.dravel_type = DRAVEL_TYPE::THIEF});
  PvPMgr::Instance()->mp_pvp_start_data = start;
  script("start", "Wait 1\n");
  const Stage started;
  direction->notify(N::BATTLE_START_END, started.hold());
  step();
  ASSERT_EQ(direction->direct_list().size(), 1u);
  ScriptorBase& played = *direction->direct_list().front();
  EXPECT_EQ(valueIn(played, "enemy_name"), "Rival");
  EXPECT_EQ(valueIn(played, "enemy_dravel"), std::to_string(toInt(DRAVEL_TYPE::THIEF)));
  EXPECT_EQ(direction->getEnemyName(), "Rival");
  PvPMgr::release();
}
