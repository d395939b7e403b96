#include "arena/pvpsv_mgr.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/hud/panels/retire_btn.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "journeys/arena_journeys.h"
#include "journeys/battle_journey.h"
#include "sandbox/server/handlers/arena.h"
#include "sandbox/server/handlers/collection.h"
#include "support/client_roles.h"

namespace {

constexpr std::string_view kFirstDevice = "00000000-0000-4000-8000-000000000201";
constexpr std::string_view kSecondDevice = "00000000-0000-4000-8000-000000000202";
constexpr std::string_view kReconnect = "Reconnect and carry on with the battle?";
constexpr double kJourneySeconds = 300;

// Two clients, each a process of its own, meet in the arena's live matching on the sandbox of
// this process: matched, a few turns played, and each result asked for once, however the match
// ends. The first client is the one that plans a card, so a fault on that message finds it alone.
class TwoArenaClients : public ClientRoles<BattleJourney> {
 protected:
  // Starts both roles against this sandbox, and checks that each player's result was asked for
  // once and kept once in the store.
  void playBoth(std::string_view first_role, std::string_view second_role) {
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
    clients.start("first", fmt::format("TwoArenaClients.DISABLED_{}", first_role), kFirstDevice,
                  server);
    clients.start("second", fmt::format("TwoArenaClients.DISABLED_{}", second_role), kSecondDevice,
                  server);
    const std::map<std::string, int> codes = clients.wait(server, kJourneySeconds);
    EXPECT_EQ(codes.at("first"), 0);
    EXPECT_EQ(codes.at("second"), 0);
    EXPECT_EQ(std::ranges::count(server.requests, "PvpOnlineResult"), 2);
    for (const int32_t userid : {first, second}) {
      EXPECT_EQ(server.state<sandbox::ArenaRecord>(userid).battles.size(), 1u) << userid;
    }
  }

  void playAsChild() {
    ClientRoles::playAsChild();
    arena_journeys::openArena(player);
    arena_journeys::choosePartners(player, "Online");
  }
  // The second player comes a little later, into the room that waits for it.
  void findOpponent(bool is_later = false) {
    if (is_later) ClientProcesses::stepUntil([] { return false; }, 2);
    player.tap("Online");
    if (player.canSee("Fill them with the recommended partners?")) player.tap("OK");
    player.tap("Find an opponent");
  }

  // Steps in real time until the condition holds. A reconnect window that opens on the way is
  // answered as a player would, and counted.
  bool waitReal(const std::function<bool()>& condition, std::string_view what) {
    while (ClientRoles::waitReal([&] { return condition() || isReconnectOffered(); }, what) &&
           !condition()) {
      player.wait(0.6);
      player.screenshot(fmt::format("two_arena_reconnect_{}", *ClientProcesses::role()));
      player.tap("OK");
      ++reconnects;
      // The window is on screen while it closes: it is gone before it can be offered again.
      if (!ClientRoles::waitReal([&] { return !player.canSee(kReconnect); },
                                 "the reconnect window to close")) {
        return false;
      }
    }
    return condition();
  }
  bool isReconnectOffered() const { return player.canSee(kReconnect) && player.canTap("OK"); }

  static Ref<PvPsvMgr> session() { return PvPsvMgr::getInstance(); }
  static int32_t turn() {
    const Ref<battle::BattleParamMgr> params = battle::BattleParamMgr::getInstance();
    return params ? params->turn : 0;
  }
  static bool isOpponentAPlayer() {
    return session() && session()->getEnemyRoomMemberInfo() &&
           session()->getEnemyRoomMemberInfo()->is_cpu == 0;
  }

  bool waitForBattle() {
    if (!waitReal([] { return sceneMgr().isNowSceneID(SCENE_BATTLE); }, "the battle")) {
      return false;
    }
    EXPECT_TRUE(isOpponentAPlayer()) << "the opponent is the other player";
    return true;
  }
  bool waitForTurn(int32_t turns) {
    return waitReal([turns] { return turn() >= turns || isOver(); }, "the turns") && !isOver();
  }
  // In the input: a card of the hand is picked and put back, which tells the room the plan.
  bool planACard() {
    if (!waitReal([] { return isInput(); }, "the input")) return false;
    const Ref<ui::battle::Hand> hand = card(0);
    player.tap(hand->icon());
    player.wait(0.3);
    player.tap(hand->icon());
    return true;
  }
  // Ends each input at once, as a player who has nothing to plan would, until the match is over.
  bool playToTheEnd() {
    while (waitReal([] { return isInput() || isOver(); }, "the input or the end") && !isOver()) {
      const Ref<ui::battle::EndBtn> end = ui::battle::EndBtn::getInstance();
      if (ClientProcesses::stepUntil([&] { return player.canTap(end) || !isInput(); }, 10) &&
          isInput()) {
        player.tap(end);
      }
      if (!waitReal([] { return !isInput() || isOver(); }, "the turn to be played")) return false;
    }
    return isOver();
  }
  void retire() {
    player.tap(ui::battle::RetireBtn::getInstance());
    player.tap("Retire");
  }
  bool goneHome() {
    return waitReal([] { return sceneMgr().isNowSceneID(SCENE_HOME); }, "home");
  }

