#include "engine/core/text.h"
#include "net/api/raid/battle_result.h"
#include "rules/result_cmd.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/login_bonus.h"
#include "sandbox/server/handlers/raid.h"
#include "sandbox/server/handlers/room_results.h"
#include "support/room_guest.h"
#include "support/world_test.h"

namespace {

using room::Member;
using sandbox::RoomFault;

constexpr int32_t kBoss = 11;
// Short, so that a silent player holds the others up for little time.
constexpr double kDeadline = 3;

// A room of a host and three guests that fight the boss together, each guest played by the test.
// The network answers in real time, which the world's clock would outrun: after the countdown, the
// clock moves only where a test lets a deadline pass.
class RoomBattle : public WorldTest {
 protected:
  RoomBattle() : sandbox({.room_finish_deadline = kDeadline}) {
    const DRAVEL_TYPE types[] = {DRAVEL_TYPE::MERCENARY, DRAVEL_TYPE::GOLDWARDEN,
                                 DRAVEL_TYPE::THIEF, DRAVEL_TYPE::SINGER};
    for (const DRAVEL_TYPE type : types) {
      const std::string name = fmt::format("Fighter{}", toInt(type));
      const int32_t userid = sandbox.createUser(name, name, type);
      members.push_back(std::make_unique<RoomGuest>(sandbox, userid, type));
    }
  }

  // Every card of the players' decks strikes this hard.
  void strengthen(int32_t attack) {
    for (auto& member : members) {
      sandbox.edit(
          [&](sandbox::Call& call) {
            for (const Ptr<proto::CardInfo>& card : call.state<sandbox::Collection>().cards) {
              card->atkp = attack;
            }
          },
          member->userid());
    }
  }

  RoomGuest& guest(size_t i) { return *members.at(i); }

  // Makes the room, seats the guests and runs the countdown to the battle's start data.
  void gather(size_t players = 4) {
    roomid = guest(0).create(kBoss);
    ASSERT_NE(roomid, 0);
    for (size_t i = 1; i < players; ++i) ASSERT_EQ(guest(i).join(roomid), 0) << i;
    guest(0).send(room::RoomCountdownStartRequest{});
    // The countdown runs on the clock; the battle after it does not.
    ASSERT_TRUE(guest(0).waitFor("RoomCountdownFinish"));
    for (size_t i = 1; i < players; ++i) ASSERT_TRUE(guest(i).hears("RoomCountdownFinish"));
  }

  // Every member that is connected hears it. Whenever nothing more comes, a deadline passes, up to
  // this many.
  bool allHear(std::string_view name, int32_t deadlines = 0) {
    const auto everyone = [&] {
      return std::ranges::all_of(members, [&](const auto& member) {
        return !member->isConnected() || member->count(name) > 0;
      });
    };
    for (int32_t passed = 0;; ++passed) {
      while (!everyone()) {
        const size_t before = heardFrames();
        RoomGuest::settleUntil([&] { return everyone(); }, 0.3);
        if (heardFrames() == before) break;
      }
      if (everyone() || passed == deadlines) return everyone();
      stepSeconds(kDeadline);
    }
  }

  size_t heardFrames() const {
    size_t frames = 0;
    for (const auto& member : members) frames += member->heard.size();
    return frames;
  }

  int32_t bpOf(size_t i) {
    int32_t bp = 0;
    sandbox.edit([&](sandbox::Call& call) { bp = call.user()->bp; }, guest(i).userid());
    return bp;
  }
  int32_t roomCost() {
    int32_t cost = 0;
    sandbox.edit(
        [&](sandbox::Call& call) { cost = sandbox::roomBpCost(*sandbox::roomBossOf(call, kBoss)); },
        guest(0).userid());
    return cost;
  }

  sandbox::RoomBattleResults resultsOf(size_t i) {
    return sandbox.state<sandbox::RoomBattleResults>(guest(i).userid());
  }

  proto::TeamBattleResultReceiveData askResult(size_t i) {
    proto::TeamBattleResultReceiveData reply;
    const proto::TeamBattleResultSendData request{.roomid = roomid};
    sandbox.edit(
        [&](sandbox::Call& call) {
          sandbox::Handlers::find(typeid(request))->run(call, &request, &reply);
        },
        guest(i).userid());
    return reply;
  }

