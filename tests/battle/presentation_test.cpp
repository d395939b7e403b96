#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hud_requests.h"
#include "battle/presentation/battle_direction_2d.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/presentation/wait_callbacks.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/session/npc_events.h"
#include "battle/state/member_data.h"
#include "models/model_host.h"
#include "rules/battle_host.h"
#include "rules/commands/result_commands.h"
#include "rules/tables/buff_icon_table.h"
#include "rules/tables/enemy_tables.h"
#include "script/battle/result_cmd_variable.h"
#include "script/script_fixture.h"
#include "script/variables/number_variable.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/skill_table.h"
#include "support/fake_asset_source.h"
#include "support/world_test.h"
#include "ui/touch/touch_screen.h"

namespace {

using namespace battle;
using N = DIRECTION_NOTICE;
using Step = BattleDirectionBase::STEP;
using Cmd = BATTLE5_RESULT_CMD;
// Past the battle modes, which all have policies of their own.
constexpr auto kModeWithoutPolicy = static_cast<BATTLE5_MODE>(8);

// The 2D presentation of a battle without a mode's policy, with its scripts given by the test.
class Presentation : public ScriptFixture<WorldTest> {
 protected:
  Presentation() {
    // Only the scripts that a test writes exist: the battle finds no others, as the test means.
    allowError("no staging script");
    ScriptorMgr::Instance()->initialize();
    direction = SceneObject::create("Direction")->addComponent<BattleDirection2D>();
    direction->initialize(kModeWithoutPolicy);
    // The skip catcher that it asks for brings the file loader in.
    loader->serveAgain();
  }
  ~Presentation() override { direction->release(); }

  void advance(float seconds = 0.1f, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      ScriptorMgr::Instance()->update(seconds, seconds);
      direction->update();
      step();
    }
  }
  Stage stage(N notice) {
    const Stage staged;
    direction->notify(notice, staged.hold());
    return staged;
  }
  Stage batch(std::vector<ResultCmd> commands) {
    ResultCmdGroup group("test");
    for (ResultCmd& command : commands) group.res_cmd_list.push_back(std::move(command));
    const Stage staged;
    direction->notifyResultCmd(group, staged.hold());
    direction->notifyResultCmdEnd();
    return staged;
  }
  void script(std::string_view name, std::string text) {
    loader->texts[fmt::format("script/battle/{}", name)] = std::move(text);
  }

  Ref<FakeAssetSource> loader = FakeAssetSource::make();
  Ref<BattleDirection2D> direction;
};

// A member that a command names outside the battle's is counted among the hits, on no member.
TEST(SkillDirection, AHitOnAMemberOutsideTheBattleCountsOnNoMember) {
  BattleDirectionBase::SkillDirection skill;
  for (const auto member : {static_cast<BATTLE5_MEMBER_TYPE>(-1),
                            static_cast<BATTLE5_MEMBER_TYPE>(12), BATTLE5_MEMBER_TYPE::ENEMY1}) {
    skill.addTarget(Cmd::DMG, 0, member);
  }
  const auto* hits = skill.getTarget(Cmd::DMG, 0);
  ASSERT_TRUE(hits);
  EXPECT_EQ(hits->cnt, 3);
  EXPECT_EQ(std::accumulate(hits->member_cnt.begin(), hits->member_cnt.end(), 0), 1);
  EXPECT_EQ(hits->member_cnt.at(toInt(BATTLE5_MEMBER_TYPE::ENEMY1)), 1);
}

TEST_F(Presentation, LoadsTheBattlesOwnTablesAndDropsThemWhenItEnds) {
  EXPECT_THAT(loader->requests, testing::Contains("Container/icon/buff_icon.csv"));
  EXPECT_THAT(loader->requests, testing::Contains("Container/enemy/enemy_target.csv"));
  ASSERT_TRUE(BuffIconDataContainer::getInstance());
  ASSERT_TRUE(EnemyTargetDataContainer::getInstance());

  direction->release();
  EXPECT_FALSE(BuffIconDataContainer::getInstance());
  EXPECT_FALSE(EnemyTargetDataContainer::getInstance());
}

// The catcher that offers a skip is made with the presentation, before any offer, and goes with
// its release.
TEST_F(Presentation, TheSkipCatcherIsReadyBeforeTheFirstOfferAndGoesWithARelease) {
  advance();
  const Ref<ui::common::TouchScreen> touch = direction->touch_screen();
  ASSERT_TRUE(touch);
  EXPECT_FALSE(touch->is_touch_screen());
  direction->showSkipDirect();
  EXPECT_TRUE(touch->is_touch_screen());
  direction->release();
  advance();
  EXPECT_FALSE(touch);
}

TEST_F(Presentation, APhaseIsOverWhenItsScriptEndsAndTheStepMovesOn) {
  script("turnphase", "Wait 1");
  const Stage turn = stage(N::TURN_PHASE);
  advance(0.3f, 2);
  EXPECT_FALSE(turn.isOver());
  EXPECT_EQ(direction->step(), Step::TURN_PHASE_START);
  advance(0.3f, 4);
  EXPECT_TRUE(turn.isOver());
  EXPECT_EQ(direction->step(), Step::TURN_PHASE);
}

TEST_F(Presentation, APhaseWhoseScriptIsMissingEndsAtOnceAndTheChargeFollowsTheTurn) {
  for (const N notice : {N::BATTLE_START_END, N::TURN_PHASE, N::USER_PHASE, N::USER_ATTACK,
                         N::ENEMY_PHASE, N::ENEMY_PHASE_END, N::CONTINUE_END}) {
    const Stage staged = stage(notice);
    advance();
    EXPECT_TRUE(staged.isOver()) << enumName(notice);
  }
  // Without a charge script the turn phase's end is over too, at the charge.
  const Stage end = stage(N::TURN_PHASE_END);
  advance();
  EXPECT_TRUE(end.isOver());
  EXPECT_EQ(direction->step(), Step::CHARGE);
}

TEST_F(Presentation, AScriptThatTurnsOutMissingHoldsNothing) {
  loader->answers_later = true;
  const Stage turn = stage(N::TURN_PHASE);
  EXPECT_FALSE(turn.isOver());
  advance(0.1f, 3);
  EXPECT_TRUE(turn.isOver());
  EXPECT_FALSE(direction->isDirect());
}

TEST_F(Presentation, WhatArrivesWhileAPhaseIsStagedWaitsItsTurn) {
  stage(N::BATTLE_START);
  script("turnphase", "Wait 1");
  const Stage turn = stage(N::TURN_PHASE);
  const Stage values = batch({{Cmd::HP, {1, 100, 80, 0}}, {Cmd::COST, {1, 3}}});
  advance(0.2f, 2);
  EXPECT_FALSE(turn.isOver());
  EXPECT_FALSE(values.isOver());
  advance(0.3f, 5);
  EXPECT_TRUE(turn.isOver());
  EXPECT_TRUE(values.isOver());
}

