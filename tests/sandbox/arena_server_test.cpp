/*
 * Plays twelve free battles on the sandbox server and checks the command log that each reply
 * carries. The fixture builds the request from the user's active decks and joins the decoded
 * entries of a log into one list. The test reads that list for the end, the hit points and the
 * kinds of command, then checks the whole run for variety.
 */
#include <set>

#include "net/api/quest/pvp.h"
#include "rules/battle_plugin.h"
#include "rules/commands/result_commands.h"
#include "rules/result_cmd.h"
#include "sandbox/server/handlers/collection.h"
#include "support/sandbox_test.h"

namespace {

using namespace proto;
using Cmd = BATTLE5_RESULT_CMD;

class ArenaServer : public SandboxTest {
 protected:
  ArenaServer() { logInAsUser(); }

  // A type with no active deck is left out, so the size of pvp_my_deck is the number of commanders
  // fielded, from which the test later counts those standing.
  PvpStart2SendData freeBattle() {
    const auto owned = server.state<sandbox::Collection>();
    PvpStart2SendData request{.type = PVP_BATTLE_TYPE::FREE,
                              .select_dravel_type = DRAVEL_TYPE::MERCENARY};
    for (int32_t t = 1; t <= Const::DRAVEL_TYPE_MAX; ++t) {
      const auto type = static_cast<DRAVEL_TYPE>(t);
      const Ptr<DeckInfo> deck = owned.activeDeck(type);
      if (!deck) continue;
      request.pvp_my_deck.push_back({.dravel_type = type,
                                     .job_type = deck->job_type,
                                     .deck_idx = deck->idx,
                                     .card_uniqid = deck->card_uniqid});
    }
    return request;
  }

  // Every command of the log, in its order.
  static std::vector<battle::ResultCmd> commandsOf(const PvpStart2ReceiveData& reply) {
    std::vector<battle::ResultCmd> commands;
    for (const PvpResultCmdInfo& entry : reply.result_cmds) {
      std::string error;
      const auto lines = battle::BattlePlugin::ConvertString2ResultList(entry.result_cmd);
      const auto group = battle::ResultCmdGroup::decode("log", lines, error);
      EXPECT_TRUE(group) << error;
      // A group that fails to decode fails the test and adds nothing, while the rest of the log is
      // still read.
      if (group) std::ranges::copy(group->res_cmd_list, std::back_inserter(commands));
    }
    return commands;
  }
};

// The battle is fought by the rules with the commanders' own cards, so the seed and the decks
// change how it goes: some battles are won, some lost, and the cards heal and raise as they would
// in a solo battle. One that runs out of turns goes to the side with more commanders standing.
TEST_F(ArenaServer, BattlesOfDifferentSeedsEndDifferentlyAndUseTheCardsSkills) {
  std::set<battle::BATTLE_END> ends;
  std::set<std::map<int64_t, int64_t>> final_hps;
  std::set<Cmd> kinds;
  int32_t judged = 0;
  for (int32_t i = 0; i < 12; ++i) {
    const PvpStart2SendData request = freeBattle();
    api().PvpStart2Send(request);
    const auto reply = await(api().onPvpStart2);
    ASSERT_TRUE(reply.cmndata.ok());
    // Keeps the hit points after the latest blow to each target. A member who was never struck has
    // no entry and so counts as standing.
    std::map<int64_t, int64_t> hp;
    std::optional<battle::BATTLE_END> end;
    bool out_of_turns = false;
    for (const battle::ResultCmd& command : commandsOf(*reply.data)) {
      kinds.insert(command.cmd);
      if (command.cmd == Cmd::END) end = command.as<battle::cmd::END>().end;
      // The battle ran out of turns if its log has a turn past turn_max, such as turn 11 with a
      // limit of 10.
      if (command.cmd == Cmd::TURN)
        out_of_turns |= command.as<battle::cmd::TURN>().turn > reply.data->turn_max;
      if (command.cmd == Cmd::DMG) {
        const auto blow = command.as<battle::cmd::DMG>();
        hp[toInt(blow.target)] = blow.hp;
      }
    }
    ASSERT_TRUE(end);
    EXPECT_EQ(reply.data->result > 0, end == battle::BATTLE_END::USER_WIN);
    ends.insert(*end);
    final_hps.insert(hp);
    if (!out_of_turns) continue;
    // Targets from ENEMY1 up are foes, lower ones the user's side. With three commanders in the
    // deck and one of their entries at 0, two are standing.
    const auto fallen = [&hp](bool is_enemy) {
      return std::ranges::count_if(hp, [is_enemy](const auto& entry) {
        return (entry.first >= toInt(BATTLE5_MEMBER_TYPE::ENEMY1)) == is_enemy && entry.second == 0;
      });
    };
    const auto user_standing = std::ssize(request.pvp_my_deck) - fallen(false);
    const auto enemy_standing = std::ssize(reply.data->pvp_enemy_deck) - fallen(true);
    if (user_standing == enemy_standing) continue;
    ++judged;
    EXPECT_EQ(*end, user_standing > enemy_standing ? battle::BATTLE_END::USER_WIN
                                                   : battle::BATTLE_END::ENEMY_WIN);
  }
  EXPECT_TRUE(ends.contains(battle::BATTLE_END::USER_WIN));
  EXPECT_TRUE(ends.contains(battle::BATTLE_END::ENEMY_WIN));
  // Fails a run in which no battle got as far as the check of the commanders standing.
  EXPECT_GT(judged, 0);
  EXPECT_GE(final_hps.size(), 4u);
  for (const Cmd kind : {Cmd::HEAL, Cmd::BUFF, Cmd::HOLD_SET})
    EXPECT_TRUE(kinds.contains(kind)) << enumName(kind);
}

}  // namespace
