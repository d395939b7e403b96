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

TEST_F(ServerBattles, AComebackPlaysTheKeptStepsAgainWhenTheCacheHasLostTheBattle) {
  send("1,0");  // the solo battle's set-up
  send("2,3");  // its foes
  const std::string start = send("3,4").data->result_cmd;
  send("4,10");  // the first turn
  ASSERT_NE(start, "\n");
  send("5,8");                                               // the user phase
  const std::string before = send("0,13").data->result_cmd;  // the state, as a continue needs it

  loseTheCache();
  EXPECT_EQ(send("6,6,2").data->disappear_cache, 1);
  const auto comeback = send("7,26");
  EXPECT_EQ(comeback.data->disappear_cache, 0);
  EXPECT_EQ(comeback.data->result_cmd, "0,0," + before);
  // The battle goes on from where it stood.
  EXPECT_EQ(send("1,13").data->result_cmd, before);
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
