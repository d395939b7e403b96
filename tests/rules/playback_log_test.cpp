/*
 * Checks that a recorded PvP reply is cut into a start text and a list of turns, and that the
 * playback rules answer PvP steps from that recording. One constant reply feeds the tests:
 * fromReply turns it into a log, the fixture keeps the log by pointer, and a lambda hands that
 * pointer to the rules. PvPStart puts the playback before the first turn and PvPTurnPhase moves it
 * on by one turn; the other steps read the turn reached. The last test drives the same log through
 * BattlePlugin and the BattleHost hooks, which outlive a test and so are emptied at its end.
 */
#include "net/api/quest/pvp.h"
#include "rules/battle_host.h"
#include "rules/battle_plugin.h"
#include "rules/battle_plugin_impl_playback_log.h"
#include "support/world_test.h"

using namespace testing;
using namespace battle;

namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Api = BATTLE5_INPUT_API;

proto::PvpResultCmdInfo entry(Api kind, std::string text) { return {toInt(kind), std::move(text)}; }

// A log of three turns; the first turn plays two members, the second none. Empty entries count for
// nothing.
const std::vector<proto::PvpResultCmdInfo> kReply = {
    entry(Api::PVP_USER_PHASE, "dropped before any turn"),
    entry(Api::PVP_START, "start"),
    entry(Api::PVP_TURN_PHASE, "turn 1"),
    entry(Api::PVP_USER_PHASE, "user 1"),
    entry(Api::CPU_CARD_PLAY, "5,1,9"),
    entry(Api::CPU_CARD_PLAY, "5,1,second play of USER1"),
    entry(Api::CPU_CARD_PLAY, "5,6,3"),
    entry(Api::CPU_CARD_PLAY, "no comma"),
    entry(Api::USER_PHASE, "not a PvP step"),
    entry(Api::PVP_USER_ATTACK, "attack 1"),
    entry(Api::PVP_USER_ATTACK, ""),
    entry(Api::PVP_TURN_PHASE, "turn 2"),
    entry(Api::PVP_TURN_PHASE, ""),
    entry(Api::PVP_USER_PHASE, "user 2"),
    entry(Api::PVP_TURN_PHASE, "turn 3"),
};

TEST(PvPBattleLog, TheReplysEntriesBecomeTheStartAndItsTurns) {
  // The first user phase entry has no turn to belong to and is dropped. The empty turn entry opens
  // no turn, so "user 2" still lands in turn 2 and the list ends at three turns, not four.
  const PvPBattleLog log = PvPBattleLog::fromReply(kReply);
  ASSERT_TRUE(log.pvpInitLogData);
  EXPECT_EQ(log.pvpInitLogData->PvPStartCmd, "start");
  EXPECT_THAT(log.pvpInitLogData->userSetCmds, IsEmpty());
  ASSERT_EQ(log.pvpTrunLogDataList.size(), 3u);
  const auto& first = log.pvpTrunLogDataList[0];
  EXPECT_EQ(first.PvPTurnPhaseCmd, "turn 1");
  EXPECT_EQ(first.PvPUserPhaseCmd, "user 1");
  // The empty attack entry that follows in the reply does not overwrite this text.
  EXPECT_EQ(first.PvPUserAttackCmd, "attack 1");
  // The number after the first comma picks the member: "5,1,9" goes to 1, USER1, and "5,6,3" to 6,
  // ENEMY2. The first play of a member is kept, and "no comma" names no member.
  EXPECT_THAT(first.cpuCardPlayCmds,
              ElementsAre(Pair(Member::USER1, "5,1,9"), Pair(Member::ENEMY2, "5,6,3")));
  EXPECT_EQ(log.pvpTrunLogDataList[1].PvPUserPhaseCmd, "user 2");
  EXPECT_THAT(log.pvpTrunLogDataList[2].cpuCardPlayCmds, IsEmpty());
}

class PlaybackLog : public WorldTest {
 protected:
  PlaybackLog() { rules.Init(BATTLE5_MODE::PVP, 100000, 100000); }
  ~PlaybackLog() override { rules.Final(); }

  // What an operation answers, or nothing when it does not call back.
  template <class Operation>
  std::optional<std::string> answer(Operation operation) {
    // Tells a step that calls back with an empty text from one that does not call back. The
    // callback has to run before the operation returns, because it writes to this local.
    std::optional<std::string> text;
    operation([&](const std::string& result) { text = result; });
    return text;
  }
  std::optional<std::string> turnPhase() {
    return answer([&](auto callback) { rules.PvPTurnPhase(callback); });
  }
  std::optional<std::string> userPhase() {
    return answer([&](auto callback) { rules.PvPUserPhase(callback); });
  }
  std::optional<std::string> cardPlay(Member member) {
    return answer([&](auto callback) { rules.PvPCpuCardPlay(member, callback); });
  }