// A break of a burst gauge is staged before a change to normal that came first; the other changes
// of the same state in the batch are shown with it.
TEST_F(Presentation, ABurstBreakIsStagedBeforeTheChangeThatPrecedesIt) {
  stage(N::BATTLE_START);
  script("2d/player_burst_normal", "Wait 0.2");
  script("2d/player_burst_break", "Wait 0.2");
  loader->requests.clear();
  const Stage changes = batch({{Cmd::USER_BURST_GAUGE_STATE_CHANGE, {1, 1}},
                               {Cmd::USER_BURST_GAUGE_STATE_CHANGE, {2, 3}},
                               {Cmd::USER_BURST_GAUGE_STATE_CHANGE, {3, 1}}});
  advance(0.1f, 12);
  EXPECT_TRUE(changes.isOver());
  const auto burst = [](const std::string& path) { return path.find("player_burst") != path.npos; };
  std::vector<std::string> loaded;
  std::ranges::copy_if(loader->requests, std::back_inserter(loaded), burst);
  ASSERT_FALSE(loaded.empty());
  EXPECT_EQ(loaded.front(), "script/battle/2d/player_burst_break");
  // The two changes to normal are one staging.
  EXPECT_EQ(std::ranges::count(loaded, "script/battle/2d/player_burst_normal"), 1);
}

// The battle's start asks for the enemies' panels, and the start script brings them in: it plays
// once they are made, or after a second without them, so that none is left out of sight and
// nothing waits for ever.
TEST_F(Presentation, TheStartPlaysOnceTheEnemiesPanelsAreMade) {
  script("2d/start", "Wait 0.1");
  const Ref<ui::battle::EnemySet> enemies =
      SceneObject::create("Enemies")->addComponent<ui::battle::EnemySet>();
  for (const bool made : {true, false}) {
    stage(N::BATTLE_START);
    // The battle's start asks for the panels; here they are still to come.
    EXPECT_TRUE(enemies->isReady()) << made;
    enemies->release();
    const Stage start = stage(N::BATTLE_START_END);
    advance(0.1f, 6);
    EXPECT_FALSE(start.isOver()) << made;
    if (made) enemies->initialize(true);
    advance(0.1f, made ? 3 : 30);
    EXPECT_TRUE(start.isOver()) << made;
    enemies->release();
  }
}

// Without a mode the start's end brings nothing in: the battle screen is the start script's to
// show.
TEST_F(Presentation, WithoutAModeTheStartsEndLeavesTheBattleScreenAsTheScriptLeftIt) {
  script("2d/start", "Wait 0.1");
  const Ref<SceneObject> screen = SceneObject::create("BattleUI");
  stage(N::BATTLE_START);
  const Stage start = stage(N::BATTLE_START_END);
  advance(0.1f, 30);
  ASSERT_TRUE(start.isOver());
  EXPECT_FALSE(screen->activeSelf());
}

// A dropped batch still ends as an action does: the mode hears of the end.
TEST_F(Presentation, ABatchBeforeTheBattleStartsIsDroppedAndHoldsNothing) {
  BattleParamMgr::Instance()->initialize(BATTLE5_MODE::EXPLORE);
  direction->initialize(BATTLE5_MODE::EXPLORE);
  int32_t asked = 0;
  NpcEvents::play = [&](bool, const std::vector<int32_t>& args) -> Ptr<ScriptorBase> {
    if (!args.empty() && args[0] == toInt(Step::NONE)) ++asked;
    return nullptr;
  };
  const Stage values = batch({{Cmd::HP, {1, 100, 80, 0}}});
  advance();
  EXPECT_TRUE(values.isOver());
  EXPECT_FALSE(direction->isExistResCmd(Cmd::HP));
  EXPECT_EQ(asked, 1);
  NpcEvents::play = {};
}

TEST_F(Presentation, AScriptLoadsFromTheScriptFoldersAndNeedsAName) {
  script("2d/turncount", "Wait 0");
  Ptr<battle::BattleScriptor> loaded;
  EXPECT_TRUE(direction->loadScriptor(loaded, "turncount"));
  EXPECT_TRUE(loaded);
  EXPECT_FALSE(direction->loadScriptor(loaded, ""));
  EXPECT_FALSE(loaded);
}

// A load's end is told once, when it comes after the answer; a load that fails at once is told by
// the answer alone, so that its caller deals with it only once.
TEST_F(Presentation, ALoadsEndIsToldOnceAndOnlyAfterTheAnswer) {
  script("2d/turncount", "Wait 0");
  struct Case {
    const char* name;
    bool later;
    bool answer;
    std::vector<bool> told;
  };
  for (const Case& c :
       {Case{"turncount", false, true, {true}}, Case{"turncount", true, true, {true}},
        Case{"nothing", false, false, {}}, Case{"nothing", true, true, {false}}}) {
    SCOPED_TRACE(fmt::format("{}{}", c.name, c.later ? " later" : ""));
    loader->answers_later = c.later;
    std::vector<bool> told;
    Ptr<battle::BattleScriptor> loaded;
    EXPECT_EQ(
        direction->loadScriptor(
            loaded, c.name, [&told](ScriptorBase&, bool is_loaded) { told.push_back(is_loaded); }),
        c.answer);
    advance(0.1f, 3);
    EXPECT_EQ(told, c.told);
  }
}

// A card's skill whose script is named by its row but cannot be found: the card is spent all the
// same, whether the script is missing at once or turns out missing later, or plays to its end.
TEST_F(Presentation, APlayedCardIsSpentWhetherOrNotItsSkillScriptIsThere) {
  SkillDataContainer::Instance()->loadNow([](const std::string& path) -> std::string {
    if (path.ends_with("/skill_player.csv")) return "1,Strike\n";
    if (path.ends_with("/skill_role_player.csv")) return "1,card_strike\n";
    return "";
  });
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  params->initialize(BATTLE5_MODE::PVP);
  const Ptr<HandsData> hands =
      params->getMemberData(BATTLE5_MEMBER_TYPE::USER1)->dravel->hands_data;
  stage(N::BATTLE_START);
  advance();
  const auto card = BATTLE5_CARD_TYPE::CARD1;
  struct Case {
    const char* what;
    bool later;
    std::optional<std::string> script;
  };
  for (const Case& c :
       {Case{"missing", false, std::nullopt}, Case{"missing later", true, std::nullopt},
        Case{"played", true, std::string("Wait 0.1")}}) {
    SCOPED_TRACE(c.what);
    hands->clearHand();
    ASSERT_TRUE(hands->addHand(card, BATTLE5_SPHR_SLOT::NONE, false));
    loader->texts.erase("script/battle/card_strike");
    if (c.script) script("card_strike", *c.script);
    loader->answers_later = c.later;
    const Stage played =
        batch({{Cmd::CARD_SKILL,
                {toInt(BATTLE5_MEMBER_TYPE::USER1), toInt(card), 1, 6, 1, 0, 0, 0, 1, 0, 0, 0}}});
    advance(0.1f, 5);
    EXPECT_TRUE(played.isOver());
    EXPECT_FALSE(hands->getHandSlot(card, BATTLE5_SPHR_SLOT::NONE));
  }
}

