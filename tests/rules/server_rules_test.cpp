/*
 * Checks the text lines that carry battle steps to the server and the queue that sends them. The
 * first test builds lines with no transport; the others queue steps with callbacks, let
 * finishRequests run the queue against a sandbox server, and compare the logged requests with the
 * replies in order. The hooks on BattleHost are static, so whatever sets one has to clear it
 * again.
 */
#include "net/proto_mgr.h"
#include "rules/battle_host.h"
#include "rules/battle_plugin_impl_web.h"
#include "support/sandbox_test.h"

using namespace testing;
using namespace battle;

namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Web = BattlePluginImplWeb;
using sandbox::Fault;

// A line is the sequence number, the number of the call and the arguments, joined by commas and
// closed by a newline. GetBattleAPICommand takes the next number from its object; the static
// builders leave that count alone.
TEST(ServerRuleLines, CarryTheSequenceTheCallAndEachArgument) {
  using Api = BATTLE_PROTO_API;
  Web web;
  EXPECT_EQ(web.GetBattleAPICommand(Api::TURN_PHASE), "1,10\n");
  EXPECT_EQ(Web::GetBattleAPICommandIgnoreProtoCount(Api::GET_SKILL_INFO_PARAM, 301, 4),
            "0,14,301,4\n");
  // Gets 2, not 3, because the line before it was built with the prefix 0.
  EXPECT_EQ(web.GetBattleAPICommand(Api::CPU_CARD_PLAY, Member::USER2), "2,6,2\n");
  const InputCardData cards{{BATTLE5_CARD_TYPE::CARD1}};
  // The card array is written in full, so one card still fills five cells: 3 and 30, members 1 and
  // 6, cards 1,0,0,0,0, then slot 2.
  EXPECT_EQ(Web::CreateBattleAPICommand("3,", Api::BURST_SKILL_EXEC, Member::USER1, Member::ENEMY2,
                                        cards.card, BATTLE5_BURST_SKILL_SLOT::SKILL2),
            "3,30,1,6,1,0,0,0,0,2\n");
  using C = BATTLE5_CARD_TYPE;
  const PlayedCards played{C::CARD1, C::CARD2, C::CARD3};
  const PlayedTargets targets{Member::ENEMY1, Member::ENEMY1, Member::ENEMY1};
  // Cards and targets are padded to five cells apiece, 1,2,3,0,0 and 5,5,5,0,0. The nine zeros
  // after them are the slot, the member, the six array values and the last argument.
  EXPECT_EQ(Web::CreateBattleAPICommand("7,", Api::USER_CARD_PLAY, Member::USER1, played, targets,
                                        BATTLE5_SPHR_SLOT::NONE, Member::NONE,
                                        std::array<int32_t, 6>{}, 0),
            "7,5,1,1,2,3,0,0,5,5,5,0,0,0,0,0,0,0,0,0,0,0\n");
  EXPECT_EQ(Web::CreateBattleAPICommand("0,", Api::ADMIN_CMD, std::string("a,b"), true),
            "0,999,a,b,True\n");

  const proto::LibbattleTeamBattleSendData step{.cmd = "4,10\n"};
  // The retry text is made from a copy: its flag is 1 while step.is_retry stays 0.
  const std::string retry = WebCommandQueue::BattleAPICommand::GetRetryData(step);
  EXPECT_THAT(retry, HasSubstr(R"("is_retry":1)"));
  EXPECT_THAT(retry, HasSubstr(R"("cmd":"4,10\n")"));
  EXPECT_EQ(step.is_retry, 0);
}

// A battle that the sandbox server computes, over the real transport.
class ServerRules : public SandboxTest {
 protected:
  ServerRules() {
    logInAsUser();
    BattleHost::is_solo_online = [] { return true; };
    web.Init(BATTLE5_MODE::EXPLORE, 100000, 100000);
  }
  ~ServerRules() override {
    web.Final();
    BattleHost::is_solo_online = {};
  }