  // Strong enough that the boss's two battles take three turns.
  static constexpr int32_t kStrong = 1'500;

  // A host and a guest whose decks win; the guest leaves at its first input, which it holds until
  // it has gone.
  void dropTheGuestFromAWinningRoom() {
    strengthen(kStrong);
    for (auto& member : members) member->play({});
    guest(1).play({.silent_from = "ApiUserPhase"});
    gather(2);
    ASSERT_TRUE(guest(1).hears("ApiUserPhase"));
    guest(1).leave();
  }

  SandboxHost sandbox;
  std::vector<std::unique_ptr<RoomGuest>> members;
  int64_t roomid = 0;
};

TEST_F(RoomBattle, FourPlayersFightTheBossTurnByTurnToAWin) {
  strengthen(kStrong);
  for (auto& member : members) member->play({});
  gather();
  ASSERT_TRUE(allHear("GameClose"));
  for (auto& member : members) {
    // Each phase came to everyone, in the order of a turn, and the boss's second battle after
    // the first.
    EXPECT_EQ(member->count("ApiGameStart"), 2);
    EXPECT_EQ(member->count("GameNextStart"), 1);
    EXPECT_EQ(member->count("ApiTurnPhase"), member->count("ApiUserPhase"));
    EXPECT_EQ(member->count("ApiUserAttack"), member->count("ApiUserPhase"));
    // Each side's phase ends in its chalice step, though nobody reserved a sphere.
    EXPECT_GT(member->count("ApiEnemyPhase"), 0);
    EXPECT_EQ(member->count("ApiChaliceSphrExecUserPhase"), member->count("ApiEnemyPhase"));
    EXPECT_EQ(member->count("ApiChaliceSphrExecEnemyPhase"), member->count("ApiEnemyPhase"));
    EXPECT_EQ(member->last<room::GameEndResult>().end_type, room::BATTLE_END::USER_WIN);
  }
  // Each seat's cards were played by its own player, or passed: four plays a turn.
  const int32_t turns = guest(1).count("ApiTurnPhase");
  EXPECT_EQ(guest(1).count("ApiCardPlayR"), 4 * turns);
  EXPECT_EQ(turns, 3);
}

TEST_F(RoomBattle, AComputerSeatAndASilentPlayerAreFoughtForAtTheDeadline) {
  guest(0).play({});
  guest(1).play({.silent_from = "ApiUserPhase"});
  gather(2);
  ASSERT_TRUE(guest(0).hears("ApiUserPhase"));
  // The silent one holds the turn up until the deadline, and no longer.
  guest(0).hears("ApiUserAttack", 0.5);
  EXPECT_EQ(guest(0).count("ApiUserAttack"), 0);
  stepSeconds(kDeadline - 0.5);
  EXPECT_EQ(guest(0).count("ApiUserAttack"), 0);
  stepSeconds(1);
  ASSERT_TRUE(guest(0).hears("ApiUserAttack"));
  // The host's plays, and the computer's for the seats that said nothing: the guest's and the two
  // empty ones.
  EXPECT_EQ(guest(0).count("ApiCardPlayR"), 4);
}

TEST_F(RoomBattle, APlayerWhoDropsMidTurnComesBackToTheBattleAsItStands) {
  for (auto& member : members) member->play({});
  guest(2).play({.silent_from = "ApiUserPhase"});
  // The host holds the battle at the enemies' phase while the guest is away.
  guest(0).play({.silent_from = "ApiEnemyPhase"});
  gather();
  ASSERT_TRUE(allHear("ApiUserPhase"));
  const std::string old_token = guest(2).comebackToken();
  for (auto& member : members) member->clearHeard();
  guest(2).leave();
  // The seat is the server's now, but the turn waits for its player up to the deadline, in case
  // it is back before then; and no longer.
  for (size_t i : {0, 1, 3}) {
    ASSERT_TRUE(RoomGuest::settleUntil([&] {
      return guest(i).count(room::RoomMemberInfo::kName) > 0;
    })) << i;
    EXPECT_EQ(guest(i).last<room::RoomMemberInfo>().member_type, guest(2).member());
    EXPECT_EQ(guest(i).last<room::RoomMemberInfo>().is_cpu, 1);
  }
  guest(0).hears("ApiUserAttack", 0.5);
  EXPECT_EQ(guest(0).count("ApiUserAttack"), 0);
  stepSeconds(kDeadline + 0.5);
  for (size_t i : {0, 1, 3}) ASSERT_TRUE(guest(i).hears("ApiUserAttack")) << i;
  // Waited for once, it is not waited for again: the enemies' phase, where the host holds the
  // battle, comes with no deadline passing.
  ASSERT_TRUE(allHear("ApiEnemyPhase"));

  guest(2).play({});
  ASSERT_EQ(guest(2).comeback(), 0);
  ASSERT_TRUE(guest(2).hears("RoomComeback"));
  const auto back = guest(2).last<room::RoomComeback>();
  EXPECT_GE(back.battle_idx, 0);
  EXPECT_FALSE(back.comeback_token.empty());
  EXPECT_NE(back.comeback_token, old_token);
  // What it missed: every member's hit points and its hand, as they stand.
  EXPECT_NE(back.result_cmd.find('\n'), std::string::npos);
  // Its team-mates see it take its seat again, and it fights on to the end with them.
  ASSERT_TRUE(
      RoomGuest::settleUntil([&] { return guest(0).last<room::RoomMemberInfo>().is_cpu == 0; }));
  EXPECT_EQ(guest(0).last<room::RoomMemberInfo>().member_type, guest(2).member());
  // The host answers the phase that it held, and plays on.
  guest(0).play({});
  guest(0).send(room::EnemyPhaseFinish{});
  ASSERT_TRUE(allHear("GameClose"));
  EXPECT_GE(guest(2).count("ApiTurnPhase"), 1);
}

// Every player is told how long the input is open, a little less than the room waits for it, so
// that a play sent as the clock runs out arrives in time. One who is back while the input that it
// left is still open takes it up: it hears the battle as it stands from its turn on, then what is
// left of the input's time and the input itself, and the room waits for its play as for the
// others'.
TEST_F(RoomBattle, APlayerBackInAnOpenInputTakesItUpWithTheTimeThatIsLeft) {
  for (auto& member : members) member->play({});
  // The host holds the input open until its deadline.
  guest(0).play({.silent_from = "ApiUserPhase"});
  guest(2).play({.silent_from = "ApiUserPhase"});
  gather();
  ASSERT_TRUE(allHear("ApiUserPhase"));
  const float limit = guest(0).last<room::TimeupResult>().select_time;
  EXPECT_LT(limit, kDeadline);
  EXPECT_GE(limit, kDeadline - 1);
  for (const auto& member : members) {
    ASSERT_GT(member->count(room::TimeupResult::kName), 0);
    EXPECT_EQ(member->last<room::TimeupResult>().select_time, limit);
  }
  guest(2).leave();
  for (auto& member : members) member->clearHeard();
  guest(2).play({});
  ASSERT_EQ(guest(2).comeback(), 0);
  ASSERT_TRUE(guest(2).hears("ApiUserPhase"));
  const auto back = guest(2).last<room::RoomComeback>();
  EXPECT_TRUE(
      back.result_cmd.starts_with(battle::cmd::encode(battle::cmd::RESUME_TURN{.turn = 1}) + "\n"));
  const float left = guest(2).last<room::TimeupResult>().select_time;
  EXPECT_GE(left, 1);
  EXPECT_LE(left, limit);
  // Its play is taken while the host still chooses: no attack has come.
  ASSERT_TRUE(guest(1).hears("ApiCardPlayR"));
  EXPECT_EQ(guest(1).count("ApiUserAttack"), 0);
  stepSeconds(kDeadline + 1.5);
  ASSERT_TRUE(allHear("ApiUserAttack"));
}

// The members that a group plans for, with the card of each plan, in the order told.
std::vector<std::pair<Member, BATTLE5_CARD_TYPE>> plansIn(std::string_view commands) {
  std::vector<std::pair<Member, BATTLE5_CARD_TYPE>> plans;
  for (const std::string& line : split(commands, '\n', EmptyPieces::Drop)) {
    const battle::DecodedLine decoded = battle::ResultCmd::decode(line);
    if (!decoded.command || !decoded.command->is<battle::cmd::CARD_PLAY_PLAN>()) continue;
    const auto plan = decoded.command->as<battle::cmd::CARD_PLAY_PLAN>();
    plans.emplace_back(plan.member, plan.card_type);
  }
  return plans;
}

// What a player plans is its own to tell: the computer plans only for its own seats. A plan taken
// back to nothing is told as a plan of no card, and so is the plan of one who comes back, which
// plays nothing then: every window stops showing it. One who takes up the input hears the plans
// that the others heard while it was away.
TEST_F(RoomBattle, APlanIsThePlayersOwnAndOneTakenBackOrLeftByAComebackIsToldAsNone) {
  guest(0).play({.silent_from = "ApiUserPhase"});
  guest(1).play({.silent_from = "ApiUserPhase"});
  gather(2);
  ASSERT_TRUE(guest(0).hears("ApiUserPhase"));
  ASSERT_TRUE(guest(1).hears("ApiUserPhase"));
  const Member mate = guest(1).member();
  std::set<Member> planned;
  for (const auto& [member, card] : plansIn(guest(0).last<room::ApiUserPhase>().result_cmd)) {
    planned.insert(member);
  }
  EXPECT_FALSE(planned.contains(mate)) << "no plan of the computer's for a player";
  EXPECT_FALSE(planned.empty()) << "the computer's seats tell theirs";

  // What the host is told of the guest's plan once the guest has done this.
  const auto toldPlan = [&](const std::function<void()>& act) {
    guest(0).clearHeard();
    act();
    if (!guest(0).hears(room::ApiCardPlayPlanR::kName)) return decltype(plansIn("")){};
    return plansIn(guest(0).last<room::ApiCardPlayPlanR>().result_cmd);
  };
  constexpr BATTLE5_CARD_TYPE kCard = BATTLE5_CARD_TYPE::CARD2;
  room::CardPlayPlan plan;
  plan.card_type0 = toInt(kCard);
  plan.target0 = toInt(Member::ENEMY1);
  const auto plans = [&] { guest(1).send(plan); };
  EXPECT_THAT(toldPlan(plans), testing::ElementsAre(testing::Pair(mate, kCard)));
  EXPECT_THAT(toldPlan([&] { guest(1).send(room::CardPlayPlan{}); }),
              testing::ElementsAre(testing::Pair(mate, BATTLE5_CARD_TYPE::NONE)));

  EXPECT_THAT(toldPlan(plans), testing::ElementsAre(testing::Pair(mate, kCard)));
  guest(1).leave();
  // The host plans while the guest is away.
  room::CardPlayPlan host_plan;
  host_plan.card_type0 = toInt(BATTLE5_CARD_TYPE::CARD3);
  host_plan.target0 = toInt(Member::ENEMY1);
  guest(0).send(host_plan);
  RoomGuest::settleUntil([] { return false; }, 0.3);
  guest(1).play({.silent_from = "ApiUserPhase"});
  EXPECT_THAT(toldPlan([&] { ASSERT_EQ(guest(1).comeback(), 0); }),
              testing::ElementsAre(testing::Pair(mate, BATTLE5_CARD_TYPE::NONE)));
  // Back in the input, it hears what the others heard of it: the computer's plans, and the host's.
  ASSERT_TRUE(guest(1).hears(room::ApiCardPlayPlanR::kName));
  EXPECT_THAT(plansIn(guest(1).last<room::ApiCardPlayPlanR>().result_cmd),
              testing::ElementsAre(testing::Pair(guest(0).member(), BATTLE5_CARD_TYPE::CARD3)));
  std::set<Member> planned_again;
  for (const auto& [member, card] : plansIn(guest(1).last<room::ApiUserPhase>().result_cmd)) {
    planned_again.insert(member);
  }
  EXPECT_EQ(planned_again, planned);
}

// A player who is away when the room wins hears the end when it comes back, and has its result.
TEST_F(RoomBattle, APlayerAwayAtTheEndHearsItWhenItComesBack) {
  ASSERT_NO_FATAL_FAILURE(dropTheGuestFromAWinningRoom());
  // The room fights on to a win without it: the step that it left waits for the deadline, and the
  // next up to the deadline from when it went.
  ASSERT_TRUE(allHear("GameClose", 2));
  ASSERT_EQ(guest(0).last<room::GameEndResult>().end_type, room::BATTLE_END::USER_WIN);

  guest(1).play({});
  ASSERT_EQ(guest(1).comeback(), 0);
  ASSERT_TRUE(guest(1).hears("GameClose"));
  const auto at = [&](std::string_view name) {
    return std::ranges::find(guest(1).heard, name, &room::Frame::method_name) -
           guest(1).heard.begin();
  };
  EXPECT_LT(at("RoomComeback"), at("ApiGameEnd")) << "the battle as it stands comes first";
  EXPECT_EQ(guest(1).last<room::GameEndResult>().end_type, room::BATTLE_END::USER_WIN);
  ASSERT_EQ(resultsOf(1).battles.size(), 1u);
  EXPECT_EQ(resultsOf(1).battles[0].is_clear, 1);
  EXPECT_FALSE(askResult(1).result_rewards.empty());
  // Having heard it, it has nothing to come back to.
  guest(1).leave();
  EXPECT_EQ(guest(1).comeback(), toInt(SV_ERR::BATTLESV_PROTO_ROOM_ENTER_FAILED));
}

// The end overtakes a comeback that has been let in but is not yet ready: it follows the battle
// as it stands.
TEST_F(RoomBattle, AComebackThatTheEndOvertakesStillHearsIt) {
  ASSERT_NO_FATAL_FAILURE(dropTheGuestFromAWinningRoom());
  guest(1).play({.silent_from = "ComebackResult"});
  ASSERT_EQ(guest(1).comeback(), 0);
  // Let in, it is no longer waited for: the host alone fights on, with no deadline to pass.
  ASSERT_TRUE(guest(0).hears("GameClose"));
  EXPECT_EQ(guest(1).count("GameClose"), 0);
  guest(1).play({});
  guest(1).send(room::ReadyToComeback{});
  ASSERT_TRUE(guest(1).hears("GameClose"));
  EXPECT_EQ(guest(1).count("RoomComeback"), 1);
  EXPECT_EQ(guest(1).last<room::GameEndResult>().end_type, room::BATTLE_END::USER_WIN);
}

// A player back while the room waits for the answers to the attack that won the first battle hears
// that battle's end in the battle as it stands, as the others heard it in the attack: it goes on
// with them to the next battle.
TEST_F(RoomBattle, APlayerBackAfterTheAttackThatWonABattleHearsThatItEnded) {
  strengthen(40'000);
  // The host holds the room at the winning attack; the guest leaves without answering it.
  guest(0).play({.silent_from = "ApiUserAttack"});
  guest(1).play({.silent_from = "ApiUserAttack"});
  gather(2);
  ASSERT_TRUE(guest(1).hears("ApiUserAttack"));
  const auto won = [](std::string_view commands) {
    for (const std::string& line : split(commands, '\n', EmptyPieces::Drop)) {
      const battle::DecodedLine decoded = battle::ResultCmd::decode(line);
      if (decoded.command && decoded.command->is<battle::cmd::END>() &&
          decoded.command->as<battle::cmd::END>().end == battle::BATTLE_END::USER_WIN) {
        return true;
      }
    }
    return false;
  };
  ASSERT_TRUE(won(guest(1).last<room::ApiUserAttack>().result_cmd)) << "the attack won";
  guest(1).leave();

  guest(1).play({});
  ASSERT_EQ(guest(1).comeback(), 0);
  ASSERT_TRUE(guest(1).hears("RoomComeback"));
  const auto back = guest(1).last<room::RoomComeback>();
  EXPECT_EQ(back.battle_idx, 0);
  EXPECT_TRUE(won(back.result_cmd)) << "the battle as it stands has ended";
  guest(0).play({});
  guest(0).send(room::UserAttackFinish{});
  ASSERT_TRUE(guest(1).hears("GameNextStart"));
  ASSERT_TRUE(allHear("GameClose"));
  EXPECT_EQ(guest(1).count("ApiGameStart"), 1) << "the next battle, with it";
}

// A player back at a fall, once its continue decisions are all in but before the room has gone on
// from them, heard neither the continue phase nor how it closed: the game over after it waits for
// the others' answers alone, and the turn after it comes to all without a deadline passing.
TEST_F(RoomBattle, APlayerBackAsTheContinuesCloseOwesTheGameOverNoAnswer) {
  // Everyone holds the first input, which one of them leaves.
  for (auto& member : members) member->play({.silent_from = "ApiUserPhase"});
  gather();
  ASSERT_TRUE(allHear("ApiUserPhase"));
  guest(1).leave();
  ASSERT_TRUE(RoomGuest::settleUntil([&] {
    if (guest(0).count(room::RoomMemberInfo::kName) == 0) return false;
    const auto seat = guest(0).last<room::RoomMemberInfo>();
    return seat.member_type == guest(1).member() && seat.is_cpu == 1;
  }));
  // The input is played at its deadline; the others answer the attack and fight on without the
  // clock moving, up to the first fall, where they go quiet.
  stepSeconds(kDeadline + 0.5);
  for (const size_t i : {0, 2, 3}) {
    ASSERT_TRUE(guest(i).hears("ApiUserAttack")) << i;
    guest(i).play({.silent_from = "ApiContinuePhaseStart"});
    guest(i).send(room::UserAttackFinish{});
  }
  ASSERT_TRUE(RoomGuest::settleUntil(
      [&] {
        return std::ranges::all_of(std::array<size_t, 3>{0, 2, 3}, [&](size_t i) {
          return guest(i).count("ApiContinuePhaseStart") > 0;
        });
      },
      30));
  for (auto& member : members) member->clearHeard();
  // The decisions, and the word that the one who is back is ready, are held back until the same
  // moment, and the room takes them in this order.
  const auto taken = [&] {
    return RoomGuest::settleUntil([&] { return !sandbox.roomFaultsLeft(); });
  };
  for (const size_t i : {0, 2, 3}) {
    sandbox.injectRoom("ContinuePhaseFinish", RoomFault::delay(1));
    guest(i).send(room::ContinuePhaseFinish{});
    ASSERT_TRUE(taken()) << i;
  }
  sandbox.injectRoom("ReadyToComeback", RoomFault::delay(1));
  guest(1).play({});
  ASSERT_EQ(guest(1).comeback(), 0);
  ASSERT_TRUE(taken());
  for (const size_t i : {0, 2, 3}) guest(i).play({});
  stepSeconds(1.5);
  // The room went on from there to further steps, which each player heard in order.
  const auto firstAt = [&](size_t i, std::string_view name) {
    return std::ranges::find(guest(i).heard, name, &room::Frame::method_name) -
           guest(i).heard.begin();
  };
  const auto goesOn = [&](size_t i) {
    return guest(i).count("ApiTurnPhase") > 0 || guest(i).count("GameClose") > 0;
  };
  for (const size_t i : {0, 1, 2, 3}) {
    EXPECT_TRUE(RoomGuest::settleUntil([&] { return goesOn(i); }, 3)) << i;
  }
  // A player who was there fell and decided; the one who is back heard the battle as it stood
  // after that, and no game over until the turn after it.
  ASSERT_GT(guest(0).count("ApiGameOver"), 0);
  room::ApiGameOver out;
  ASSERT_EQ(room::decode(guest(0).heard.at(firstAt(0, "ApiGameOver")).csvdata, out), "");
  EXPECT_TRUE(std::ranges::any_of(std::array<size_t, 3>{0, 2, 3}, [&](size_t i) {
    return out.result_cmd.starts_with(
        battle::cmd::encode(battle::cmd::GAME_OVER{.member = guest(i).member()}));
  })) << out.result_cmd;
  EXPECT_LT(firstAt(1, "RoomComeback"), firstAt(1, "ApiTurnPhase"));
  EXPECT_GE(firstAt(1, "ApiGameOver"), firstAt(1, "ApiTurnPhase"));
}

// A player who has gone is waited for once, up to the deadline from when it went, so that a quick
// comeback finds the battle where it left it; then its seat is played at once at every step, and
// the room wins without another deadline passing.
TEST_F(RoomBattle, APlayerAwayIsWaitedForOnceAndThenPlayedAtEveryStep) {
  ASSERT_NO_FATAL_FAILURE(dropTheGuestFromAWinningRoom());
  guest(0).hears("ApiUserAttack", 0.5);
  EXPECT_EQ(guest(0).count("ApiUserAttack"), 0) << "the step that it left did not wait for it";
  stepSeconds(kDeadline + 0.5);
  ASSERT_TRUE(allHear("GameClose"));
  EXPECT_EQ(guest(0).last<room::GameEndResult>().end_type, room::BATTLE_END::USER_WIN);
  EXPECT_GE(guest(0).count("ApiTurnPhase"), 2) << "the battle took a single turn";
}

// The room ends the battle without a player who has gone, with its end kept for it; long after,
// the room has gone.
TEST_F(RoomBattle, AnEndedBattleIsKeptForItsAbsentPlayerOnlyForAWhile) {
  ASSERT_NO_FATAL_FAILURE(dropTheGuestFromAWinningRoom());
  ASSERT_TRUE(allHear("GameClose", 40));
  guest(0).leave();
  stepSeconds(11 * 60);
  RoomGuest::settleUntil([] { return false; }, 0.3);
  EXPECT_EQ(guest(1).comeback(), toInt(SV_ERR::BATTLESV_PROTO_ROOM_ENTER_FAILED));
  EXPECT_EQ(resultsOf(1).battles.size(), 1u) << "its result stays for it to ask";
}

TEST_F(RoomBattle, ACutLinkComesBackAndASilentOneIsWaitedForOnlyToTheDeadline) {
  // Everyone holds the battle at its first input while the link is away.
  for (auto& member : members) member->play({.silent_from = "ApiUserPhase"});
  // The link of whoever answers first drops instead of its answer.
  sandbox.injectRoom("TurnPhaseFinish", RoomFault::cut());
  gather(3);
  ASSERT_TRUE(RoomGuest::settleUntil([&] {
    return std::ranges::any_of(members.begin(), members.begin() + 3,
                               [](const auto& member) { return !member->isConnected(); });
  }));
  const auto cut = std::ranges::find_if(members.begin(), members.begin() + 3,
                                        [](const auto& member) { return !member->isConnected(); });
  ASSERT_EQ((*cut)->comeback(), 0);
  ASSERT_TRUE((*cut)->hears("RoomComeback"));
  // And one answer goes nowhere: the battle waits for it only until the deadline.
  sandbox.injectRoom("UserAttackFinish", RoomFault::silence());
  for (auto& member : members) member->play({});
  ASSERT_TRUE(allHear("GameClose", 5));
}

TEST_F(RoomBattle, AComebackWithAnotherTokenIsRefused) {
  for (auto& member : members) member->play({});
  guest(0).play({.silent_from = "ApiUserPhase"});
  gather(2);
  ASSERT_TRUE(guest(1).hears("ApiUserPhase"));
  guest(1).leave();
  // Neither the host's token nor a made-up one opens the guest's seat.
  for (const std::string& token : {guest(0).comebackToken(), std::string("0000")}) {
    EXPECT_EQ(guest(1).comeback(token), toInt(SV_ERR::BATTLESV_PROTO_ROOM_ENTER_FAILED));
    EXPECT_TRUE(RoomGuest::settleUntil([&] { return !guest(1).isConnected(); }));
  }
  // Its own token still does.
  EXPECT_EQ(guest(1).comeback(), 0);
}

TEST_F(RoomBattle, EachPlayerGetsOneResultAndOneReward) {
  strengthen(kStrong);
  for (auto& member : members) member->play({});
  gather();
  ASSERT_TRUE(allHear("GameClose"));
  ASSERT_TRUE(RoomGuest::settleUntil([&] { return !resultsOf(3).battles.empty(); }));
  for (size_t i = 0; i < members.size(); ++i) {
    const auto results = resultsOf(i);
    ASSERT_EQ(results.battles.size(), 1u) << i;
    EXPECT_EQ(results.battles[0].roomid, roomid);
    EXPECT_EQ(results.battles[0].is_clear, 1);
    EXPECT_EQ(results.battles[0].team_userids.size(), 3u);
  }
  const int32_t wins = sandbox.state<sandbox::Attendance>(guest(1).userid()).multi_clear_num;
  const int32_t bp = bpOf(1);
  const auto first = askResult(1);
  EXPECT_FALSE(first.result_rewards.empty());
  EXPECT_EQ(first.members.size(), 3u);
  // The battle's cost is taken with its result, and the result's user shows it.
  EXPECT_EQ(first.user->bp, bp - roomCost());
  EXPECT_EQ(bpOf(1), bp - roomCost());
  const auto belongings = sandbox.state<sandbox::Collection>(guest(1).userid());
  const auto again = askResult(1);
  EXPECT_EQ(toJson(again), toJson(first));
  // Nothing was granted the second time.
  EXPECT_EQ(toJson(sandbox.state<sandbox::Collection>(guest(1).userid())), toJson(belongings));
  EXPECT_EQ(sandbox.state<sandbox::Attendance>(guest(1).userid()).multi_clear_num, wins + 1);
  EXPECT_EQ(bpOf(1), bp - roomCost());
  // A room whose battle the player did not fight has no result.
  roomid += 1;
  EXPECT_THROW(askResult(1), sandbox::Refusal);
}

// The rookie campaign counts each room victory, and the victory that reaches a step grants its
// reward once; a player whose campaign is over is counted and granted nothing.
TEST_F(RoomBattle, ARookiesVictoriesReachTheCampaignsStepsOnce) {
  const auto since = [&](size_t i, int32_t days_ago) {
    sandbox.edit(
        [&](sandbox::Call& call) {
          call.state<sandbox::Attendance>().first_time = call.now - days_ago * sandbox::kDaySeconds;
        },
        guest(i).userid());
  };
  since(1, 0);
  since(2, 15);
  // Crystals, gold and bond points: what the steps grant.
  const auto purse = [&](size_t i) {
    std::array<int64_t, 3> held{};
    sandbox.edit(
        [&](sandbox::Call& call) {
          const auto& user = *call.user();
          held = {user.coin_free, user.gold, user.fp};
        },
        guest(i).userid());
    return held;
  };
  const auto win = [&](size_t i, int64_t room) {
    sandbox.edit(
        [&](sandbox::Call& call) {
          sandbox::recordRoomBattle(call, {.roomid = room, .bossid = kBoss, .is_clear = 1});
        },
        guest(i).userid());
    roomid = room;
    const auto result = askResult(i);
    // Asked again, the same result grants nothing more.
    askResult(i);
    return result.clear_rewards;
  };
  // Both win the same battles and their drops; the rookie alone reaches the steps of one, three
  // and five victories.
  const std::array<int64_t, 3> steps[] = {
      {5, 0, 0}, {0, 0, 0}, {0, 10'000, 0}, {0, 0, 0}, {0, 0, 2'000}};
  for (int32_t victory = 0; victory < std::ssize(steps); ++victory) {
    const auto rookie = purse(1);
    const auto veteran = purse(2);
    const auto rookie_bonus = win(1, 100 + victory);
    EXPECT_TRUE(win(2, 100 + victory).empty());
    // The result shows the step that the victory reached, as its clear bonus.
    const int64_t shown = rookie_bonus.empty() ? 0 : rookie_bonus.at(0).reward.num;
    EXPECT_EQ(shown, std::ranges::max(steps[victory])) << "victory " << victory + 1;
    const auto rookie_after = purse(1);
    const auto veteran_after = purse(2);
    for (size_t kind = 0; kind < 3; ++kind) {
      EXPECT_EQ((rookie_after[kind] - rookie[kind]) - (veteran_after[kind] - veteran[kind]),
                steps[victory][kind])
          << "victory " << victory + 1 << ", kind " << kind;
    }
  }
  EXPECT_EQ(sandbox.state<sandbox::Attendance>(guest(1).userid()).multi_clear_num, 5);
  EXPECT_EQ(sandbox.state<sandbox::Attendance>(guest(2).userid()).multi_clear_num, 5);
}

TEST_F(RoomBattle, ARetiredPlayerHasLostAndCannotComeBack) {
  strengthen(kStrong);
  for (auto& member : members) member->play({});
  guest(1).play({.silent_from = "ApiUserPhase"});
  gather(2);
  ASSERT_TRUE(guest(1).hears("ApiUserPhase"));
  const Member retired = guest(1).member();
  guest(1).send(room::Retire{});
  ASSERT_TRUE(guest(0).hears("GameClose"));
  guest(1).leave();
  EXPECT_EQ(guest(0).last<room::GameEndResult>().end_type, room::BATTLE_END::USER_WIN);
  // The computer plays the seat from then on, and tells its plans as for its own seats.
  EXPECT_THAT(plansIn(guest(0).last<room::ApiUserPhase>().result_cmd),
              testing::Contains(testing::Key(retired)));
  ASSERT_EQ(resultsOf(1).battles.size(), 1u);
  EXPECT_EQ(resultsOf(1).battles[0].is_clear, 0);
  EXPECT_EQ(resultsOf(0).battles.at(0).is_clear, 1);
  EXPECT_EQ(guest(1).comeback(), toInt(SV_ERR::BATTLESV_PROTO_ROOM_ENTER_FAILED));
}

}  // namespace
