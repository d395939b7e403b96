#include "battle/defs/battle_defs.h"
#include "battle/direction/battle_direction_extend_pvp.h"
#include "battle/direction/battle_direction_extend_solo.h"
#include "battle/direction/input_timer_flow.h"
#include "battle/hud/belts/info_belt.h"
#include "battle/hud/clocks/input_time_counter.h"
#include "battle/presentation/battle_direction_3d.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/presentation/battle_direction_pvp.h"
#include "battle/presentation/battle_direction_pvp_online.h"
#include "battle/presentation/battle_direction_team_race.h"
#include "battle/results/result_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/session/story_battle.h"
#include "battle/setup/battle_setup.h"
#include "battle/state/member_data.h"
#include "raid/manager/team_bt_mgr.h"
#include "rules/battle_host.h"
#include "rules/battle_plugin.h"
#include "rules/tables/story_battle_table.h"
#include "script/scriptor_base.h"
#include "story/playback/story_mgr.h"
#include "story/playback/story_tables.h"
#include "support/app_test.h"
#include "ui/dialogs/cmn_window01.h"
#include "ui/dialogs/message_windows.h"
#include "ui/effects/loading_ui_mgr.h"
#include "ui/factory/ui_mgr.h"

namespace {

using namespace battle;
using testing::ElementsAre;
using testing::HasSubstr;
using Member = BATTLE5_MEMBER_TYPE;
using Mode = BATTLE5_MODE;
using Step = BattleDirectionBase::STEP;

TEST(DirectionPolicy, EachSoloModeHasItsPolicyAndTheOthersNone) {
  const auto kind = [](int32_t mode) -> std::string {
    const Ptr<BattleDirectionExtendBase> policy =
        BattleDirectionExtendBase::create(static_cast<Mode>(mode));
    if (policy.as<BattleDirectionExtendStory>()) return "story";
    if (policy.as<BattleDirectionExtendSolo>()) return "solo";
    return policy ? "other" : "none";
  };
  const std::vector<std::pair<int32_t, std::string>> cases{{0, "solo"},  {6, "solo"}, {2, "story"},
                                                           {7, "story"}, {8, "none"}, {-1, "none"}};
  for (const auto& [mode, expected] : cases) EXPECT_EQ(kind(mode), expected) << mode;
}

// A battle session of a mode, made as the battle scene makes it, with no battle started; the test
// moves the presentation's step and the members' hit points by hand.
class SoloPolicy : public AppTest {
 protected:
  SoloPolicy() { launchInto(SCENE_HOME); }
  ~SoloPolicy() override {
    if (const auto battles = BattleMgr::getInstance()) battles->release();
  }

  // Without the solo start data the rules do not start, but the session and its policy are made.
  Ptr<BattleDirectionExtendSolo> start(Mode mode) {
    if (const auto stories = StoryMgr::getInstance()) {
      prepareBattle(stories->battleSetup(mode, true));
    }
    BattleMgr::Instance()->initialize(mode, true);
    return BattleDirectionMgr::Instance()
        ->_direction()
        ->extend_direction()
        .as<BattleDirectionExtendSolo>();
  }

  static void setStep(Step step) { BattleDirectionMgr::Instance()->_direction()->setStep(step); }

  // Every user commander but the first has fallen, or stands with hit points.
  static void setFallen(bool fallen) {
    for (const Member type : {Member::USER2, Member::USER3, Member::USER4}) {
      auto& param = BattleParamMgr::Instance()->getMemberData(type)->battle_param;
      param.hp_max.param = 100;
      param.hp = fallen ? 0 : 100;
    }
  }