  // The callback holds this, so it must not run after the fixture is gone. An index in replies is
  // the order of answering.
  BattlePluginImplBase::TextCallback keep() {
    return [this](const std::string& text) { replies.push_back(text); };
  }
  std::string lastLine() { return server.lastJson("LibbattleTeamBattle"); }

  Web web;
  std::vector<std::string> replies;
};

TEST_F(ServerRules, StepsGoOneAtATimeAndAreAnsweredWithResultText) {
  bool all_done = false;
  web.InitBattle(BATTLE5_MODE::EXPLORE, keep());
  web.InitEnemy(keep());
  web.Start(keep());
  // Set after the steps are queued, because with nothing waiting the callback can run at once, as
  // the last test shows.
  web.SetCallbackFinishAll([&] { all_done = true; });
  EXPECT_FALSE(all_done);
  EXPECT_TRUE(api().OnLibbattleParam);
  finishRequests();
  EXPECT_TRUE(all_done);
  EXPECT_THAT(server.requests,
              ElementsAre("LibbattleTeamBattle", "LibbattleTeamBattle", "LibbattleTeamBattle"));
  EXPECT_THAT(lastLine(), HasSubstr(R"("cmd":"3,4,0\n")"));
  ASSERT_THAT(replies, SizeIs(3));
  // The start reports each member's hit points: the commander's, then the foe's 2400.
  EXPECT_THAT(replies[2], HasSubstr("3,5,2400,2400,0\n"));

  web.TurnPhase(keep());
  web.UserPhase(keep());
  finishRequests();
  EXPECT_THAT(replies[3], StartsWith("1,1,0\n12,1,3\n"));
  EXPECT_THAT(replies[4], StartsWith("20,1,"));
  // The count runs on over separate rounds of finishRequests: three steps before, TurnPhase as 4
  // and UserPhase as 5.
  EXPECT_THAT(lastLine(), HasSubstr(R"("cmd":"5,8\n")"));

  // In web mode the server already has the decks: set-up calls answer nothing.
  int32_t answers = 0;
  web.UserSet(Member::USER1, {}, 0, [&](const std::string&, const UserData&) { ++answers; });
  web.LimitTurnSet(3, [&](int32_t turn) { answers += turn == 0; });
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(web.InputCmdGet(), "");
}

TEST_F(ServerRules, AFailedStepIsSentOnceMoreMarkedAsARetry) {
  web.InitBattle(BATTLE5_MODE::EXPLORE, keep());
  finishRequests();
  // Injected once the first step is through, so the cut hits InitEnemy. Its line goes out again
  // under the old number 2, which makes three requests for two steps and still one reply for each.
  server.inject("LibbattleTeamBattle", Fault::cut());
  web.InitEnemy(keep());
  finishRequests();
  EXPECT_THAT(server.requests,
              ElementsAre("LibbattleTeamBattle", "LibbattleTeamBattle", "LibbattleTeamBattle"));
  EXPECT_THAT(lastLine(), HasSubstr(R"("cmd":"2,3\n","is_retry":1)"));
  EXPECT_THAT(replies, SizeIs(2));
}

TEST_F(ServerRules, ALostBattleDropsWhatWaitsAndCallsTheErrorCallbackOnce) {
  int32_t errors = 0;
  bool all_done = false;
  web.SetCallbackRecoverableError([&] { ++errors; });
  // No InitBattle came before, so the server has no battle to go on with. UserPhase is dropped
  // unsent, and the finish callback does not run either.
  web.TurnPhase(keep());
  web.UserPhase(keep());
  web.SetCallbackFinishAll([&] { all_done = true; });
  finishRequests();
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(all_done);
  EXPECT_THAT(replies, IsEmpty());
  EXPECT_THAT(server.requests, ElementsAre("LibbattleTeamBattle"));
  EXPECT_FALSE(api().OnLibbattleParam);

  web.TurnPhase(keep());
  finishRequests();
  EXPECT_EQ(errors, 1);
}