// A skill that cannot be staged, for want of its rows, its gimmick, its card or its commander's
// panel, still shows what it did, at once.
TEST_F(Presentation, ASkillThatCannotBeStagedStillShowsWhatItDid) {
  SkillDataContainer::Instance()->loadNow([](const std::string& path) -> std::string {
    if (path.ends_with("/skill_player.csv")) return "1,Strike\n";
    if (path.ends_with("/skill_role_player.csv")) return "1,card_strike\n";
    return "";
  });
  script("card_strike", "Wait 1");
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  params->initialize(BATTLE5_MODE::PVP);
  const auto user = BATTLE5_MEMBER_TYPE::USER1;
  const MemberData& data = *params->getMemberData(user);
  stage(N::BATTLE_START);
  advance();
  const std::pair<const char*, ResultCmd> cases[] = {
      {"no skill row", ResultCmd::of(cmd::SKILL{.member = user, .skill_id = 2, .role_id = 1})},
      {"no gimmick",
       ResultCmd::of(cmd::GIMMICK_SKILL{.member = user, .skill_id = 1, .role_id = 1})},
      {"a token gone",
       ResultCmd::of(cmd::CARD_SKILL{.member = user,
                                     .card_type = BATTLE5_CARD_TYPE::APPEND_CARD_TOKEN1,
                                     .skill_id = 1,
                                     .role_id = 1})},
      {"no panel", ResultCmd::of(cmd::BURST_SKILL{.member = user, .skill_id = 1, .role_id = 1})}};
  int32_t fire = 10;
  for (const auto& [what, skill] : cases) {
    SCOPED_TRACE(what);
    ++fire;
    const Stage staged =
        batch({skill, ResultCmd::of(cmd::BUFF_ATTR_DEF_FIXED{.member = user, .fire = fire})});
    advance(0.1f, 3);
    EXPECT_TRUE(staged.isOver());
    EXPECT_EQ(data.battle_param.attr_def_fire, fire);
    EXPECT_FALSE(direction->isDirect());
  }
}

// A held card's or sphere's power is told again each turn. A sphere's line ends with its power,
// which is no awakening of the sphere in the hand.
TEST_F(Presentation, AHeldSpheresPowerIsKeptWithoutAwakeningIt) {
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  params->initialize(BATTLE5_MODE::STORY);
  const auto& dravel = *params->getMemberData(BATTLE5_MEMBER_TYPE::USER1)->dravel;
  HandsData& hands = *dravel.hands_data;
  TerritoryData& field = *dravel.territory_data;
  const auto slot = BATTLE5_SPHR_SLOT::SLOT2;
  ASSERT_TRUE(hands.addHand(BATTLE5_CARD_TYPE::NONE, slot, false));
  ASSERT_TRUE(hands.addHand(BATTLE5_CARD_TYPE::CARD3, BATTLE5_SPHR_SLOT::NONE, false));
  field.addHoldSet(BATTLE5_CARD_TYPE::NONE, slot, 0, DRAVEL_TYPE::MERCENARY, 777, 1, 800, 1);
  field.addHoldSet(BATTLE5_CARD_TYPE::CARD3, BATTLE5_SPHR_SLOT::NONE, 0, DRAVEL_TYPE::MERCENARY,
                   101, 1, 40, 1);
  stage(N::BATTLE_START);
  advance();
  const int64_t user = toInt(BATTLE5_MEMBER_TYPE::USER1);
  const Stage told = batch(
      {{Cmd::SPHR_UPDATE2, {user, toInt(slot), 960}}, {Cmd::CARD_UPDATE2, {user, 3, 55, 1, 0}}});
  advance(0.1f, 3);
  EXPECT_TRUE(told.isOver());
  const auto& sphere = hands.getHandSlot(BATTLE5_CARD_TYPE::NONE, slot)->hand;
  EXPECT_EQ(sphere.power, 960);
  EXPECT_FALSE(sphere.isArousal());
  EXPECT_EQ(field.getHold(BATTLE5_CARD_TYPE::NONE, slot, 0)->power, 960);
  const auto& card = hands.getHandSlot(BATTLE5_CARD_TYPE::CARD3, BATTLE5_SPHR_SLOT::NONE)->hand;
  EXPECT_EQ(card.power, 55);
  EXPECT_TRUE(card.isBoost());
  EXPECT_EQ(field.getHold(BATTLE5_CARD_TYPE::CARD3, BATTLE5_SPHR_SLOT::NONE, 0)->power, 55);

  // A commander without a field still has its hand's power told.
  params->getMemberData(BATTLE5_MEMBER_TYPE::USER1)->dravel->territory_data = nullptr;
  const Stage fieldless = batch({{Cmd::CARD_UPDATE2, {user, 3, 70, 0, 0}}});
  advance(0.1f, 3);
  EXPECT_TRUE(fieldless.isOver());
  EXPECT_EQ(card.power, 70);
  EXPECT_FALSE(card.isBoost());
}

// The reconnection notices of an online battle move the step at once; the comeback script plays
// beside the battle and holds nothing.
TEST_F(Presentation, TheComebackNoticesMoveTheStepAndHoldNothing) {
  using Notice = void (BattleDirectionBase::*)();
  const std::vector<std::pair<Notice, Step>> cases{
      {&BattleDirectionBase::notifyDisconnect, Step::DISCONNECT},
      {&BattleDirectionBase::notifyComebackResult, Step::COMEBACK_WAIT},
      {&BattleDirectionBase::notifyComebackFailed, Step::COMEBACK_FAILED},
      {&BattleDirectionBase::notifyReadyToComeback, Step::COMEBACK_READY}};
  for (const auto& [notice, step] : cases) {
    ((*direction).*notice)();
    EXPECT_EQ(direction->step(), step) << static_cast<int32_t>(step);
  }
  script("comeback", "Wait 1");
  direction->notifyRoomComeback();
  EXPECT_EQ(direction->step(), Step::COMEBACK_EXEC);
  EXPECT_FALSE(direction->isDirect());
  // The same notice from the interpreter waits its turn and is over at once.
  const Stage lost = stage(N::DISCONNECT);
  advance();
  EXPECT_TRUE(lost.isOver());
  EXPECT_EQ(direction->step(), Step::DISCONNECT);
  // Carrying the comeback out starts the battle again on the screen.
  direction->notifyPreExecComeback();
  EXPECT_EQ(direction->step(), Step::BATTLESTART);
}

// Hits handed over while nothing is staged end as an action of their own: the step moves on as
// at any action's end. Dropped before the battle has begun, they end nothing.
TEST_F(Presentation, HitsHandedOverWhileNothingIsStagedEndAsAnAction) {
  ResultCmdGroup hit("hit");
  hit.res_cmd_list = {ResultCmd(Cmd::DMG, {toInt(BATTLE5_MEMBER_TYPE::ENEMY1), 0, 10})};
  direction->notifyBtlActResultCmd(hit);
  direction->notifyBtlActResultCmdEnd();
  advance();
  EXPECT_EQ(direction->step(), Step::NONE);
  direction->setStep(Step::TURN_PHASE_START);
  direction->notifyBtlActResultCmd(hit);
  direction->notifyBtlActResultCmdEnd();
  advance();
  EXPECT_EQ(direction->step(), Step::TURN_PHASE);
  EXPECT_TRUE(direction->isIdle());
}