  int64_t requests(std::string_view name) const {
    return std::ranges::count(server.requests, name);
  }
};

TEST_F(SoloPolicy, SearchesItsModesScriptsFirstAndCountsTheLivingCommanders) {
  const auto policy = start(Mode::EXPLORE);
  ASSERT_TRUE(policy);
  EXPECT_FALSE(policy.as<BattleDirectionExtendStory>());
  const auto& head_paths = BattleDirectionMgr::Instance()->_direction()->head_path_list();
  ASSERT_FALSE(head_paths.empty());
  EXPECT_EQ(head_paths.front(), "script/battle/2d/solo/");
  auto& self = BattleParamMgr::Instance()->getMemberData(Member::USER1)->battle_param;
  self.hp_max.param = self.hp = 100;
  setFallen(true);
  EXPECT_FALSE(BattleDirectionExtendBase::isMultipleMemberAlive());
  BattleParamMgr::Instance()->getMemberData(Member::USER3)->battle_param.hp = 1;
  EXPECT_TRUE(BattleDirectionExtendBase::isMultipleMemberAlive());
  // A slot without a commander is nobody to switch to.
  auto& empty = BattleParamMgr::Instance()->getMemberData(Member::USER3)->battle_param;
  empty.hp_max.param = 0;
  EXPECT_FALSE(BattleDirectionExtendBase::isMultipleMemberAlive());
}

// A battle with models has the 3D presentation, whose policy puts its folder before the 3D one.
// A replayed PvP battle on the field has a presentation of its own, with its own folders before
// the 3D one; online PvP and the team race have presentations of their own.
TEST_F(SoloPolicy, ABattleWithModelsIsStagedOnTheField) {
  const Ref<BattleDirectionMgr> direction = BattleDirectionMgr::Instance();
  EXPECT_TRUE(direction->initialize(Mode::EXPLORE, false));
  ASSERT_TRUE(direction->_direction().as<BattleDirection3D>());
  const auto policy = direction->_direction()->extend_direction().as<BattleDirectionExtendSolo>();
  ASSERT_TRUE(policy);
  const auto& head_paths = direction->_direction()->head_path_list();
  ASSERT_GE(head_paths.size(), 3u);
  EXPECT_EQ(head_paths[1], "script/battle/3d/");
  EXPECT_EQ(head_paths.back(), "script/battle/");
  EXPECT_TRUE(direction->initialize(Mode::PVP, false));
  ASSERT_TRUE(direction->_direction().as<BattleDirectionPvP>());
  ASSERT_TRUE(direction->_direction()->extend_direction().as<BattleDirectionExtendPvP>());
  EXPECT_EQ(
      direction->_direction()->head_path_list(),
      (std::vector<std::string>{"script/battle/3d/pvp/", "script/battle/3d/", "script/battle/"}));
  // It stages on the field as the 3D presentation does, without being one: none of the solo
  // field's own staging reaches a battle between players.
  EXPECT_FALSE(direction->_direction()->is2D());
  EXPECT_FALSE(direction->_direction().as<BattleDirection3D>());
  // A race is staged flat and a battle between players on the field, whatever the battle asks.
  for (const bool is_2d : {true, false}) {
    EXPECT_TRUE(direction->initialize(Mode::TEAMRACE, is_2d));
    EXPECT_TRUE(direction->_direction().as<BattleDirectionTeamRace>()) << is_2d;
    direction->initialize(Mode::PVP, is_2d);
    EXPECT_TRUE(direction->_direction().as<BattleDirectionPvP>()) << is_2d;
    EXPECT_FALSE(direction->_direction().as<BattleDirectionPvPOnline>()) << is_2d;
    direction->initialize(Mode::PVP_ONLINE, is_2d);
    EXPECT_TRUE(direction->_direction().as<BattleDirectionPvPOnline>()) << is_2d;
  }
  // The loading mark that the first one raised stays up until the battle starts.
  EXPECT_TRUE(LoadingUIMgr::isShow());
  // A battle taken up again has no start notice: carrying the comeback out takes the mark down.
  direction->notifyPreExecComeback();
  EXPECT_FALSE(LoadingUIMgr::isShow());
  // A mode outside the battle modes has neither, and the mark is up again.
  EXPECT_FALSE(direction->initialize(static_cast<Mode>(8), true));
  EXPECT_FALSE(direction->_direction());
  EXPECT_TRUE(LoadingUIMgr::isShow());
  direction->release();
  EXPECT_FALSE(BattleDirectionMgr::getInstance());
  EXPECT_FALSE(LoadingUIMgr::isShow());
}

TEST_F(SoloPolicy, TheCommanderBeltOpensOnlyDuringInputWithSeveralLivingCommanders) {
  const auto policy = start(Mode::EXPLORE);
  ASSERT_TRUE(policy);
  const Ref<BattleMgr> battles = BattleMgr::Instance();
  battles->set_dravel_operate_mode(DRAVEL_OPERATE_MODE::ONE_MANUAL);
  setFallen(false);
  setStep(Step::BATTLESTART);
  policy->notifyOperateModeChange();
  EXPECT_FALSE(policy->_is_infobelt_dravel_open());

  setStep(Step::USER_PHASE_INPUTSTART);
  policy->inputStart();
  EXPECT_TRUE(policy->_is_infobelt_dravel_open());
  // The synchro-wait notices never show it.
  policy->closeInfoBelt();
  policy->notifyOpenSynchroWait();
  EXPECT_FALSE(policy->_is_infobelt_dravel_open());
  // Replaying the rules' log neither opens nor closes it; automatic play closes it.
  policy->openInfoBelt(true);
  battles->set_dravel_operate_mode(DRAVEL_OPERATE_MODE::PLAY_RESCMD_LOG);
  policy->inputStart();
  EXPECT_TRUE(policy->_is_infobelt_dravel_open());
  battles->set_dravel_operate_mode(DRAVEL_OPERATE_MODE::ALL_AUTO);
  policy->inputStart();
  EXPECT_FALSE(policy->_is_infobelt_dravel_open());
  battles->set_dravel_operate_mode(DRAVEL_OPERATE_MODE::ALL_MANUAL);
  policy->notifyUpDownHandSlotSet();
  EXPECT_TRUE(policy->_is_infobelt_dravel_open());
  setStep(Step::USER_PHASE_INPUTEND);
  policy->inputEnd();
  EXPECT_FALSE(policy->_is_infobelt_dravel_open());

  // With one commander standing there is nobody to change to.
  setFallen(true);
  setStep(Step::USER_PHASE_INPUT);
  policy->inputStart();
  EXPECT_FALSE(policy->_is_infobelt_dravel_open());
}

// The time-up of an input waits until the presentation has no script running, and is dropped when
// the input ends meanwhile: the player's own end then stands, and no second play follows it.
TEST_F(SoloPolicy, AnInputTimeUpWaitsForThePresentationAndNoneFollowsAnInputThatEnded) {
  ASSERT_TRUE(start(Mode::EXPLORE));
  Ref<ui::battle::InputTimeCounter> timer;
  UIMgr::create2DAsync(
      "Battle_InputTime", {Global::ANCHOR::C, Global::LAYER::N},
      [&](Ref<SceneObject> obj) { timer = obj->getComponent<ui::battle::InputTimeCounter>(); });
  player.waitFor([&] { return bool(timer); }, "the input timer");
  int time_ups = 0;
  InputTimerFlow flow([&] { ++time_ups; });
  flow.attach(timer);
  EXPECT_FALSE(timer->object()->activeSelf());
  flow.showUI(true);
  const auto direction = BattleDirectionMgr::Instance()->_direction();
  const auto script = makePtr<ScriptorBase>();

  for (const bool ends_meanwhile : {false, true}) {
    flow.notifyUserPhase(nullptr);
    EXPECT_EQ(timer->val(), ui::battle::InputTimeCounter::TIME_SELECT);
    flow.inputStart();
    ASSERT_TRUE(script->setScript("wait 1000"));
    direction->startDirect(script);
    script->pause(true);
    player.wait(31);
    EXPECT_EQ(timer->val(), 0);
    EXPECT_TRUE(flow.isTimeUpPending());
    EXPECT_EQ(time_ups, ends_meanwhile ? 1 : 0);
    if (ends_meanwhile) flow.inputEnd();
    script->end();
    flow.update();
    EXPECT_EQ(time_ups, 1) << (ends_meanwhile ? "after an end of the input" : "the first");
    EXPECT_FALSE(flow.isTimeUpPending());
  }
}

// A policy of a battle with other players, which makes the synchro-wait belt.
class SynchroWaitPolicy : public BattleDirectionExtendBase {
 public:
  bool initialize() override {
    createInfoBelt();
    createInfoBelt();
    return BattleDirectionExtendBase::initialize();
  }
};

// The belt is made once, says that the others are awaited, and follows the wait's notices; the
// solo policy's notices show none.
TEST_F(SoloPolicy, TheSynchroWaitBeltFollowsTheWaitOfAPolicyThatMakesIt) {
  SynchroWaitPolicy policy;
  policy.initialize();
  player.waitFor([&] { return bool(policy._infobelt()); }, "the belt");
  EXPECT_FALSE(policy._infobelt()->isOpen());
  policy.notifyOpenSynchroWait();
  player.sees("Waiting for the other players...");
  EXPECT_EQ(SceneObject::findComponents<ui::battle::InfoBelt>().size(), 1U);
  player.screenshot("battle_synchro_wait_belt");
  policy.notifyCloseSynchroWait();
  player.doesNotSee("Waiting for the other players...");

  const auto solo = start(Mode::EXPLORE);
  ASSERT_TRUE(solo);
  solo->notifyOpenSynchroWait();
  EXPECT_FALSE(solo->_infobelt());
}

TEST_F(SoloPolicy, AnAlchemistBattleNeverShowsTheCommanderBelt) {
  const auto policy = start(Mode::ALCHEMIST);
  ASSERT_TRUE(policy);
  BattleMgr::Instance()->set_dravel_operate_mode(DRAVEL_OPERATE_MODE::ALL_MANUAL);
  setFallen(false);
  setStep(Step::USER_PHASE_INPUT);
  policy->inputStart();
  EXPECT_FALSE(policy->_is_infobelt_dravel_open());
}

TEST_F(SoloPolicy, TheBattlesEndGoesOnToTheNextBattleOrSendsTheEndRequest) {
  const auto policy = start(Mode::EXPLORE);
  ASSERT_TRUE(policy);
  ResultMgr::Instance()->initialize();
  TeamBtMgr::Instance()->Initialize(TeamBtMgr::PLAY_MODE::SOLO);
  const Ref<BattleMgr> battles = BattleMgr::Instance();
  ASSERT_TRUE(battles->isNextBattle());
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  // A win, a draw or an awakening with a battle to come goes on to it, with no request.
  const std::vector<std::pair<BATTLE_END_TYPE, NEXTBATTLE_TYPE>> cases{
      {BATTLE_END_TYPE::USER_WIN, NEXTBATTLE_TYPE::NEXT},
      {BATTLE_END_TYPE::DRAW, NEXTBATTLE_TYPE::NEXT},
      {BATTLE_END_TYPE::AWAKE, NEXTBATTLE_TYPE::AWAKE}};
  for (const auto& [end, next] : cases) {
    params->setBattleEndType(end);
    policy->cbBattleEndDirectEnd();
    EXPECT_EQ(battles->_nextbattle_type(), next) << toInt(end);
  }
  step(3);
  EXPECT_EQ(requests("TeamBattleSoloEnd"), 0);

  // A defeat ends the session even so.
  params->setBattleEndType(BATTLE_END_TYPE::ENEMY_WIN);
  policy->cbBattleEndDirectEnd();
  EXPECT_EQ(battles->_nextbattle_type(), NEXTBATTLE_TYPE::NONE);
  player.waitFor([&] { return requests("TeamBattleSoloEnd") == 1; }, "the solo end request");
  step(3);
  EXPECT_EQ(requests("TeamBattleSoloEnd"), 1);
}

TEST_F(SoloPolicy, ADefeatIsSentAsNoClearWithTheBossThatWasFought) {
  const auto policy = start(Mode::EXPLORE);
  ASSERT_TRUE(policy);
  ResultMgr::Instance()->initialize();
  const Ref<TeamBtMgr> teams = TeamBtMgr::Instance();
  teams->Initialize(TeamBtMgr::PLAY_MODE::SOLO);
  BattleParamMgr::Instance()->setBattleEndType(BATTLE_END_TYPE::ENEMY_WIN);
  // Even with no boss chosen, a defeat is no clear.
  policy->cbBattleEndDirectEnd();
  player.waitFor([&] { return requests("TeamBattleSoloEnd") == 1; }, "the solo end request");
  EXPECT_THAT(server.lastJson("TeamBattleSoloEnd"), HasSubstr(R"("is_clear":0)"));

  teams->mp_select_boss_group = proto::TeamBattleBossGroupInfo{.name = "Hollow King"};
  teams->mp_select_boss_info = proto::TeamBattleBossInfo{.bossid = 77};
  policy->cbBattleEndDirectEnd();
  player.waitFor([&] { return requests("TeamBattleSoloEnd") == 2; }, "the second end request");
  EXPECT_THAT(server.lastJson("TeamBattleSoloEnd"), HasSubstr(R"("is_clear":0)"));
  EXPECT_THAT(server.lastJson("TeamBattleSoloEnd"), HasSubstr(R"("bossid":77)"));
  EXPECT_EQ(ResultMgr::Instance()->temp_info().boss_name, "Hollow King");
}

TEST_F(SoloPolicy, AStoryBattleThatEndsInADrawGoesOnAsAWin) {
  const auto policy = start(Mode::STORY);
  ASSERT_TRUE(policy.as<BattleDirectionExtendStory>());
  std::vector<bool> ended;
  auto story =
      std::exchange(StoryBattle::battle_ended, [&](bool is_win) { ended.push_back(is_win); });
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  for (const BATTLE_END_TYPE end :
       {BATTLE_END_TYPE::USER_WIN, BATTLE_END_TYPE::DRAW, BATTLE_END_TYPE::ENEMY_WIN}) {
    params->setBattleEndType(end);
    policy->cbBattleEndDirectEnd();
  }
  StoryBattle::battle_ended = std::move(story);
  EXPECT_THAT(ended, ElementsAre(true, true, false));
}

TEST_F(SoloPolicy, MiniStoryEventsArePickedByTheStepAndTheTurnOrTheEnd) {
  const auto policy = start(Mode::EXPLORE);
  ASSERT_TRUE(policy);
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  params->turn = 4;
  params->setBattleEndType(BATTLE_END_TYPE::AWAKE);
  const std::vector<std::pair<Step, std::vector<int32_t>>> cases{
      {Step::BATTLESTART, {1}},
      {Step::BATTLESTART_END, {2}},
      {Step::BATTLEEND, {3, toInt(BATTLE_END_TYPE::AWAKE)}},
      {Step::USER_PHASE_INPUT, {10, 4}}};
  for (const auto& [now, args] : cases) {
    setStep(now);
    EXPECT_EQ(policy->miniStoryEventArgs(), args) << static_cast<int32_t>(now);
  }
}

TEST_F(SoloPolicy, RefusingTheContinueLeavesTheBattleWithoutOne) {
  const auto policy = start(Mode::EXPLORE);
  ASSERT_TRUE(policy);
  BattleParamMgr::Instance()->is_continue = true;
  policy->onCancelContinue();
  EXPECT_FALSE(BattleParamMgr::Instance()->is_continue);
}

TEST_F(SoloPolicy, AServerBattleWaitsInAWindowForItsComebackAndGivingUpGoesHome) {
  BattleHost::is_solo_online = [] { return true; };
  const auto policy = start(Mode::EXPLORE);
  BattleHost::is_solo_online = {};
  ASSERT_TRUE(policy);
  player.waitFor(
      [&] {
        return policy->_comebackexec_dialog() && policy->_comebackwait_dialog() &&
               policy->_comeback_dialog();
      },
      "the comeback windows");
  EXPECT_FALSE(policy->_comebackwait_dialog()->object()->activeSelf());

  policy->notifyComebackResult();
  EXPECT_TRUE(policy->_is_comeback_wait());
  EXPECT_TRUE(policy->_comebackwait_dialog()->isOpen());
  policy->notifyComebackFailed();
  EXPECT_FALSE(policy->_is_comeback_wait());
  EXPECT_FALSE(policy->_comebackwait_dialog()->isOpen());

  // Outside the battle scene a disconnection offers no reconnect.
  policy->notifyDisconnect();
  step(3);
  EXPECT_FALSE(policy->_comebackexec_dialog()->isOpen());
  policy->onCancelComeback();
  EXPECT_EQ(sceneMgr().next_scene_id(), SCENE_HOME);
}

TEST_F(SoloPolicy, AnOfflineBattleHasNoComebackWindows) {
  const auto policy = start(Mode::EXPLORE);
  ASSERT_TRUE(policy);
  step(3);
  EXPECT_FALSE(policy->_comebackexec_dialog());
  policy->notifyComebackResult();
  EXPECT_TRUE(policy->_is_comeback_wait());
  policy->notifyRoomComeback();
  EXPECT_FALSE(policy->_is_comeback_wait());
}

TEST_F(SoloPolicy, AStoryBattleKnowsItsRowAndATutorialShowsNoCommanderBelt) {
  const std::vector<std::pair<bool, bool>> cases{{false, true}, {true, false}};
  for (const auto& [is_tutorial, opens] : cases) {
    auto row = makePtr<StoryBattleCsvData>();
    row->id = 12;
    row->is_tutorial = is_tutorial;
    StoryMgr::Instance()->btl_csvdata = row;
    const auto policy = start(Mode::STORY).as<BattleDirectionExtendStory>();
    ASSERT_TRUE(policy);
    EXPECT_EQ(policy->_btl_id(), 12);
    EXPECT_EQ(BattleDirectionMgr::Instance()->_direction()->head_path_list().front(),
              "script/battle/2d/story/");
    BattleMgr::Instance()->set_dravel_operate_mode(DRAVEL_OPERATE_MODE::ALL_MANUAL);
    setFallen(false);
    setStep(Step::USER_PHASE_INPUTSTART);
    policy->inputStart();
    EXPECT_EQ(policy->_is_infobelt_dravel_open(), opens) << is_tutorial;
    // The story battle event is asked for first, by the battle, the tutorial flag and the turn.
    BattleParamMgr::Instance()->turn = 2;
    EXPECT_EQ(policy->storyEventArgs(), (std::vector<int32_t>{12, is_tutorial ? 1 : 0, 9, 2}));
    setStep(Step::BATTLESTART);
    EXPECT_EQ(policy->storyEventArgs(), (std::vector<int32_t>{12, is_tutorial ? 1 : 0, 1}));
    BattleMgr::Instance()->release();
  }
  StoryMgr::Instance()->btl_csvdata = nullptr;
  EXPECT_EQ(start(Mode::STORY).as<BattleDirectionExtendStory>()->_btl_id(), -1);
}

}  // namespace