  int32_t reconnects = 0;
};

TEST_F(TwoArenaClients, AreMatchedPlayAndRetireAndEachResultIsAskedOnce) {
  playBoth("Retires", "PlaysOn");
}

// In the middle of a turn the room sends the first player to its second host: it goes on there
// without being asked, and the match is played on until the other player retires.
TEST_F(TwoArenaClients, AMatchMovedToTheSecondHostMidTurnGoesOnThere) {
  server.injectRoom("CardPlayPlan", sandbox::RoomFault::move());
  playBoth("Moved", "RetiresLater");
}

// In the middle of a turn the first player's link is cut: the reconnect window opens, the player
// comes back, and the match is played to its last turn.
TEST_F(TwoArenaClients, ACutLinkComesBackMidTurnAndTheMatchIsPlayedToItsEnd) {
  server.injectRoom("CardPlayPlan", sandbox::RoomFault::cut());
  playBoth("CutAndBack", "PlaysToTheEnd");
}

// The first makes the room and retires once two turns have been played.
TEST_F(TwoArenaClients, DISABLED_Retires) {
  playAsChild();
  findOpponent();
  if (!waitForBattle() || !waitForTurn(2)) return;
  player.screenshot("two_arena_first");
  retire();
  goneHome();
  EXPECT_EQ(reconnects, 0);
}

// The second plays on until the first has retired.
TEST_F(TwoArenaClients, DISABLED_PlaysOn) {
  playAsChild();
  findOpponent(true);
  if (!waitForBattle() || !waitForTurn(1)) return;
  player.screenshot("two_arena_second");
  goneHome();
  EXPECT_EQ(reconnects, 0);
}

// The first plans a card in its second turn, which the room answers with the move, and plays on
// at the second host without a reconnect until the other retires.
TEST_F(TwoArenaClients, DISABLED_Moved) {
  playAsChild();
  findOpponent();
  if (!waitForBattle() || !waitForTurn(2)) return;
  const uint16_t first_port = session()->svInfo().port;
  const int64_t roomid = session()->roomID();
  if (!planACard()) return;
  if (!waitReal([&] { return !session() || session()->svInfo().port != first_port; },
                "the move to the second host")) {
    return;
  }
  const int32_t moved_at = turn();
  if (!waitReal([&] { return turn() > moved_at || isOver(); }, "the match to go on there")) return;
  EXPECT_FALSE(isOver()) << "the match went on after the move";
  if (session()) {
    EXPECT_TRUE(session()->IsConnected());
    EXPECT_EQ(session()->roomID(), roomid);
  }
  player.screenshot("two_arena_moved");
  goneHome();
  EXPECT_EQ(reconnects, 0);
}

// The second retires once the match has gone on past the move.
TEST_F(TwoArenaClients, DISABLED_RetiresLater) {
  playAsChild();
  findOpponent(true);
  if (!waitForBattle() || !waitForTurn(4)) return;
  retire();
  goneHome();
  EXPECT_EQ(reconnects, 0);
}

// The first plans a card in its second turn, which cuts its link; it reconnects, is back in the
// match with a new token, and plays it to its last turn.
TEST_F(TwoArenaClients, DISABLED_CutAndBack) {
  playAsChild();
  findOpponent();
  if (!waitForBattle() || !waitForTurn(2)) return;
  const std::string first_token = session()->roomInfo().comeback_token;
  if (!planACard()) return;
  if (!waitReal([&] { return reconnects > 0; }, "the reconnect window")) return;
  if (!waitReal(
          [] {
            return !session() || (session()->IsConnected() &&
                                  session()->mp_comeback_state == PvPsvMgr::COMEBACK_STATE::NONE);
          },
          "the match again")) {
    return;
  }
  if (session()) {
    EXPECT_NE(session()->roomInfo().comeback_token, first_token);
  }
  // Back in the match, where it stands: the next input opens as the other player's does.
  if (!waitReal([] { return isInput(); }, "an input after the comeback")) return;
  player.wait(0.5);
  player.screenshot("two_arena_back");
  playToTheEnd();
  goneHome();
  EXPECT_EQ(reconnects, 1);
}

// The second plays to the last turn without a reconnect of its own.
TEST_F(TwoArenaClients, DISABLED_PlaysToTheEnd) {
  playAsChild();
  findOpponent(true);
  if (!waitForBattle()) return;
  playToTheEnd();
  goneHome();
  EXPECT_EQ(reconnects, 0);
}

}  // namespace
