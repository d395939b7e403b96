/*
 * Drives the result manager's end requests against injected replies and follows the player to the
 * screen that each answer leads to. A test writes the battle's facts, queues a fault under the
 * request's name, sends, and then waits for a scene, a text or a request before it checks
 * anything. The outcomes are a result scene, a direct way home or to the tower, or an error
 * dialog. Later tests play whole result screens, resend an end through the comeback scene, or set
 * explore data without any request. The last suite repeats one refusal check over several requests
 * and follow-ups.
 */
#include "battle/results/parts/ex_bonus_result_set.h"
#include "battle/results/parts/result_buttons.h"
#include "battle/results/result_mgr.h"
#include "rules/tables/enemy_tables.h"
#include "shared/masterdata/skill_table.h"
#include "story/explore/explore_mgr.h"
#include "support/app_test.h"
#include "title/save_data_mgr.h"

namespace {

using RESULT_KIND = ResultMgr::RESULT_KIND;

// The end replies, answered by hand: no battle runs in front of them.
class ResultRequests : public AppTest {
 protected:
  ResultRequests() {
    // Both scenes are reduced to a base behaviour and a UI root, which is enough to start from or
    // to arrive at. They must be registered before the launch.
    for (const SCENE_ID scene : {SCENE_TOWER_QUEST_ENTRY, SCENE_STORY_MENU}) {
      setScene(scene::nameOf(scene),
               R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
    }
    launchInto(SCENE_STORY_MENU);
    results()->initialize();
  }

  static Ref<ResultMgr> results() { return ResultMgr::Instance(); }
  // Returns the manager's own facts by reference, so an assignment in a test is what the next send
  // works with.
  static ResultMgr::TempInfo& facts() { return results()->temp_info(); }
};

TEST_F(ResultRequests, ALostSoloBattleGoesBackWithoutAResult) {
  facts().is_win = false;
  // The replies of both halves are the same; this flag alone decides between the tower's entry and
  // home.
  facts().is_tower = true;
  server.inject("TeamBattleSoloEnd", Fault::body(R"({"user":{},"is_clear":0})"));
  results()->TeamBattleSoloEndSend(true);
  waitForScene(SCENE_TOWER_QUEST_ENTRY);
  // No result data may be left behind, as no result scene is shown.
  EXPECT_FALSE(results()->res_data());

  facts().is_tower = false;
  server.inject("TeamBattleSoloEnd", Fault::body(R"({"user":{},"is_clear":0})"));
  results()->TeamBattleSoloEndSend(true);
  waitForScene(SCENE_HOME);
  EXPECT_FALSE(results()->res_data());
}

TEST_F(ResultRequests, AWonRunThatIsNotClearedSaysWhyAndGoesHome) {
  // The facts claim a win and the server denies the clear; the server's word counts, and its
  // message is shown.
  facts().is_win = true;
  server.inject(
      "TeamBattleSoloEnd",
      Fault::body(R"({"user":{},"is_clear":0,"message":"The boss fled before the end."})"));
  results()->TeamBattleSoloEndSend(true);
  player.sees("The boss fled before the end.");
  // The dialog holds the player here: the way home starts with the tap on OK.
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_STORY_MENU));
  player.tap("OK");
  waitForScene(SCENE_HOME);
  EXPECT_FALSE(results()->res_data());
}