namespace {

// Which battles the server computes and which are raids, as the team battle manager says.
TEST_F(SoloPolicy, TheTeamBattleManagerSaysWhetherTheServerComputesAndWhetherItIsARaid) {
  EXPECT_FALSE(BattlePlugin::IsEnableWeb(Mode::EXPLORE));
  EXPECT_FALSE(BattleDefs::isRaidBattle());
  const Ref<TeamBtMgr> teams = TeamBtMgr::Instance();
  teams->mp_solo_start_data = makePtr<proto::TeamBattleSoloStartReceiveData>();
  teams->mp_solo_start_data->is_solo_online = 1;
  using Play = TeamBtMgr::PLAY_MODE;
  struct Case {
    Play play;
    Mode mode;
    bool web;
  };
  for (const Case c :
       {Case{Play::SOLO, Mode::EXPLORE, true}, Case{Play::ALCHEMIST, Mode::ALCHEMIST, true},
        Case{Play::ROOM_CREATE, Mode::EXPLORE, false}, Case{Play::SOLO, Mode::STORY, false}}) {
    teams->mp_play_mode = c.play;
    EXPECT_EQ(BattlePlugin::IsEnableWeb(c.mode), c.web) << enumName(c.mode);
  }
  teams->mp_solo_start_data->is_solo_online = 0;
  teams->mp_play_mode = Play::SOLO;
  EXPECT_FALSE(BattlePlugin::IsEnableWeb(Mode::EXPLORE));

  teams->mp_select_boss_group = proto::TeamBattleBossGroupInfo{.stage_type = STAGE_TYPE::SCORE};
  EXPECT_TRUE(BattleDefs::isRaidBattle());
  teams->mp_select_boss_group->stage_type = STAGE_TYPE::MAIN_SCORE;
  EXPECT_TRUE(BattleDefs::isRaidBattle());
  teams->mp_select_boss_group->stage_type = STAGE_TYPE::NORMAL;
  EXPECT_FALSE(BattleDefs::isRaidBattle());
}

}  // namespace