// In a battle with others a team mate's discard plays no script of the player's; one whose
// records are not both known is shown, as is every discard of a battle alone.
TEST_F(Presentation, ATeamMatesDiscardIsShownOnlyWhenItCannotBeTold) {
  using Member = BATTLE5_MEMBER_TYPE;
  script("player_discard_draw", "Wait 1");
  stage(N::BATTLE_START);
  advance();
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  struct Case {
    const char* what;
    BATTLE5_MODE mode;
    Member player;
    Member discarding;
    bool is_shown;
  };
  for (const Case& c : {
           Case{"own, in a team", BATTLE5_MODE::TEAMBATTLE, Member::USER1, Member::USER1, true},
           Case{"a mate's, in a team", BATTLE5_MODE::TEAMBATTLE, Member::USER1, Member::USER2,
                false},
           Case{"no own record", BATTLE5_MODE::TEAMBATTLE, Member::NONE, Member::USER2, true},
           Case{"a mate's, alone", BATTLE5_MODE::EXPLORE, Member::USER1, Member::USER2, true},
       }) {
    SCOPED_TRACE(c.what);
    params->initialize(c.mode);
    BattleHost::running_flow = [mode = c.mode] { return std::optional(RunningFlow{.mode = mode}); };
    BattleDefs::setPlayerMemberType(c.player);
    ResultCmdGroup discard("discard");
    discard.res_cmd_list = {ResultCmd::of(cmd::HAND_DISCARD{.member = c.discarding})};
    direction->notifyResultCmdImmediate(discard);
    EXPECT_EQ(direction->isDirect(), c.is_shown);
    advance(0.6f, 3);
    EXPECT_FALSE(direction->isDirect());
  }
  BattleHost::running_flow = {};
  BattleDefs::setPlayerMemberType(Member::NONE);
}

// However many hits a skill lands on a member, its model cries out once.
TEST_F(Presentation, AMembersDamageIsVoicedOnceInASkill) {
  using Member = BATTLE5_MEMBER_TYPE;
  // Asking uses nothing up: only a voice that was heard does.
  for (const Member member : {Member::USER1, Member::ENEMY4}) {
    EXPECT_FALSE(ModelHost::withholds_damage_voice(member));
    EXPECT_FALSE(ModelHost::withholds_damage_voice(member));
    ModelHost::damage_voiced(member);
    EXPECT_TRUE(ModelHost::withholds_damage_voice(member));
  }
  EXPECT_FALSE(ModelHost::withholds_damage_voice(Member::USER2));
  // No member, or one outside the battle's, is never held back.
  for (const Member outside : {Member::NONE, static_cast<Member>(40)}) {
    ModelHost::damage_voiced(outside);
    EXPECT_FALSE(ModelHost::withholds_damage_voice(outside));
  }
}

// A mode's event at the battle's end plays first, and the battle ends once it has played.
TEST_F(Presentation, TheModesEventAtTheBattlesEndPlaysBeforeTheBattleEnds) {
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  params->initialize(BATTLE5_MODE::EXPLORE);
  direction->initialize(BATTLE5_MODE::EXPLORE);
  stage(N::BATTLE_START);
  advance();
  Ptr<ScriptorBase> event;
  std::vector<int32_t> asked;
  NpcEvents::play = [&](bool, const std::vector<int32_t>& args) -> Ptr<ScriptorBase> {
    if (args.empty() || args[0] != toInt(Step::BATTLEEND)) return nullptr;
    asked = args;
    event = ScriptorMgr::Instance()->createScriptor<BattleScriptor>("event");
    event->setScript("Wait 0.5");
    return event;
  };
  params->end_type = BATTLE_END_TYPE::USER_WIN;
  const Stage end = stage(N::BATTLE_END);
  advance(0.1f, 3);
  ASSERT_TRUE(event);
  EXPECT_EQ(asked,
            (std::vector<int32_t>{toInt(Step::BATTLEEND), toInt(BATTLE_END_TYPE::USER_WIN)}));
  // What an event between actions is told of the screen is not this event's.
  EXPECT_FALSE(event->findValue("is_2d"));
  EXPECT_FALSE(end.isOver());
  EXPECT_EQ(direction->step(), Step::BATTLEEND);
  advance(0.1f, 5);
  EXPECT_TRUE(end.isOver());
  EXPECT_EQ(direction->step(), Step::NONE);
  NpcEvents::play = {};
}

// Without its script the attack's start ends no action: the mode's event at an action's end is
// asked for first at the end of the attack's own commands.
TEST_F(Presentation, AnAttacksStartWithoutItsScriptEndsNoAction) {
  BattleParamMgr::Instance()->initialize(BATTLE5_MODE::EXPLORE);
  direction->initialize(BATTLE5_MODE::EXPLORE);
  stage(N::BATTLE_START);
  advance();
  int32_t asked = 0;
  NpcEvents::play = [&](bool, const std::vector<int32_t>& args) -> Ptr<ScriptorBase> {
    if (!args.empty() && args[0] == toInt(Step::USER_PHASE_ATTACK)) ++asked;
    return nullptr;
  };
  const Stage attack = stage(N::USER_ATTACK);
  advance(0.1f, 3);
  EXPECT_TRUE(attack.isOver());
  EXPECT_EQ(asked, 0);
  const Stage values = batch({{Cmd::HP, {1, 100, 80, 0}}});
  advance(0.1f, 3);
  EXPECT_TRUE(values.isOver());
  EXPECT_EQ(asked, 1);
  NpcEvents::play = {};
}

// A pass after the player cancelled a choice only resets the plan while the input is open; once
// the input is over it is the turn's pass, which the attack waits for.
TEST_F(Presentation, APassAfterACancelledChoiceIsTheTurnsPassOnceTheInputIsOver) {
  BattleParamMgr::Instance()->initialize(BATTLE5_MODE::EXPLORE);
  direction->initialize(BATTLE5_MODE::EXPLORE);
  stage(N::BATTLE_START);
  advance();
  const auto member = BATTLE5_MEMBER_TYPE::USER1;
  const auto data = BattleParamMgr::Instance()->getMemberData(member);
  ASSERT_TRUE(data && data->dravel);
  HAND_PLAY_STATE& state = data->dravel->hands_data->play_state;
  for (const auto& [step, after] :
       {std::pair{Step::USER_PHASE_INPUT, HAND_PLAY_STATE::PLAN},
        std::pair{Step::USER_PHASE_INPUTEND, HAND_PLAY_STATE::PLAY_SHOW}}) {
    SCOPED_TRACE(enumName(step));
    direction->setStep(step);
    state = HAND_PLAY_STATE::SELECT_CANCEL;
    ResultCmdGroup group("pass");
    group.res_cmd_list.push_back(ResultCmd::of(cmd::CARD_PASS{.member = member}));
    direction->notifyResultCmdImmediate(group);
    EXPECT_EQ(state, after);
  }
}