// A retire, or a loss that was not recorded, keeps the fresh facts' win; it is still no clear.
// The retire has chosen its own way home, so the server's answer, which names no boss, leads
// nowhere and brings no window.
TEST_F(ResultRequests, ARetireIsNeverSentAsAClearAndItsAnswerLeadsNowhere) {
  // Fresh facts say win, so the is_clear of 0 checked below can come only from the false passed to
  // the send.
  ASSERT_TRUE(facts().is_win);
  // The count is taken before the send, so that the wait cannot be satisfied by an earlier
  // request.
  const size_t sent = server.requests.size();
  results()->TeamBattleSoloEndSend(false);
  player.waitFor([&] { return server.requests.size() > sent; }, "the end request");
  // The checks that follow are mostly about things that must not happen, and would pass at once
  // without giving the answer time to act.
  player.wait(1);
  EXPECT_THAT(server.lastJson("TeamBattleSoloEnd"), testing::HasSubstr(R"("is_clear":0)"));
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_STORY_MENU));
  // A scene change may be pending while the current scene is still the old one, so the next scene
  // is checked too.
  EXPECT_NE(sceneMgr().next_scene_id(), SCENE_HOME);
  EXPECT_FALSE(player.canSee("No raid is under way."));
  EXPECT_FALSE(results()->res_data());
}

TEST_F(ResultRequests, TheEndDropsTheEnemiesThatTheStartSentEvenOnAnError) {
  const Ref<EnemyDataContainer> enemies = EnemyDataContainer::getInstance();
  const Ref<SkillDataContainer> skills = SkillDataContainer::getInstance();
  ASSERT_TRUE(enemies && skills);
  // One enemy and one skill with the id 9001 are added on top of the tables, as a battle's start
  // does with the rows it is sent.
  enemies->SetExtensionEnemyCsvData("9001,1,,,,,Sent\n");
  skills->SetExtensionSkillCsvData("9001,Sent\n");
  // Proves that both rows were there; otherwise their absence at the end would say nothing.
  ASSERT_TRUE(enemies->getEnemyCsvData(9001));
  ASSERT_TRUE(skills->getEnemySkillCsvData(9001));
  facts().is_win = false;
  server.inject("TeamBattleSoloEnd", Fault::refusal(SV_ERR::GENERIC, "The run has gone."));
  results()->TeamBattleSoloEndSend(true);
  player.sees("The run has gone.");
  // The refusal has been shown by now, so the cleanup does not depend on a successful reply.
  EXPECT_FALSE(enemies->getEnemyCsvData(9001));
  EXPECT_FALSE(skills->getEnemySkillCsvData(9001));
}

TEST_F(ResultRequests, AScoreMakesAPetitRaidResultEvenAfterALoss) {
  // The facts say lost, the send says not cleared and the reply has no is_clear; the score alone
  // leads to a result.
  facts().is_win = false;
  facts().boss_name = "Hollow King";
  server.inject(
      "TeamBattleSoloEnd",
      Fault::body(
          R"({"user":{"lv":3},"score":[{"damage":5000,"rate":100}],"result_rewards":[{"reward":{"type":4,"num":300}},)"
          R"({"reward":{"type":8,"num":1,"reward_typeid":1013}}]})"));
  results()->TeamBattleSoloEndSend(false);
  waitForScene(SCENE_RESULT);
  // The cast checks the type as well: a petit raid uses the room battle's data.
  const auto data = results()->res_data().as<ResultMgr::TeamBattleResultData>();
  ASSERT_TRUE(data);
  EXPECT_EQ(data->kind, RESULT_KIND::PETIT_RAID);
  EXPECT_EQ(data->money.get_money, 300);
  EXPECT_EQ(data->team_battle.boss, "Hollow King");
  // Its screen: the score, then the commander's gains, then home.
  player.sees("Raid Score");
  player.sees("5,000");
  player.sees("New Record!");
  // Then its drop opens.
  ASSERT_EQ(data->drop.rewards.size(), 1u);
  player.waitFor([&] { return data->drop.is_opens.at(0); }, "the drop to open");
  player.wait(0.5);
  player.screenshot("result_petit_raid");
  // The number of taps between here and home is not fixed, so the loop presses Next when it shows
  // and otherwise taps the screen to move on. It stops when the scene has changed, or after 20
  // rounds, and the wait below then fails.
  for (int taps = 0; taps < 20 && sceneMgr().isNowSceneID(SCENE_RESULT); ++taps) {
    player.wait(1);
    if (player.canSee("Next")) {
      player.tap("Next");
    } else {
      player.tapScreen();
    }
  }
  waitForScene(SCENE_HOME);
}

