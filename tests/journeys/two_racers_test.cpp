#include <signal.h>

#include "battle/hud/panels/end_btn.h"
#include "battle/hud/panels/retire_btn.h"
#include "journeys/battle_journey.h"
#include "journeys/room_journeys.h"
#include "raid/race/team_race_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/team_race.h"
#include "support/client_roles.h"
#include "title/save_data_mgr.h"

namespace {

constexpr std::string_view kFirstDevice = "00000000-0000-4000-8000-000000000201";
constexpr std::string_view kSecondDevice = "00000000-0000-4000-8000-000000000202";
constexpr std::string_view kPassword = "5173";
constexpr std::string_view kFirstName = "Maelis";
constexpr std::string_view kSecondName = "Torvan";
constexpr double kJourneySeconds = 300;
constexpr double kRestartDeadline = 90;

// Two clients, each a process with its own data folder, enter the team race with one password:
// they race in one room, beside two computer seats, against a computer team, to the race's end,
// and see each other's stamps on the way.
class TwoRacers : public ClientRoles<BattleJourney> {
 protected:
  explicit TwoRacers(double deadline = sandbox::RoomServer::kFinishDeadlineSeconds)
      : ClientRoles({.room_finish_deadline = deadline}) {}

  void enterWithThePassword() {
    player.tap("Menu_Battle");
    player.wait(0.4);
    player.tap("Menu_Contests");
    player.wait(0.4);
    player.tap("Menu_Relay");
    waitForScene(SCENE_TEAMRACE_ENTRY);
    player.wait(1);
    player.tap("Enter");
    player.wait(1);
    player.tap("ok_btn");
    player.tap("m_password_checker_sprite");
    player.type(fmt::format("{}\n", kPassword));
    player.wait(0.5);
    player.tap("Find a Race");
  }

  // From home into the race's battle, as a child process; false when the battle never came.
  bool enterTheRaceBattle() {
    playAsChild();
    enterWithThePassword();
    if (!waitReal([] { return sceneMgr().isNowSceneID(SCENE_BATTLE); }, "the race's battle")) {
      return false;
    }
    waitForScene(SCENE_BATTLE);
    return true;
  }

  // The turn's cards that it can pay for, or a pass; false once the race's battles are over.
  bool playATurn() {
    if (!waitReal([] { return isInput() || isOver(); }, "the input")) return false;
    if (isOver()) return false;
    tapAffordableCards([&](const Ref<ui::battle::Hand>&) {
      if (const auto foe = livingFoe()) player.tap(foe->_target_fx());
    });
    if (isInput()) player.tap(ui::battle::EndBtn::getInstance());
    waitReal([] { return !isInput() || isOver(); }, "the turn to be played");
    return true;
  }

  // Plays on to the race's result, and leaves it for home.
  void raceToTheResult() {
    for (int32_t turn = 0; turn < 60 && playATurn(); ++turn) {
    }
    if (!waitReal([] { return sceneMgr().isNowSceneID(SCENE_RESULT); }, "the race's result")) {
      return;
    }
    waitForScene(SCENE_RESULT);
    player.wait(1);
    EXPECT_TRUE(player.canSee("Race Won") || player.canSee("Race Lost"));
    player.tap("Next");
    waitForScene(SCENE_HOME);
  }