// A presentation that notes the script that each pass gives its action to wait for.
class WatchedPasses : public BattleDirection2D {
 public:
  std::vector<std::string> given;

 protected:
  void popActionDirectCardPass(BATTLE5_MEMBER_TYPE member, Ptr<ScriptorBase>& scriptor) override {
    BattleDirection2D::popActionDirectCardPass(member, scriptor);
    given.push_back(scriptor ? scriptor->name() : "(none)");
  }
  COMPONENT(WatchedPasses, BattleDirection2D);
};
REGISTER_COMPONENT(WatchedPasses);

// Only a pass at the input's end is an action: it gives the action its short script to wait for.
TEST_F(Presentation, APassGivesItsScriptOnlyAtTheInputsEnd) {
  BattleParamMgr::Instance()->initialize(BATTLE5_MODE::EXPLORE);
  const Ref<WatchedPasses> watched = SceneObject::create("Passes")->addComponent<WatchedPasses>();
  watched->initialize(BATTLE5_MODE::EXPLORE);
  for (const Step step : {Step::USER_PHASE_INPUT, Step::USER_PHASE_INPUTEND}) {
    watched->setStep(step);
    ResultCmdGroup group("pass");
    group.res_cmd_list.push_back(
        ResultCmd::of(cmd::CARD_PASS{.member = BATTLE5_MEMBER_TYPE::USER1}));
    watched->notifyResultCmdImmediate(group);
  }
  EXPECT_THAT(watched->given, testing::ElementsAre("(none)", "card_pass"));
  watched->release();
}

// The presentation of a battle whose steps the server computes (its choice of holder is one test
// of the mode); the rest of the battle is the flat one above.
class ServerSteppedDirection : public BattleDirection2D {
 public:
  bool initialize(BATTLE5_MODE battle_mode) override {
    const bool is_ready = BattleDirection2D::initialize(battle_mode);
    waitCallbacks = std::make_unique<WaitCallbacks>();
    return is_ready;
  }
};

// While a reply of the server is on its way, the end of what is staged waits for it.
class WebPresentation : public Presentation {
 protected:
  WebPresentation() {
    direction->release();
    destroy(direction->object());
    direction = SceneObject::create("Web")->addComponent<ServerSteppedDirection>();
    direction->initialize(kModeWithoutPolicy);
    loader->serveAgain();
    stage(N::BATTLE_START);
    script("turnphase", "Wait 0.2");
  }
};

TEST_F(WebPresentation, AnEndDuringAWaitIsToldTheFrameAfterTheReplyAndNotBefore) {
  direction->BeginWaitEndCallback();
  const Stage turn = stage(N::TURN_PHASE);
  advance(0.1f, 6);
  EXPECT_FALSE(turn.isOver());
  EXPECT_EQ(direction->step(), Step::TURN_PHASE_START);
  direction->EndWaitEndCallback();
  advance(0.1f, 2);
  EXPECT_TRUE(turn.isOver());
  EXPECT_EQ(direction->step(), Step::TURN_PHASE);
}

// The held end comes back with its script, and is held again by a request that went out before it
// ran; an action that staged no script is never held.
TEST_F(WebPresentation, AReleasedEndWaitsForTheNextReplyAndOneWithoutAScriptNeverWaits) {
  direction->BeginWaitEndCallback();
  const Stage turn = stage(N::TURN_PHASE);
  advance(0.1f, 6);
  direction->EndWaitEndCallback();
  direction->BeginWaitEndCallback();
  advance(0.1f, 4);
  EXPECT_FALSE(turn.isOver());
  direction->EndWaitEndCallback();
  advance(0.1f, 2);
  EXPECT_TRUE(turn.isOver());

  direction->BeginWaitEndCallback();
  const Stage values = batch({{Cmd::HP, {1, 100, 80, 0}}});
  advance();
  EXPECT_TRUE(values.isOver());
  EXPECT_FALSE(direction->AddCallbackIfWait(nullptr, [](ScriptorBase&) {}));
  direction->EndWaitEndCallback();
}

// The mode's event at the end of an action plays once, and its end is the action's: the step moves
// on without waiting for the server's reply.
TEST_F(WebPresentation, AnEventAtAnActionsEndPlaysOnceAndItsEndMovesTheStepOn) {
  BattleParamMgr::Instance()->initialize(BATTLE5_MODE::EXPLORE);
  direction->initialize(BATTLE5_MODE::EXPLORE);
  stage(N::BATTLE_START);
  advance();
  int32_t events = 0;
  NpcEvents::play = [&](bool, const std::vector<int32_t>& args) -> Ptr<ScriptorBase> {
    if (args.empty() || args[0] != toInt(Step::TURN_PHASE_START)) return nullptr;
    ++events;
    const auto event = ScriptorMgr::Instance()->createScriptor<BattleScriptor>("event");
    event->setScript("Wait 0.5");
    return event;
  };
  direction->BeginWaitEndCallback();
  const Stage turn = stage(N::TURN_PHASE);
  advance(0.1f, 4);
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(turn.isOver());
  EXPECT_EQ(direction->step(), Step::TURN_PHASE_START);
  advance(0.1f, 8);
  EXPECT_TRUE(turn.isOver());
  EXPECT_EQ(direction->step(), Step::TURN_PHASE);
  direction->EndWaitEndCallback();
  advance(0.1f, 2);
  EXPECT_EQ(events, 1);
  NpcEvents::play = {};
}

// The reply's commands reach the presentation while the end waits for them: they are staged
// before that end moves the step on.
TEST_F(WebPresentation, AReplyThatCameDuringTheWaitIsStagedBeforeTheEndItHeld) {
  script("2d/player_burst_normal", "Wait 0.3");
  direction->BeginWaitEndCallback();
  const Stage turn = stage(N::TURN_PHASE);
  advance(0.1f, 6);
  const Stage reply = batch({{Cmd::USER_BURST_GAUGE_STATE_CHANGE, {1, 1}}});
  advance();
  loader->requests.clear();
  direction->EndWaitEndCallback();
  const auto staged = [&] {
    return std::ranges::count(loader->requests, "script/battle/2d/player_burst_normal") > 0;
  };
  for (int frame = 0; frame < 10 && !staged(); ++frame) advance();
  ASSERT_TRUE(staged());
  EXPECT_FALSE(turn.isOver());
  EXPECT_EQ(direction->step(), Step::TURN_PHASE_START);
  advance(0.1f, 8);
  EXPECT_TRUE(turn.isOver());
  EXPECT_TRUE(reply.isOver());
  EXPECT_EQ(direction->step(), Step::TURN_PHASE);
}