// Only a reply that the server really gave ends the save; an answer that never came keeps it, so
// that the next start sends the end again.
TEST_F(ResultRequests, TheResumeSaveGoesOnlyWithARealReply) {
  // An empty body stands for an answer that never came, so the save is kept. A refusal is an
  // answer and ends it.
  const std::pair<Fault, bool> cases[] = {{Fault::body(""), true},
                                          {Fault::refusal(SV_ERR::GENERIC, "Gone."), false}};
  for (const auto& [fault, is_kept] : cases) {
    SCOPED_TRACE(is_kept ? "no answer" : "refusal");
    facts().is_win = false;
    // Saved anew for each case, because the case before may have removed it.
    SaveDataMgr::Instance()->saveSoloBattle();
    ASSERT_TRUE(SaveDataMgr::Instance()->isExistSaveData());
    server.inject("TeamBattleSoloEnd", fault);
    const size_t sent = server.requests.size();
    results()->TeamBattleSoloEndSend(true);
    player.waitFor([&] { return server.requests.size() > sent; }, "the end request");
    // Gives the answer time to reach the manager. The wait above sees the request go out and no
    // more, and a kept save would look right too early.
    player.wait(1);
    EXPECT_EQ(SaveDataMgr::Instance()->isExistSaveData(), is_kept);
    player.tapScreen();
  }
}

TEST_F(ResultRequests, AnErrorReplyEndsAtTheErrorDialog) {
  server.inject("TeamBattleResult", Fault::refusal(SV_ERR::GENERIC, "The room has gone."));
  results()->TeamBattleResultSend();
  player.sees("The room has gone.");
  EXPECT_FALSE(results()->res_data());
}

// A refusal with a code above 0 and no error action gets no dialog from the transport.
TEST_F(ResultRequests, ARefusalAbove0EndsAtTheErrorDialogToo) {
  // The cast gives a code above 0 that needs no name in the enum.
  server.inject("TeamRaceResult", Fault::refusal(SV_ERR(3), "The race is closed."));
  results()->TeamRaceResultSend();
  player.sees("The race is closed.");
  EXPECT_FALSE(results()->res_data());
  player.wait(1);
  player.tapScreen();
  // Closing the dialog leads to the title.
  waitForScene(SCENE_TITLE);
}

TEST_F(ResultRequests, AFreeArenaBattleGoesHomeAndARankedOneShowsItsResult) {
  // Both replies report a win, so it is the mode in the facts that sends one battle home and the
  // other to a result.
  facts().pvp_battle_mode = toInt(PVP_BATTLE_TYPE::FREE);
  server.inject("PvpOnlineResult",
                Fault::body(R"({"result":1,"bf_pvp_point":10,"af_pvp_point":25})"));
  results()->PvPOnlineResultSend();
  waitForScene(SCENE_HOME);

  facts().pvp_battle_mode = toInt(PVP_BATTLE_TYPE::RANK);
  server.inject("PvpOnlineResult",
                Fault::body(R"({"result":1,"bf_pvp_point":25,"af_pvp_point":40})"));
  results()->PvPOnlineResultSend();
  waitForScene(SCENE_RESULT);
  const auto data = results()->res_data().as<ResultMgr::PvPResultData>();
  ASSERT_TRUE(data);
  // The second reply's 40 points show that the data belongs to the ranked battle, not to the free
  // one, which ended on 25.
  EXPECT_EQ(data->pvp.af_pvp_point, 40);
  EXPECT_TRUE(data->pvp.is_win);
}

using ComebackScene = ResultRequests;