  // Declared before the rules, so it is still alive when they are destroyed. The lambda reads the
  // member when it is called, so a test can replace the pointer after the rules are built.
  Ptr<const PvPBattleLog> log = makePtr<PvPBattleLog>(PvPBattleLog::fromReply(kReply));
  BattlePluginImplPlaybackLog rules{[this] { return log; }};
};

TEST_F(PlaybackLog, EachStepAnswersFromTheTurnThatTheTurnPhaseReached) {
  EXPECT_EQ(answer([&](auto callback) { rules.PvPStart(callback); }), "start");
  EXPECT_EQ(userPhase(), "") << "before the first turn";
  EXPECT_EQ(turnPhase(), "turn 1");
  EXPECT_EQ(cardPlay(Member::USER1), "5,1,9");
  // Reading a play does not use it up; what a step answers changes with the turn phase.
  EXPECT_EQ(cardPlay(Member::USER1), "5,1,9") << "asked again";
  EXPECT_EQ(cardPlay(Member::USER2), "");
  EXPECT_EQ(answer([&](auto callback) { rules.PvPUserAttack(callback); }), "attack 1");
  EXPECT_EQ(turnPhase(), "turn 2");
  EXPECT_EQ(userPhase(), "user 2");
  EXPECT_EQ(turnPhase(), "turn 3");
  EXPECT_EQ(turnPhase(), "") << "past the last turn";
  EXPECT_EQ(userPhase(), "");
  // The log has no entry for this step. The answer is built from the member's own number, 6 for
  // ENEMY2.
  EXPECT_EQ(answer([&](auto callback) { rules.PvPMemberGameOver(Member::ENEMY2, callback); }),
            "82,6");

  EXPECT_EQ(answer([&](auto callback) { rules.PvPStart(callback); }), "start");
  EXPECT_EQ(turnPhase(), "turn 1") << "a second start plays the log again";
}

TEST_F(PlaybackLog, ItComputesNothingButAsksTheLibraryAboutSkills) {
  EXPECT_TRUE(rules.IsValid());
  EXPECT_EQ(answer([&](auto callback) { rules.TurnPhase(callback); }), std::nullopt);
  EXPECT_EQ(answer([&](auto callback) { rules.Start(callback); }), std::nullopt);
  EXPECT_EQ(rules.InputCmdGet(), "");
  // This needs the library running: the same call gives 0 once Final has been called below.
  EXPECT_EQ(rules.LeaderCardParamCalc(200), 300);
  int finished = 0;
  // The callback runs while it is being set, since a playback has no pending work to finish.
  rules.SetCallbackFinishAll([&] { ++finished; });
  EXPECT_EQ(finished, 1);

  std::string text = "unset";
  rules.UserSet(Member::USER1, {}, 0,
                [&](const std::string& result, const UserData&) { text = result; });
  EXPECT_EQ(text, "");

  log = nullptr;
  EXPECT_EQ(answer([&](auto callback) { rules.PvPStart(callback); }), "") << "without a log";
  EXPECT_EQ(turnPhase(), "");
  // The fixture's destructor calls Final once more, so a second call has to be harmless.
  rules.Final();
  EXPECT_FALSE(rules.IsValid());
  EXPECT_EQ(rules.LeaderCardParamCalc(200), 0);
}

// The rules manager replays a PvP battle.
TEST_F(PlaybackLog, APvPBattleIsReplayed) {
  BattlePlugin plugin(true);
  EXPECT_TRUE(plugin.battle_api_init(BATTLE5_MODE::PVP, true));
  std::vector<ResultGroup> groups;
  BattleHost::add_result_group = [&](const ResultGroup& group) { groups.push_back(group); };
  BattleHost::pvp_battle_log = [this] { return log; };
  EXPECT_TRUE(plugin.battle5_api_pvp_start());
  EXPECT_TRUE(plugin.battle5_api_pvp_turn_phase());
  // One group per step: groups[0] comes from the start and groups[1] from the turn phase, named
  // after the call that made it.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[1].name, "battle5_api_pvp_turn_phase");
  EXPECT_THAT(groups[1].lines, ElementsAre("turn 1"));
  plugin.battle_api_final();
  // Both hooks capture this test's locals or its fixture and would dangle if they stayed set.
  BattleHost::add_result_group = {};
  BattleHost::pvp_battle_log = {};
}

}  // namespace