TEST_F(ServerRules, AStepAddedByAReplyWaitsForTheStepsQueuedBeforeIt) {
  web.InitBattle(BATTLE5_MODE::EXPLORE, [this](const std::string& text) {
    replies.push_back(text);
    // Queued while the first reply is being handled. InitEnemy is already waiting by then, so this
    // goes third.
    web.Start(keep());
  });
  web.InitEnemy(keep());
  finishRequests();
  EXPECT_THAT(server.requests,
              ElementsAre("LibbattleTeamBattle", "LibbattleTeamBattle", "LibbattleTeamBattle"));
  EXPECT_THAT(lastLine(), HasSubstr(R"("cmd":"3,4,0\n")"));
  ASSERT_THAT(replies, SizeIs(3));
  EXPECT_THAT(replies[2], HasSubstr("3,5,2400,2400,0\n"));
  EXPECT_FALSE(api().OnLibbattleParam);
}

TEST_F(ServerRules, AnErrorReplyStopsTheBattleWithTheErrorDialog) {
  bool all_done = false;
  server.inject("LibbattleTeamBattle", Fault::refusal(SV_ERR::GENERIC, "The battle is over."));
  web.TurnPhase(keep());
  web.UserPhase(keep());
  web.SetCallbackFinishAll([&] { all_done = true; });
  finishRequests();
  EXPECT_THAT(replies, IsEmpty());
  EXPECT_FALSE(all_done);
  EXPECT_THAT(server.requests, ElementsAre("LibbattleTeamBattle"));
  ASSERT_THAT(dialogs, SizeIs(1));
  EXPECT_EQ(dialogs[0].text, "The battle is over.");
  EXPECT_EQ(dialogs[0].action, ERROR_DIALOG_CB::GOTO_TITLE);
}

// The refusal is told once whatever follow-up it names: the request layer tells the ones that
// lead to the title or home, the battle any other.
TEST_F(ServerRules, AnErrorReplyIsToldOnceWhateverItsFollowUp) {
  // One Web serves the four rounds, so a refusal must not keep the next TurnPhase from being sent:
  // without a request no dialog would follow. A fault is used up by one request and has to be
  // injected anew.
  for (const int32_t follow_up : {0, 1, 2, 3}) {
    SCOPED_TRACE(follow_up);
    dialogs.clear();
    Fault refusal = Fault::refusal(SV_ERR::GENERIC, "The battle is over.", follow_up);
    server.inject("LibbattleTeamBattle", refusal);
    web.TurnPhase(keep());
    finishRequests();
    ASSERT_THAT(dialogs, SizeIs(1));
    EXPECT_EQ(dialogs[0].text, "The battle is over.");
  }
}

// A card screen's skill texts are asked for outside any battle: a refusal is told, the screen
// stays, the asker hears that no values came, and the query waiting behind it is still sent.
// Inside a battle the same refusal stops the battle.
TEST_F(ServerRules, AFailedSkillQueryOfACardScreenLeavesTheScreenButStopsABattle) {
  using Protocol = WebCommandQueue::ProtocolType;
  for (const bool in_battle : {false, true}) {
    SCOPED_TRACE(in_battle ? "in a battle" : "on a card screen");
    dialogs.clear();
    server.requests.clear();
    replies.clear();
    if (in_battle) BattleHost::running_flow = [] { return std::optional(RunningFlow{}); };
    server.inject("LibbattleParam", Fault::refusal(SV_ERR::GENERIC, "No skill texts now."));
    WebCommandQueue queue;
    queue.AddBattleAPICommand(Protocol::Parameter, "0,14,301,4\n", BATTLE5_MODE::EXPLORE, keep());
    queue.AddBattleAPICommand(Protocol::Parameter, "0,14,302,1\n", BATTLE5_MODE::EXPLORE, keep());
    finishRequests();
    // Cleared before the assertions, since a failed ASSERT returns from the test at once and would
    // leave the hook set.
    BattleHost::running_flow = {};
    ASSERT_THAT(dialogs, SizeIs(1));
    EXPECT_EQ(dialogs[0].text, "No skill texts now.");
    if (in_battle) {
      EXPECT_EQ(dialogs[0].action, ERROR_DIALOG_CB::GOTO_TITLE);
      EXPECT_THAT(server.requests, ElementsAre("LibbattleParam"));
      EXPECT_THAT(replies, IsEmpty());
    } else {
      EXPECT_EQ(dialogs[0].action, ERROR_DIALOG_CB::CLOSE);
      EXPECT_THAT(server.requests, ElementsAre("LibbattleParam", "LibbattleParam"));
      ASSERT_THAT(replies, SizeIs(2));
      // The empty text tells the asker that the refused query brought nothing; the second query
      // gets a real answer.
      EXPECT_EQ(replies[0], "");
      EXPECT_NE(replies[1], "");
    }
    EXPECT_FALSE(queue.IsWaitingCommand());
  }
}