  void expectOneResultEach(std::initializer_list<int32_t> userids) {
    EXPECT_EQ(std::ranges::count(server.requests, "TeamRaceResult"), std::ssize(userids));
    EXPECT_EQ(std::ranges::count(server.requests, "TeamBattleResult"), 0);
    for (const int32_t userid : userids) {
      const auto standing = server.state<sandbox::RaceStanding>(userid);
      EXPECT_TRUE(standing.finishes.empty()) << userid << "'s race end was not asked for";
    }
  }
};

// Long enough for a killed client to start again while the input that it left is still open.
class TwoRacersThroughARestart : public TwoRacers {
 protected:
  TwoRacersThroughARestart() : TwoRacers(kRestartDeadline) {}
};

TEST_F(TwoRacers, EnterWithOnePasswordRaceToTheEndAndEachGetsOneResult) {
  const int32_t first =
      server.createUser(kFirstDevice, std::string(kFirstName), DRAVEL_TYPE::MERCENARY);
  const int32_t second =
      server.createUser(kSecondDevice, std::string(kSecondName), DRAVEL_TYPE::GOLDWARDEN);
  const auto goldOf = [&](int32_t userid) {
    int32_t gold = 0;
    server.edit([&](sandbox::Call& call) { gold = call.user()->gold; }, userid);
    return gold;
  };
  const int32_t first_gold = goldOf(first);
  const int32_t second_gold = goldOf(second);
  ClientProcesses clients;
  clients.start("first", "TwoRacers.DISABLED_Racer", kFirstDevice, server);
  clients.start("second", "TwoRacers.DISABLED_Racer", kSecondDevice, server);
  const std::map<std::string, int> codes = clients.wait(server, kJourneySeconds);
  EXPECT_EQ(codes.at("first"), 0);
  EXPECT_EQ(codes.at("second"), 0);
  // Each asked for its result once, and has the winners' rewards in the store.
  EXPECT_EQ(std::ranges::count(server.requests, "TeamRaceResult"), 2);
  for (const auto& [userid, gold] : {std::pair{first, first_gold}, {second, second_gold}}) {
    const auto standing = server.state<sandbox::RaceStanding>(userid);
    EXPECT_TRUE(standing.finishes.empty()) << userid;
    EXPECT_GT(goldOf(userid), gold) << userid;
  }
}

// The second racer's client is killed at its input in the race's first leg and started again on
// its data folder: a race that runs leaves no save, so it goes home and asks for nothing, while its
// team-mate races on to the race's end and asks for its result once.
TEST_F(TwoRacers, ARacerKilledMidRaceIsHomeAfterItsRestartAndItsMateGetsItsResult) {
  const int32_t first =
      server.createUser(kFirstDevice, std::string(kFirstName), DRAVEL_TYPE::MERCENARY);
  server.createUser(kSecondDevice, std::string(kSecondName), DRAVEL_TYPE::GOLDWARDEN);
  ClientProcesses clients;
  clients.start("first", "TwoRacers.DISABLED_RacerToAnyEnd", kFirstDevice, server);
  clients.start("second", "TwoRacers.DISABLED_RacerKilledMidTurn", kSecondDevice, server);
  clients.restartWhenKilled("second", "TwoRacers.DISABLED_RacerBack");
  const std::map<std::string, int> codes = clients.wait(server, kJourneySeconds);
  EXPECT_EQ(codes.at("first"), 0);
  EXPECT_EQ(codes.at("second"), 0);
  EXPECT_EQ(clients.starts("second"), 2) << "the killed client was started again";
  expectOneResultEach({first});
}

// The second racer's client is killed at its second input while its team-mate holds that input
// open, and started again: it is home, with no race to take up, while the input that its team-mate
// holds is still open; the team-mate races on to the race's result alone.
TEST_F(TwoRacersThroughARestart, ARacerKilledWhileItsMatesInputIsOpenLeavesTheRaceToItsMate) {
  const int32_t first =
      server.createUser(kFirstDevice, std::string(kFirstName), DRAVEL_TYPE::MERCENARY);
  server.createUser(kSecondDevice, std::string(kSecondName), DRAVEL_TYPE::GOLDWARDEN);
  playEachRole({{"first", "TwoRacers.DISABLED_MateHoldingTheInput", kFirstDevice},
                {"second", "TwoRacers.DISABLED_RacerKilledMidTurn", kSecondDevice,
                 "TwoRacers.DISABLED_RacerBack"}},
               kJourneySeconds, [&] {
                 EXPECT_TRUE(ClientProcesses::note("mate_clock")) << "the input outlasted it";
                 expectOneResultEach({first});
               });
}

// One racer gives up at its first input and goes home; its team-mate is told, races on with the
// computer in the empty seat, and wins: the winner climbs a rating and takes the winners' rewards,
// and the one who gave up has lost, with no result to ask for.
TEST_F(TwoRacers, OneGivesUpAndTheTeamMateWhoWinsIsRatedAsAWinner) {
  const int32_t stayer = server.createUser(kFirstDevice, "Maelis", DRAVEL_TYPE::MERCENARY);
  const int32_t leaver = server.createUser(kSecondDevice, "Torvan", DRAVEL_TYPE::GOLDWARDEN);
  for (const int32_t userid : {stayer, leaver}) {
    server.edit([](sandbox::Call& call) { call.state<sandbox::RaceStanding>().rating = 2; },
                userid);
  }
  int32_t gold = 0;
  server.edit([&](sandbox::Call& call) { gold = call.user()->gold; }, stayer);
  ClientProcesses clients;
  clients.start("stayer", "TwoRacers.DISABLED_RacerWhoseMateGivesUp", kFirstDevice, server);
  clients.start("leaver", "TwoRacers.DISABLED_RacerWhoGivesUp", kSecondDevice, server);
  const std::map<std::string, int> codes = clients.wait(server, kJourneySeconds);
  EXPECT_EQ(codes.at("stayer"), 0);
  EXPECT_EQ(codes.at("leaver"), 0);
  EXPECT_EQ(std::ranges::count(server.requests, "TeamRaceResult"), 1);
  const auto won = server.state<sandbox::RaceStanding>(stayer);
  EXPECT_EQ(won.rating, 3);
  EXPECT_TRUE(won.finishes.empty());
  int32_t gold_after = 0;
  server.edit([&](sandbox::Call& call) { gold_after = call.user()->gold; }, stayer);
  EXPECT_GT(gold_after, gold) << "the winners' gold";
  const auto lost = server.state<sandbox::RaceStanding>(leaver);
  EXPECT_EQ(lost.rating, 1);
  EXPECT_TRUE(lost.finishes.empty());
  EXPECT_TRUE(lost.raced_floorids.empty()) << "no result is owed to the one who gave up";
}

// Gives up at the race's first input, and is taken home.
TEST_F(TwoRacers, DISABLED_RacerWhoGivesUp) {
  if (!enterTheRaceBattle()) return;
  if (!waitReal([] { return isInput(); }, "the first input")) return;
  player.tap(ui::battle::RetireBtn::getInstance()->object());
  player.tap("OK");
  if (!waitReal([] { return sceneMgr().isNowSceneID(SCENE_HOME); }, "home")) return;
  waitForScene(SCENE_HOME);
  EXPECT_FALSE(SaveDataMgr::Instance()->isExistSaveData()) << "no race is left to resume";
}

// Hears that its team-mate gave up, sees the computer take that seat, and races on to the win.
TEST_F(TwoRacers, DISABLED_RacerWhoseMateGivesUp) {
  if (!enterTheRaceBattle()) return;
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  const int64_t own = TeamRaceMgr::getInstance()->my_roomid();
  std::optional<room::Member> mate;
  for (int32_t type = 1; type <= 4; ++type) {
    const auto& member = rooms->GetRaceRoomMemberInfo(static_cast<room::Member>(type), own);
    if (member && member->name == "Torvan") mate = member->member_type;
  }
  ASSERT_TRUE(mate);
  const auto isComputers = [&] { return rooms->GetRaceRoomMemberInfo(*mate, own)->is_cpu != 0; };
  if (!waitReal(isComputers, "the team-mate to give up")) return;
  player.sees("Torvan gave up. The computer races in their seat.");
  // The seat bears its commander's name now, as the computer's seats do.
  player.sees("Goldwarden");
  player.wait(0.6);
  player.screenshot("two_racers_mate_gave_up");
  for (int32_t turn = 0; turn < 60 && playATurn(); ++turn) {
  }
  if (!waitReal([] { return sceneMgr().isNowSceneID(SCENE_RESULT); }, "the race's result")) return;
  waitForScene(SCENE_RESULT);
  player.sees("Race Won");
  player.wait(1);
  player.screenshot("two_racers_won_without_mate");
  player.tap("Next");
  waitForScene(SCENE_HOME);
}

TEST_F(TwoRacers, DISABLED_RacerToAnyEnd) {
  if (!enterTheRaceBattle()) return;
  raceToTheResult();
}

// Plays the first turn, and is killed at the second input.
TEST_F(TwoRacers, DISABLED_RacerKilledMidTurn) {
  if (!enterTheRaceBattle()) return;
  ASSERT_TRUE(playATurn());
  if (!waitReal([] { return isInput() || isOver(); }, "the second input")) return;
  ASSERT_TRUE(isInput()) << "the race's first leg lasts beyond its first turn";
  ASSERT_FALSE(SaveDataMgr::Instance()->isExistSaveData()) << "a race that runs leaves no save";
  raise(SIGKILL);
}

// Races beside the one who is killed: at the input that its team-mate was killed in, it holds its
// own input open until the team-mate has started again, and then races on to the result.
TEST_F(TwoRacers, DISABLED_MateHoldingTheInput) {
  if (!enterTheRaceBattle()) return;
  ASSERT_TRUE(playATurn());
  if (!waitReal([] { return isInput() || isOver(); }, "the second input")) return;
  ASSERT_TRUE(isInput()) << "the race's first leg lasts beyond its first turn";
  const auto isHome = [] { return ClientProcesses::note("back_home").has_value(); };
  if (!waitReal(isHome, "the team-mate home after its restart")) return;
  ASSERT_TRUE(isInput()) << "the input outlasted the team-mate's restart";
  ClientProcesses::post("mate_clock", inputClock());
  player.screenshot("two_racers_mate_gone");
  raceToTheResult();
}

// Started again on the data folder of the client that was killed: the race that it left has no
// save, so it goes home, and neither rejoins the race nor asks for its result.
TEST_F(TwoRacers, DISABLED_RacerBack) {
  ASSERT_NO_FATAL_FAILURE(restartAsChild());
  if (!waitReal([] { return sceneMgr().isNowSceneID(SCENE_HOME) && sceneMgr().step_none(); },
                "home")) {
    return;
  }
  player.screenshot("two_racers_restarted");
  EXPECT_FALSE(BattlesvMgr::getInstance()) << "the race is not joined again";
  EXPECT_FALSE(SaveDataMgr::Instance()->isExistSaveData());
  ClientProcesses::post("back_home", "1");
}

TEST_F(TwoRacers, DISABLED_Racer) {
  if (!enterTheRaceBattle()) return;
  // The other racer sits in the same room: the player's team has another player in it.
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  ASSERT_TRUE(rooms);
  int32_t players = 0;
  for (int32_t type = 1; type <= 4; ++type) {
    const auto& member = rooms->GetRaceRoomMemberInfo(static_cast<room::Member>(type),
                                                      TeamRaceMgr::getInstance()->my_roomid());
    if (member && member->is_cpu == 0) ++players;
  }
  EXPECT_EQ(players, 2);
  waitReal([] { return isInput() || isOver(); }, "the first input");
  player.screenshot(fmt::format("two_racers_{}", *ClientProcesses::role()));
  // Each sees the other's stamp over its panel.
  const bool opens = *ClientProcesses::role() == "first";
  room_journeys::exchangeStampsInBattle(
      player, opens ? kSecondName : kFirstName, opens,
      fmt::format("two_racers_stamp_{}", *ClientProcesses::role()));
  for (int32_t turn = 0; turn < 60 && playATurn(); ++turn) {
  }
  if (!waitReal([] { return sceneMgr().isNowSceneID(SCENE_RESULT); }, "the race's result")) return;
  waitForScene(SCENE_RESULT);
  player.sees("Race Won");
  player.wait(1);
  player.tap("Next");
  waitForScene(SCENE_HOME);
}

}  // namespace