// The rules bridge's wait on the server reaches the presentation of the battle.
TEST_F(Presentation, TheWaitOnTheServersReplyReachesTheBattlesPresentation) {
  BattleHost::is_solo_online = [] { return true; };
  const Ref<BattleResultCmdMgr> results = BattleResultCmdMgr::Instance();
  const Ref<BattleDirectionMgr> directions = BattleDirectionMgr::Instance();
  ASSERT_TRUE(directions->initialize(BATTLE5_MODE::EXPLORE, true));
  const Ref<BattleDirectionBase> staged = directions->_direction();
  Ptr<BattleScriptor> ended;
  BattleDirectionBase::createDummyScriptor(ended, "ended");
  int ran = 0;
  BattleHost::web_wait_changed(true);
  EXPECT_TRUE(staged->AddCallbackIfWait(ended, [&](ScriptorBase& script) {
    EXPECT_EQ(&script, ended.get());
    ++ran;
  }));
  directions->update();
  EXPECT_EQ(ran, 0);
  BattleHost::web_wait_changed(false);
  directions->update();
  directions->update();
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(staged->AddCallbackIfWait(ended, [](ScriptorBase&) {}));
  directions->release();
  results->release();
  BattleHost::is_solo_online = {};
}

// A presentation made anew in place of the last one hears each notice and request once.
TEST_F(Presentation, APresentationMadeAgainHearsEachNoticeOnce) {
  using ui::battle::HudRequests;
  const Ref<BattleResultCmdMgr> results = BattleResultCmdMgr::Instance();
  const Ref<BattleDirectionMgr> directions = BattleDirectionMgr::Instance();
  ASSERT_TRUE(directions->initialize(BATTLE5_MODE::EXPLORE, true));
  const size_t phases = results->events().phase.size();
  const size_t batches = results->events().batch.size();
  const size_t plays = HudRequests::card_play.size();
  ASSERT_TRUE(directions->initialize(BATTLE5_MODE::STORY, true));
  EXPECT_EQ(results->events().phase.size(), phases);
  EXPECT_EQ(results->events().batch.size(), batches);
  EXPECT_EQ(HudRequests::card_play.size(), plays);
  directions->release();
  results->release();
}

TEST_F(Presentation, WithoutServerStepsAnEndIsNeverHeld) {
  script("turnphase", "Wait 0.2");
  direction->BeginWaitEndCallback();
  const Stage turn = stage(N::TURN_PHASE);
  advance(0.1f, 6);
  EXPECT_TRUE(turn.isOver());
}

TEST(WaitCallbacks, HoldsEndsDuringAWaitAndRunsThemInOrderOnce) {
  WaitCallbacks set;
  std::vector<char> ran;
  EXPECT_FALSE(set.CanAdd());
  set.BeginWait();
  EXPECT_TRUE(set.CanAdd());
  set.Add([&] { ran.push_back('A'); });
  set.Add([&] { ran.push_back('B'); });
  set.Add({});
  EXPECT_FALSE(set.CanExecuteAll());
  set.EndWait();
  // One offered after the wait but before they ran goes behind them.
  EXPECT_TRUE(set.CanAdd());
  set.Add([&] { ran.push_back('C'); });
  set.ExecuteAll();
  EXPECT_EQ(ran, (std::vector<char>{'A', 'B', 'C'}));
  set.ExecuteAll();
  EXPECT_EQ(ran.size(), 3u);
  EXPECT_FALSE(set.CanAdd());

  // One that fails leaves those behind it for the next pass, before what is released meanwhile.
  set.BeginWait();
  set.Add([] { throw std::runtime_error("staging failed"); });
  set.Add([&] { ran.push_back('D'); });
  set.EndWait();
  EXPECT_THROW(set.ExecuteAll(), std::runtime_error);
  set.Add([&] { ran.push_back('E'); });
  set.ExecuteAll();
  EXPECT_EQ(ran, (std::vector<char>{'A', 'B', 'C', 'D', 'E'}));

  // One offered during a new wait, while the last one's ends have yet to run, goes behind them
  // and runs with them; once nothing is ready, one offered during that wait waits for its end,
  // however often the set executes meanwhile.
  set.BeginWait();
  set.Add([&] { ran.push_back('F'); });
  set.EndWait();
  set.BeginWait();
  set.Add([&] { ran.push_back('G'); });
  EXPECT_TRUE(set.CanAdd());
  set.ExecuteAll();
  EXPECT_EQ(ran, (std::vector<char>{'A', 'B', 'C', 'D', 'E', 'F', 'G'}));
  set.Add([&] { ran.push_back('H'); });
  EXPECT_FALSE(set.CanExecuteAll());
  set.ExecuteAll();
  EXPECT_EQ(ran.back(), 'G');
  set.EndWait();
  set.ExecuteAll();
  EXPECT_EQ(ran, (std::vector<char>{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}));

  // One offered with no wait open and nothing released is ready at the next pass.
  set.Add([&] { ran.push_back('I'); });
  EXPECT_TRUE(set.CanExecuteAll());
  set.ExecuteAll();
  EXPECT_EQ(ran.back(), 'I');

  DisableWaitCallbacks never;
  never.BeginWait();
  EXPECT_FALSE(never.CanAdd());
  EXPECT_TRUE(never.CanExecuteAll());
}

TEST(ResultCmdVariable, ReadsItsCommandItsArgumentsAndItsChildrenByName) {
  ResultCmdGroup group;
  group.res_cmd_list = {
      {Cmd::SKILL, {5, 30}}, {Cmd::DMG, {6, 0, 120}}, {Cmd::HP, {6, 900, 780, 0}}};
  ScriptorVariableResultCmd value(group);
  const auto read = [&](std::string_view name) -> std::string {
    const Ptr<ScriptorVariableBase> member = value.getValue(name);
    return member ? member->getString() : "(none)";
  };
  EXPECT_EQ(read("cmd"), "50");
  EXPECT_EQ(read("args"), "5");
  EXPECT_EQ(read("args1"), "30");
  EXPECT_EQ(read("args2"), "(none)");
  EXPECT_EQ(read("args-1"), "(none)");
  EXPECT_EQ(read("child1"), "");
  EXPECT_EQ(read("child5"), "(none)");
  EXPECT_EQ(read("cmdx"), "(none)");
  const auto child = value.getValue("child0").as<ScriptorVariableResultCmd>();
  ASSERT_TRUE(child);
  EXPECT_EQ(child->getValue("args2")->getString(), "120");
  EXPECT_TRUE(child->getResultCmdChild().empty());
  // A copy: changing the group later does not change what the script reads.
  group.res_cmd_list.front().cmd = Cmd::HEAL;
  EXPECT_EQ(read("cmd"), "50");
  EXPECT_FALSE(ScriptorVariableResultCmd(ResultCmdGroup{}).isValid());
  // One made from another holds the same command and children, and none of them is shared.
  const ScriptorVariableResultCmd copy(&value);
  ASSERT_TRUE(copy.isValid());
  EXPECT_EQ(copy.getResultCmdChild().size(), 2u);
  EXPECT_NE(copy.getResultCmd(), value.getResultCmd());
  EXPECT_EQ(copy.getResultCmd()->args, value.getResultCmd()->args);
  EXPECT_FALSE(
      ScriptorVariableResultCmd(static_cast<const ScriptorVariableResultCmd*>(nullptr)).isValid());
}

}  // namespace

