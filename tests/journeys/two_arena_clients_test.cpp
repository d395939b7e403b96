#include "arena/pvpsv_mgr.h"
#include "battle/hud/panels/retire_btn.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "journeys/arena_journeys.h"
#include "journeys/client_role.h"
#include "sandbox/server/handlers/arena.h"
#include "sandbox/server/handlers/collection.h"
#include "support/app_test.h"

namespace {

constexpr std::string_view kFirstDevice = "00000000-0000-4000-8000-000000000201";
constexpr std::string_view kSecondDevice = "00000000-0000-4000-8000-000000000202";
constexpr double kJourneySeconds = 300;
constexpr double kWaitSeconds = 120;

// Two clients, each a process of its own, meet in the arena's live matching on the sandbox of
// this process: matched, a few turns played, one retires, and each result is asked for once.
class TwoArenaClients : public ClientRole<AppTest> {
 protected:
  TwoArenaClients() : ClientRole("two_arena", kWaitSeconds) {}

  void playAsChild() {
    launchAsChild();
    arena_journeys::openArena(player);
    arena_journeys::choosePartners(player, "Online");
  }
  void findOpponent() {
    player.tap("Online");
    if (player.canSee("Fill them with the recommended partners?")) player.tap("OK");
    player.tap("Find an opponent");
  }
  bool playTurns(int32_t turns) {
    if (!waitReal([] { return sceneMgr().isNowSceneID(SCENE_BATTLE); }, "the battle")) return false;
    const auto opponent = [] {
      const Ref<PvPsvMgr> session = PvPsvMgr::getInstance();
      return session && session->getEnemyRoomMemberInfo() &&
             session->getEnemyRoomMemberInfo()->is_cpu == 0;
    };
    EXPECT_TRUE(opponent()) << "the opponent is the other player";
    return waitReal(
        [turns] {
          const Ref<battle::BattleParamMgr> params = battle::BattleParamMgr::getInstance();
          return params && params->turn >= turns;
        },
        "the turns");
  }
  bool goneHome() {
    return waitReal([] { return sceneMgr().isNowSceneID(SCENE_HOME); }, "home");
  }
};

TEST_F(TwoArenaClients, AreMatchedPlayAndRetireAndEachResultIsAskedOnce) {
  const int32_t first = server.createUser(kFirstDevice, "Halden", DRAVEL_TYPE::MERCENARY);
  const int32_t second = server.createUser(kSecondDevice, "Ysolde", DRAVEL_TYPE::GOLDWARDEN);
  // The starter decks share one buddy, which a party may not: the leading commander keeps it.
  for (const auto& [userid, leader] :
       {std::pair{first, DRAVEL_TYPE::MERCENARY}, std::pair{second, DRAVEL_TYPE::GOLDWARDEN}}) {
    server.edit(
        [leader](sandbox::Call& call) {
          for (const Ptr<proto::DeckInfo>& deck : call.state<sandbox::Collection>().decks) {
            if (deck->dravel_type != leader) std::ranges::fill(deck->buddy_uniqid, 0);
          }
        },
        userid);
  }
  ClientProcesses clients;
  clients.start("first", "TwoArenaClients.DISABLED_First", kFirstDevice, server);
  clients.start("second", "TwoArenaClients.DISABLED_Second", kSecondDevice, server);
  const std::map<std::string, int> codes = clients.wait(server, kJourneySeconds);
  EXPECT_EQ(codes.at("first"), 0);
  EXPECT_EQ(codes.at("second"), 0);
  EXPECT_EQ(std::ranges::count(server.requests, "PvpOnlineResult"), 2);
  for (const int32_t userid : {first, second}) {
    EXPECT_EQ(server.state<sandbox::ArenaRecord>(userid).battles.size(), 1u) << userid;
  }
}

// The first makes the room and retires once two turns have been played.
TEST_F(TwoArenaClients, DISABLED_First) {
  playAsChild();
  findOpponent();
  if (!playTurns(2)) return;
  player.screenshot("two_arena_first");
  player.tap(ui::battle::RetireBtn::getInstance());
  player.tap("Retire");
  goneHome();
}

// The second comes a little later, into the room that waits for it, and plays on until the end.
TEST_F(TwoArenaClients, DISABLED_Second) {
  playAsChild();
  ClientProcesses::stepUntil([] { return false; }, 2);
  findOpponent();
  if (!playTurns(1)) return;
  player.screenshot("two_arena_second");
  goneHome();
}

}  // namespace