// After a restart the saved facts are back in the result manager, and the scene sends them again.
TEST_F(ComebackScene, SendsTheRoomResultAgainAndShowsIt) {
  ResultMgr::Instance()->temp_info().room_id = 812;
  server.inject(
      "TeamBattleResult",
      Fault::body(R"({"user":{"lv":4},"result_rewards":[{"reward":{"type":0,"num":80}}]})"));
  // The page data carries the kind of the save; 2 makes the scene send the room battle's result.
  sceneMgr().setNextSceneID(SCENE_COMEBACK, {.page_data = 2});
  waitForScene(SCENE_RESULT);
  // Exactly one request: the comeback must not send the same end twice.
  EXPECT_EQ(std::ranges::count(server.requests, "TeamBattleResult"), 1);
  EXPECT_EQ(ResultMgr::Instance()->res_data()->kind, ResultMgr::RESULT_KIND::TEAMBATTLE);
  // The reward of type 0 in the reply is experience, so its 80 arrives here.
  EXPECT_EQ(ResultMgr::Instance()->res_data()->exp.get_exp, 80);
}

// A save kind that names no end to send would leave the player on the comeback screen for good.
TEST_F(ComebackScene, AKindWithNothingToSendGoesHome) {
  // One kind above and one below those with an end to send.
  for (const int32_t kind : {6, -1}) {
    sceneMgr().setNextSceneID(SCENE_COMEBACK, {.page_data = kind});
    waitForScene(SCENE_HOME);
    // Back to the story menu, so that the next round's wait for home cannot pass on the arrival of
    // this one.
    sceneMgr().setNextSceneID(SCENE_STORY_MENU);
    waitForScene(SCENE_STORY_MENU);
  }
  // Looks through all requests since the launch: neither round may have sent an end or a result.
  EXPECT_TRUE(std::ranges::none_of(server.requests, [](const std::string& name) {
    return name.ends_with("End") || name.ends_with("Result");
  }));
}

}  // namespace

namespace {

// A room battle's result: a challenge cleared, the server's word, the stage points, the
// commander's gains, and home when the server names no other screen.
TEST_F(ResultRequests, ARoomBattlePlaysItsResultAndGoesHome) {
  // Each part of the reply feeds one stop of the screen, in this order: the challenge's message,
  // the 120 stage points, then the gold of type 4 that appears as +500.
  server.inject(
      "TeamBattleResult",
      Fault::body(
          R"({"user":{"lv":1,"next_lv_exp":100,"gold":500},)"
          R"("result_rewards":[{"reward":{"type":4,"num":500}},{"reward":{"type":0,"num":20}}],)"
          R"("challenge_rewards":[{"idx":1,"message":"Win within six turns",)"
          R"("reward":[{"reward":{"type":10,"num":5}}]}],)"
          R"("stage_quest":[{"get_point":120}],"members":[{"userid":2}]})"));
  results()->TeamBattleResultSend();
  waitForScene(SCENE_RESULT);
  player.sees("Win within six turns");
  player.wait(1);
  player.screenshot("result_team_challenge");
  // The challenge panel has no button to press here; a tap anywhere moves on to the stage points.
  player.tapScreen();
  player.sees("You earned 120 stage points.");
  player.tap("OK");
  player.sees("+500");
  player.wait(0.5);
  player.screenshot("result_team_gains");
  player.tap("Next");
  waitForScene(SCENE_HOME);
  // The manager is gone once the player is home, so its facts cannot leak into the next battle.
  EXPECT_FALSE(ResultMgr::getInstance());
}

}  // namespace