namespace {

// Buff effects of one number that follow each other are staged together, by one script; one of
// another number has its own.
TEST_F(Presentation, BuffEffectsOfOneNumberInARowShareOneScript) {
  stage(N::BATTLE_START);
  advance();
  script("player_buffeffect_003", "Wait 0.1");
  const auto loads = [&](std::string_view name) {
    return std::ranges::count(loader->requests, fmt::format("script/battle/{}", name));
  };
  const Stage staged = batch({{Cmd::BUFF_EFFECT, {1, 0, 3}},
                              {Cmd::BUFF_EFFECT, {1, 0, 3}},
                              {Cmd::BUFF_EFFECT, {1, 0, 3}},
                              {Cmd::BUFF_EFFECT, {1, 0, 4}}});
  advance(0.1f, 10);
  EXPECT_TRUE(staged.isOver());
  EXPECT_EQ(loads("player_buffeffect_003"), 1);
  EXPECT_EQ(loads("player_buffeffect_004"), 1);
}

// A presentation that stages blows its own way, and every other kind as the others do.
class OwnBlows : public BattleDirection2D {
 public:
  std::vector<int64_t> blows;

 protected:
  ChildEnd stageDamage(const cmd::DMG& dmg, ChildStaging&) override {
    blows.push_back(dmg.damage);
    return ChildEnd::SHOW_VALUES;
  }
  COMPONENT(OwnBlows, BattleDirection2D);
};
REGISTER_COMPONENT(OwnBlows);

// The table of a skill's children is shared: it finds a presentation's own stager of a kind, and
// the common one of each other kind, and the values that each child changed are shown after it.
TEST_F(Presentation, APresentationOverridesOnlyTheKindsItStagesOtherwise) {
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  params->initialize(BATTLE5_MODE::STORY);
  const Ref<OwnBlows> own = SceneObject::create("Own")->addComponent<OwnBlows>();
  own->initialize(BATTLE5_MODE::PVP);
  const auto user = BATTLE5_MEMBER_TYPE::USER1;
  const auto defence = [&](int32_t fire) {
    return ResultCmd::of(cmd::BUFF_ATTR_DEF_FIXED{.member = user, .fire = fire});
  };
  own->execResultCmdChild(nullptr, ResultCmd::of(cmd::DMG{.target = user, .damage = 120}),
                          {defence(5)});
  EXPECT_EQ(own->blows, std::vector<int64_t>{120});
  const MemberData& data = *params->getMemberData(user);
  EXPECT_EQ(data.battle_param.attr_def_fire, 5);
  own->execResultCmdChild(nullptr, ResultCmd::of(cmd::CARD_BUFF{.target = user}), {defence(7)});
  EXPECT_EQ(own->blows.size(), 1u);
  EXPECT_EQ(data.battle_param.attr_def_fire, 7);
  own->release();
}

// Outside a battle between players a skill's script has no say in the hit effect: a hit of a skill
// with a single kind of effect shows it, and the skill's own flag stays off.
TEST_F(Presentation, ASkillsScriptDoesNotTurnTheHitEffectOnOutsideABattleBetweenPlayers) {
  SkillDataContainer::Instance()->loadNow([](const std::string& path) -> std::string {
    if (path.ends_with("/skill_player.csv")) return "1,Mend\n";
    if (path.ends_with("/skill_role_player.csv")) return "1,mend\n";
    return "";
  });
  BattleParamMgr::Instance()->initialize(BATTLE5_MODE::STORY);
  script("mend",
         "Int is_play_hit_fx = 1\nString target_resultcmd = \"HEAL\"\nInt target_idx = 0\n"
         "Signal \"ExecResultCmd\"\nWait 1");
  stage(N::BATTLE_START);
  advance();
  const auto user = BATTLE5_MEMBER_TYPE::USER1;
  const Stage staged = batch({ResultCmd::of(cmd::SPHR_SKILL{.member = user,
                                                            .sphr_slot = BATTLE5_SPHR_SLOT::SLOT1,
                                                            .skill_id = 1,
                                                            .target = user,
                                                            .skill_lv = 1,
                                                            .role_id = 1}),
                              ResultCmd::of(cmd::HEAL{.target = user, .heal = 5, .hp = 95})});
  advance(0.1f, 3);
  ASSERT_FALSE(staged.isOver());
  EXPECT_EQ(direction->_skilldirection().target_list.size(), 1u) << "the heal was staged";
  EXPECT_FALSE(direction->_skilldirection().is_play_hit_fx);
  EXPECT_TRUE(direction->_skilldirection().judgePlayHitFx());
  advance(0.3f, 6);
  EXPECT_TRUE(staged.isOver());
}

// Only a buff and its release wait for a panel to apply them; a failed one changes no buff, and
// what followed it is shown even where no panel shows the member.
TEST_F(Presentation, AFailedBuffWithoutAPanelStillShowsTheValuesThatFollowIt) {
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  params->initialize(BATTLE5_MODE::STORY);
  const auto user = BATTLE5_MEMBER_TYPE::USER1;
  const auto defence = [&](int32_t fire) {
    return ResultCmd::of(cmd::BUFF_ATTR_DEF_FIXED{.member = user, .fire = fire});
  };
  const MemberData& data = *params->getMemberData(user);
  const std::vector<std::pair<ResultCmd, int32_t>> cases{
      {ResultCmd::of(cmd::DEBUFF_FAILED{.target = user}), 3},
      {ResultCmd::of(cmd::BUFF_RELEASE_FAILED{.target = user}), 4},
      {ResultCmd::of(cmd::BUFF_VALUE_UP_FAILED{.target = user}), 6},
  };
  for (const auto& [failed, fire] : cases) {
    direction->execResultCmdChild(nullptr, failed, {defence(fire)});
    EXPECT_EQ(data.battle_param.attr_def_fire, fire) << toInt(failed.cmd);
  }
}

// A summons that cannot be staged, its script missing or nobody there to call it, still shows
// what it did.
TEST_F(Presentation, ASummonsWithoutItsScriptOrItsCallerStillShowsWhatItDid) {
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  // A battle without an alchemist.
  params->initialize(BATTLE5_MODE::STORY);
  const auto user = BATTLE5_MEMBER_TYPE::USER1;
  const MemberData& data = *params->getMemberData(user);
  for (const bool has_script : {false, true}) {
    SCOPED_TRACE(has_script ? "nobody to call it" : "no script");
    if (has_script) script("player_skill_summons", "Wait 1");
    direction->setStep(Step::USER_PHASE_ATTACK);
    const int32_t fire = has_script ? 7 : 5;
    const Stage staged =
        batch({ResultCmd::of(cmd::SUMMONS_EXEC{.member = BATTLE5_MEMBER_TYPE::USER2,
                                               .card_type = BATTLE5_CARD_TYPE::CARD1,
                                               .summons_id = 1}),
               ResultCmd::of(cmd::DEBUFF_FAILED{.target = user}),
               ResultCmd::of(cmd::BUFF_ATTR_DEF_FIXED{.member = user, .fire = fire})});
    advance(0.1f, 3);
    EXPECT_TRUE(staged.isOver());
    EXPECT_EQ(data.battle_param.attr_def_fire, fire);
    EXPECT_FALSE(direction->isDirect());
  }
}

// Notes the steps that the presentation's actions end in.
class WatchedEnds : public BattleDirection2D {
 public:
  std::vector<Step> ended;

