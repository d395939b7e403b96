#include "net/api/core/libbattle.h"
#include "sandbox/server/realm.h"
#include "support/sandbox_test.h"

namespace {

using namespace proto;

// The battles that the server plays: its cache, the comeback and retried steps.
class ServerBattles : public SandboxTest {
 protected:
  ServerBattles() { logInAsUser(); }

  Reply<LibbattleTeamBattleReceiveData> send(const std::string& line, int8_t is_retry = 0) {
    api().LibbattleTeamBattleSend({.cmd = line + "\n", .is_retry = is_retry});
    return await(api().onLibbattleTeamBattle);
  }
  void loseTheCache() {
    server.edit([](sandbox::Call& call) { call.realm.battles.erase(call.userid); });
  }
};

// The comeback takes the battle up as its last turn began, and that turn played again gives the
// same hands and hit points as before.
TEST_F(ServerBattles, AComebackPlaysTheKeptStepsAgainUpToTheStartOfTheTurnThatWasCutShort) {
  send("1,0");  // the solo battle's set-up
  send("2,3");  // its foes
  const std::string start = send("3,4").data->result_cmd;
  ASSERT_NE(start, "\n");
  const std::string at_turn_start =
      send("4,13").data->result_cmd;  // the state, as a continue needs it
  send("5,10");                       // the first turn
  send("6,8");                        // the user phase
  const std::string before = send("7,13").data->result_cmd;
  ASSERT_NE(before, at_turn_start);

  loseTheCache();
  EXPECT_EQ(send("8,6,2").data->disappear_cache, 1);
  const auto comeback = send("9,26");
  EXPECT_EQ(comeback.data->disappear_cache, 0);
  EXPECT_EQ(comeback.data->result_cmd, "0,0," + at_turn_start);
  send("1,10");
  send("2,8");
  EXPECT_EQ(send("3,13").data->result_cmd, before);
  // Without losing the cache, a second comeback goes back to the same turn's start again.
  EXPECT_EQ(send("4,26").data->result_cmd, "0,0," + at_turn_start);
}

// The second battle of a stage comes back as the second, before its first turn as well.
TEST_F(ServerBattles, AComebackNamesTheBattleOfTheStageThatItTakesUp) {
  for (const char* line : {"1,0", "2,3", "3,4", "4,10", "5,8", "6,3", "7,4"}) send(line);
  const std::string at_start = send("8,13").data->result_cmd;
  loseTheCache();
  EXPECT_EQ(send("9,26").data->result_cmd, "1,1," + at_start);
}

TEST_F(ServerBattles, ARetriedStepIsAnsweredAgainWithoutBeingPlayedTwice) {
  send("1,0");
  send("2,3");
  send("3,4");
  send("4,10");
  send("5,8");
  send("6,7");
  // The foes strike; the answer was lost on the way, and the same line comes again, marked. Played
  // twice, the commanders would be struck twice.
  const std::string struck = send("7,9").data->result_cmd;
  ASSERT_NE(struck, "\n");
  EXPECT_EQ(send("7,9", 1).data->result_cmd, struck);
}

}  // namespace