namespace {

// The goals that a stage battle reached; rewards that went to the present box say so on closing.
TEST_F(ResultRequests, AStageBattlesGoalsListTheirRewardsAndTellOfThePresentBox) {
  // The reply decides which goals are listed: the one at 800 is shown although this battle earned
  // 700. The present box flag has no effect until the window is closed.
  server.inject(
      "TeamBattleResult",
      Fault::body(R"({"user":{"lv":1,"next_lv_exp":100},"is_stage_reward_in_present_box":1,)"
                  R"("stage_quest":[{"get_point":700,"attack_rewards":[)"
                  R"({"point":300,"rewards":[{"reward":{"type":4,"num":1000}}]},)"
                  R"({"point":800,"rewards":[{"reward":{"type":10,"num":5}},)"
                  R"({"reward":{"type":4,"num":2000}}]}]}]})"));
  results()->TeamBattleResultSend();
  waitForScene(SCENE_RESULT);
  player.sees("You earned 700 stage points and reached these goals.");
  player.sees("300 pt");
  player.sees("800 pt");
  // The close button is what brings the notice about the present box.
  player.tap("Close");
  player.sees("Your rewards were sent to the present box.");
  player.wait(0.4);
  player.screenshot("result_stage_points_present");
  // The window goes with the belt, and the commander's gains follow.
  player.waitFor([&] { return !player.canSee("reached these goals"); }, "the window to close");
  player.sees("Next");
}

TEST_F(ResultRequests, TheHostsExtraBonusRevealsItsNewCard) {
  // The host reward names its card by the uniqid 9001, which is also in new_cards, so the card
  // that is revealed has an entry to show. The second host reward is plain gold.
  server.inject("TeamBattleResult",
                Fault::body(R"({"user":{"lv":1,"next_lv_exp":100},)"
                            R"("new_cards":[{"uniqid":9001,"cardid":10005001,"lv":1}],)"
                            R"("host_rewards":[{"result_reward":{"reward":{"type":6,"num":1,)"
                            R"("reward_typeid":10005001},"uniqid":[9001],"is_new":1}},)"
                            R"({"result_reward":{"reward":{"type":4,"num":900}}}]})"));
  results()->TeamBattleResultSend();
  waitForScene(SCENE_RESULT);
  // The commander's gains come first, and the host bonus follows them.
  player.tap("Next");
  player.sees("Host Bonus");
  player.wait(1.5);
  player.screenshot("result_team_host_card");
  // The tap moves the reveal along to the new card's window, which closes with its own button.
  player.tapScreen();
  player.tap("CardInfoDecideBtn");
  player.wait(0.5);
  player.screenshot("result_team_host_bonus");
  // Next is pressed only after the bonus has finished playing.
  EXPECT_TRUE(ui::result::ExBonusResultSet::Instance()->IsPlayEffectEnd());
  player.tap("Next");
  waitForScene(SCENE_HOME);
}

}  // namespace

namespace {

// Without action points an explore result offers no retry; its coins come as a bonus.
TEST_F(ResultRequests, AnExploreResultGoesHomeAndOffersNoRetryWithoutActionPoints) {
  // The reply starts as a copy of the current user, so that the action points are the one thing
  // changed in it.
  const auto reply = makePtr<proto::ExploreEndReceiveData>();
  *reply->user = *gameMgr().user_info();
  reply->user->ap = 0;
  reply->result_rewards = {{.reward = {.type = REWARD_TYPE::GOLD, .num = 50}},
                           {.reward = {.type = REWARD_TYPE::COIN, .num = 3}}};
  // The data is set directly and the scene entered by hand; no end request is sent in this test.
  results()->setExploreEndData(reply);
  sceneMgr().setNextSceneID(SCENE_RESULT);
  waitForScene(SCENE_RESULT);
  player.sees("Exploration bonus!");
  player.wait(1);
  player.tapScreen();
  // The buttons come after the bonus, so their state means nothing before one of them can be
  // pressed.
  player.waitFor([] { return ui::result::NextBtn::Instance()->isPressable(); }, "the buttons");
  EXPECT_TRUE(ui::result::ExploreNextBtn::Instance()->isPressable());
  // The retry button is checked by its own object, which has to be switched off and not just
  // refuse a press.
  EXPECT_FALSE(ui::result::RetryBtn::Instance()->object()->activeSelf());
  player.tap("Home");
  waitForScene(SCENE_HOME);
}

}  // namespace