TEST_F(ServerRules, AStepAskedForInAReplyGoesAfterTheStepsWaiting) {
  web.InitBattle(BATTLE5_MODE::EXPLORE, keep());
  web.InitEnemy(keep());
  finishRequests();
  std::vector<std::string> order;
  std::vector<bool> waits;
  // Set after the first two steps are done, so their waits are not recorded. The lambda refers to
  // a local, so the hook must be emptied before the test returns.
  BattleHost::web_wait_changed = [&](bool is_waiting) { waits.push_back(is_waiting); };
  web.TurnPhase([&](const std::string&) {
    order.push_back("turn");
    web.UserPhase([&](const std::string&) { order.push_back("user"); });
  });
  web.EnemyPhase([&](const std::string&) { order.push_back("enemy"); });
  finishRequests();
  EXPECT_THAT(order, ElementsAre("turn", "enemy", "user"));
  EXPECT_FALSE(api().OnLibbattleParam);
  // Each step is awaited by itself.
  EXPECT_THAT(waits, ElementsAre(true, false, true, false, true, false));
  BattleHost::web_wait_changed = {};
}

TEST_F(ServerRules, AComebackStartsTheSequenceAgain) {
  web.InitBattle(BATTLE5_MODE::EXPLORE, keep());
  web.InitEnemy(keep());
  // The comeback itself still takes the next number, 3. The count starts again after it, so
  // TurnPhase goes out as 1.
  web.Comeback(keep());
  finishRequests();
  EXPECT_THAT(lastLine(), HasSubstr(R"("cmd":"3,26\n")"));
  EXPECT_THAT(replies.back(), StartsWith("0,0,"));
  web.TurnPhase(keep());
  finishRequests();
  EXPECT_THAT(lastLine(), HasSubstr(R"("cmd":"1,10\n")"));
}

// A battle of the library still sends its comeback to the server, whose queue holds the finish
// and brings the loss of the battle.
TEST_F(ServerRules, TheLibrarysBattleHearsTheServerCallsThatItStillMakes) {
  BattleHost::is_solo_online = [] { return false; };
  int32_t errors = 0;
  bool all_done = false;
  web.SetCallbackRecoverableError([&] { ++errors; });
  // No battle was opened on the server, so this ends in the error callback and not in a reply.
  web.Comeback(keep());
  web.SetCallbackFinishAll([&] { all_done = true; });
  EXPECT_FALSE(all_done);
  finishRequests();
  EXPECT_THAT(server.requests, ElementsAre("LibbattleTeamBattle"));
  EXPECT_EQ(errors, 1);
  EXPECT_THAT(replies, IsEmpty());

  // The finish callback set earlier was dropped with the battle. Nothing waits any more, so this
  // one is called right away.
  web.SetCallbackFinishAll([&] { all_done = true; });
  EXPECT_TRUE(all_done);
}

}  // namespace