 protected:
  bool _cbActionDirectEnd() override {
    ended.push_back(step());
    return BattleDirection2D::_cbActionDirectEnd();
  }
  COMPONENT(WatchedEnds, BattleDirection2D);
};
REGISTER_COMPONENT(WatchedEnds);

// The input's end is an action of its own, which the mode waits on before it asks for the
// attack, whether or not its script is there; an input's end that comes when the presentation is
// out of the input (a lost link) is nothing.
TEST_F(Presentation, AnInputsEndEndsItsActionWithoutItsScriptAndOnlyInTheInput) {
  direction->release();
  const Ref<WatchedEnds> watched = SceneObject::create("Ends")->addComponent<WatchedEnds>();
  watched->initialize(kModeWithoutPolicy);
  loader->serveAgain();
  const auto play = [&] {
    for (int i = 0; i < 3; ++i) {
      ScriptorMgr::Instance()->update(0.1f, 0.1f);
      watched->update();
      step();
    }
  };
  const Stage input;
  watched->notify(N::INPUT_START, input.hold());
  play();
  ASSERT_EQ(watched->step(), Step::USER_PHASE_INPUT);
  watched->ended.clear();
  watched->notifyInputEnd();
  play();
  EXPECT_EQ(watched->step(), Step::USER_PHASE_INPUTEND);
  EXPECT_THAT(watched->ended, testing::ElementsAre(Step::USER_PHASE_INPUTEND));

  watched->setStep(Step::DISCONNECT);
  watched->ended.clear();
  watched->notifyInputEnd();
  play();
  EXPECT_EQ(watched->step(), Step::DISCONNECT);
  EXPECT_THAT(watched->ended, testing::IsEmpty());
  watched->release();
}

// A script hands over its first command's values: they are shown with that command as their
// parent, and a script without such a command shows nothing.
TEST_F(Presentation, AScriptsGrandsonSignalShowsTheValuesOfItsFirstCommand) {
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  params->initialize(BATTLE5_MODE::STORY);
  const auto user = BATTLE5_MEMBER_TYPE::USER1;
  const auto defence = [&](int32_t fire) {
    return ResultCmd::of(cmd::BUFF_ATTR_DEF_FIXED{.member = user, .fire = fire});
  };
  const MemberData& data = *params->getMemberData(user);
  const Ptr<BattleScriptor> skill =
      ScriptorMgr::Instance()->createScriptor<BattleScriptor>("skill");
  const ResultCmd parent = ResultCmd::of(cmd::CARD_BUFF{.target = user});
  skill->setValue("resultcmd1",
                  makePtr<ScriptorVariableResultCmd>(&parent, std::vector{defence(9)}));
  direction->notifySignalExecResultCmdGrandson(*skill);
  EXPECT_EQ(data.battle_param.attr_def_fire, 0) << "only the first command is read";
  skill->setValue("resultcmd0",
                  makePtr<ScriptorVariableResultCmd>(&parent, std::vector{defence(4), defence(6)}));
  direction->notifySignalExecResultCmdGrandson(*skill);
  EXPECT_EQ(data.battle_param.attr_def_fire, 6);
}

// The skill's script is told the largest card that a break drops; a break of an enemy that drops
// nothing tells it none, not the drop of the enemy broken before it.
TEST_F(Presentation, ABreakWithoutDropsTellsTheSkillNoneRatherThanTheLastOne) {
  const auto foe = BATTLE5_MEMBER_TYPE::ENEMY1;
  ASSERT_FALSE(BattleParamMgr::Instance()->getMemberData(foe));
  const Ptr<BattleScriptor> skill =
      ScriptorMgr::Instance()->createScriptor<BattleScriptor>("skill");
  skill->setValue("drop", makePtr<ScriptorVariableInt>(301));
  direction->execResultCmdChild(skill.get(), ResultCmd::of(cmd::ENEMY_BREAK{.member = foe}), {});
  const auto drop = skill->getValue("drop");
  ASSERT_TRUE(drop);
  EXPECT_EQ(drop->getString(), "0");
}

// The signal handlers that the burst scripts raise, reachable from the test.
class BurstSignals : public BattleDirection2D {
 public:
  using BattleDirectionBase::notifySignalBurstChangeModel;
  COMPONENT(BurstSignals, BattleDirection2D);
};
REGISTER_COMPONENT(BurstSignals);

// A commander whose burst changes its model wears the buddy's costume when the command that the
// script names tells of a burst, whatever its kind, and its own costume otherwise.
TEST_F(Presentation, ABurstModelChangeWearsTheBuddysCostumeOnlyWhenTheCommandTellsOfABurst) {
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  params->initialize(BATTLE5_MODE::STORY);
  const auto user = BATTLE5_MEMBER_TYPE::USER1;
  MemberData::Dravel& commander = *params->getMemberData(user)->dravel;
  commander.buddymodel_csvdata =
      makePtr<BuddyChangeModelCsvData>(BuddyChangeModelCsvData{.costumeId = 3, .isForce = true});
  commander.user_data.costume_id = 7;
  const Ref<BurstSignals> signals = SceneObject::create("Signals")->addComponent<BurstSignals>();
  signals->initialize(BATTLE5_MODE::STORY);
  using State = USER_BURST_GAUGE_STATE;
  struct Case {
    ResultCmd command;
    int64_t costume;
  };
  const std::vector<Case> cases{
      {ResultCmd::of(cmd::USER_BURST_GAUGE_STATE_CHANGE{.member = user, .state = State::BURST}), 3},
      {ResultCmd::of(cmd::USER_BURST_GAUGE_STATE_CHANGE{.member = user, .state = State::NORMAL}),
       7},
      // The same burst told by another kind of command.
      {ResultCmd(Cmd::HOLD_SET, {toInt(user), toInt(State::BURST)}), 3},
      {ResultCmd(Cmd::HOLD_SET, {toInt(user), toInt(State::BREAK)}), 7},
  };
  for (const Case& one : cases) {
    const Ptr<BattleScriptor> skill =
        ScriptorMgr::Instance()->createScriptor<BattleScriptor>("burst");
    skill->setValue("resultcmd0", makePtr<ScriptorVariableResultCmd>(&one.command));
    skill->setValue("target_idx", makePtr<ScriptorVariableInt>(0));
    skill->setValue("target_resultcmd",
                    makePtr<ScriptorVariableString>(std::string(enumName(one.command.cmd))));
    signals->notifySignalBurstChangeModel(*skill);
    const auto number = [&](std::string_view name) {
      const auto value = skill->findValue(name);
      return value && value->asNumber() ? value->asNumber()->getLong() : -99;
    };
    EXPECT_EQ(number("resultcmd_idx"), 0) << toInt(one.command.cmd);
    EXPECT_EQ(number("is_burst_change_model"), 1);
    EXPECT_EQ(number("burst_costume_id"), one.costume) << toInt(one.command.cmd);
    skill->destroy(true);
  }
  signals->release();
}

}  // namespace