namespace {

// The retry's start is refused, which would leave the screen without buttons: the player goes home.
TEST_F(ResultRequests, ARefusedExploreRetryLeadsHome) {
  // The user is copied with the action points as they are, so a retry is offered this time.
  const auto reply = makePtr<proto::ExploreEndReceiveData>();
  *reply->user = *gameMgr().user_info();
  reply->result_rewards = {{.reward = {.type = REWARD_TYPE::GOLD, .num = 50}}};
  results()->setExploreEndData(reply);
  sceneMgr().setNextSceneID(SCENE_RESULT);
  waitForScene(SCENE_RESULT);
  // Queued before the tap on Retry, whose start request it answers.
  server.inject("ExploreStart", Fault::refusal(SV_ERR::GENERIC, "The trails are closed today."));
  player.waitFor(
      [&] {
        // Polled by the wait: each round without a retry button taps the screen once to push the
        // result forward.
        if (player.canTap("Retry")) return true;
        player.tapScreen();
        return false;
      },
      "the retry button");
  player.tap("Retry");
  player.sees("The trails are closed today.");
  waitForScene(SCENE_HOME);
}

}  // namespace

namespace {

// A refusal is told once, whatever follow-up it names, also with a code above 0: the request
// layer's dialog tells one that leads to the title or home, and the asker's own dialog any other.
struct Refusal {
  // Must be the name under which send makes its request, because the refusal is injected by this
  // name.
  const char* request;
  int32_t follow_up;
  // A plain function, called inside the test. The list of cases is built before any fixture
  // exists, so it may not touch a manager itself.
  void (*send)();
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case in words instead of
// raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) {
  *out << refusal.request << " with follow-up " << refusal.follow_up;
}

// Each case gets a fixture of its own, and so a fresh launch and a fresh result manager.
class RefusalsTold : public ResultRequests, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusalsTold, Once) {
  constexpr char kRefusal[] = "The gate is shut.";
  sandbox::Fault refusal = sandbox::Fault::refusal(SV_ERR(3), kRefusal, GetParam().follow_up);
  server.inject(GetParam().request, refusal);
  GetParam().send();
  player.sees(kRefusal);
  // A second dialog could come a little after the first, so the count waits for it.
  player.wait(1);
  // Counts texts that equal the message exactly. Two dialogs would give 2, even if one covered the
  // other but was still visible.
  EXPECT_EQ(std::ranges::count(player.visibleTexts(), kRefusal), 1);
}

// The instance is fetched when the function is called, after the fixture has launched the app.
void sendExploreStart() { ServiceLocator<ExploreMgr>::Instance()->ExploreStartSend(); }
void sendExploreEnd() { ServiceLocator<ExploreMgr>::Instance()->ExploreEndSend(); }
void sendRaceResult() { ResultMgr::Instance()->TeamRaceResultSend(); }

INSTANTIATE_TEST_SUITE_P(ResultRequests, RefusalsTold,
                         testing::Values(Refusal{"ExploreStart", 0, sendExploreStart},
                                         Refusal{"ExploreStart", 2, sendExploreStart},
                                         Refusal{"ExploreStart", 3, sendExploreStart},
                                         Refusal{"ExploreEnd", 1, sendExploreEnd},
                                         Refusal{"ExploreEnd", 3, sendExploreEnd},
                                         Refusal{"TeamRaceResult", 2, sendRaceResult},
                                         Refusal{"TeamRaceResult", 3, sendRaceResult}),
                         [](const testing::TestParamInfo<Refusal>& info) {
                           // Test names must be unique and made of letters, digits or underscores,
                           // so request and follow-up are joined without a separator, as in
                           // ExploreStartFollowUp0.
                           return fmt::format("{}FollowUp{}", info.param.request,
                                              info.param.follow_up);
                         });

}  // namespace
