#include <signal.h>

#include "battle/hud/panels/end_btn.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "journeys/battle_journey.h"
#include "journeys/room_journeys.h"
#include "raid/flow/team_st.h"
#include "raid/rooms/battlesv_mgr.h"
#include "raid/rooms/team_lo.h"
#include "raid/rooms/team_lo_deck_select_window.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/room_results.h"
#include "support/client_roles.h"
#include "title/save_data_mgr.h"

namespace {

using room::Member;

struct Fighter {
  std::string_view role;
  std::string_view device;
  std::string_view name;
  DRAVEL_TYPE type;
};
constexpr Fighter kHost{"host", "00000000-0000-4000-8000-000000000301", "Halden",
                        DRAVEL_TYPE::MERCENARY};
constexpr Fighter kFirstGuest{"first", "00000000-0000-4000-8000-000000000302", "Ysolde",
                              DRAVEL_TYPE::GOLDWARDEN};
constexpr Fighter kSecondGuest{"second", "00000000-0000-4000-8000-000000000303", "Brannoc",
                               DRAVEL_TYPE::THIEF};
constexpr Fighter kFighters[] = {kHost, kFirstGuest, kSecondGuest};

// Short, so that a player who is away holds the others up for little time, and long enough for a
// client's presentation of a phase.
constexpr double kDeadline = 15;
// A step waits at most the deadline for a player; the rest is the presentation of its phase.
constexpr double kLongestStall = kDeadline + 8;
// How hard the cards of the players' decks strike, and how much they bear.
struct Decks {
  int32_t atkp;
  int32_t hp;
};
// The boss's two battles take some turns.
constexpr Decks kWinning{.atkp = 1'500, .hp = 0};
// The battle lasts longer, and the boss cannot bring the room down: it outlasts a client's restart.
constexpr Decks kEnduring{.atkp = 600, .hp = 6'000};
constexpr double kJourneySeconds = 420;
// Long enough for a killed client to start again and come back while the input that it left is
// still open.
constexpr double kRestartDeadline = 90;
constexpr double kWaitSeconds = 90;

// Three clients, each a process with its own data folder, fight a boss together in one room of the
// sandbox of this process: one hosts it, one finds it in the lobby, and the one whose reservation
// is refused arrives by automatic matching.
class RaidTogether : public ClientRoles<BattleJourney> {
 protected:
  explicit RaidTogether(double deadline = kDeadline)
      : ClientRoles({.room_finish_deadline = deadline}) {}

  // In the parent: the accounts, with decks that win in some turns.
  std::map<std::string, int32_t> makeFighters(Decks decks) {
    std::map<std::string, int32_t> userids;
    for (const Fighter& fighter : kFighters) {
      const int32_t userid =
          server.createUser(fighter.device, std::string(fighter.name), fighter.type);
      server.edit(
          [&](sandbox::Call& call) {
            for (const Ptr<proto::CardInfo>& card : call.state<sandbox::Collection>().cards) {
              card->atkp = decks.atkp;
              if (decks.hp > 0) card->hp = decks.hp;
            }
          },
          userid);
      userids[std::string(fighter.role)] = userid;
    }
    return userids;
  }
  // The first reservation in the lobby finds its room gone: that guest matches automatically.
  void refuseTheFirstReservation() {
    server.inject("TeamBattleMultiRoomReserve", Fault::refusal(SV_ERR::TEAMBATTLE_ROOM_NOT_FOUND));
    server.arrived += bind(&m_listener, [this](const std::string& path, const std::string& body) {
      if (path.ends_with("/TeamBattleMultiRoomSearch") &&
          body.find(R"("is_auto":1)") != body.npos) {
        ++automatic_searches;
      }
    });
  }
  // `second` is the test of the second guest's role.
  void startClients(ClientProcesses& clients,
                    std::string_view second = "RaidTogether.DISABLED_Guest") {
    clients.start("host", "RaidTogether.DISABLED_Host", kHost.device, server);
    clients.start("first", "RaidTogether.DISABLED_Guest", kFirstGuest.device, server);
    clients.start("second", second, kSecondGuest.device, server);
  }
  // Each player's one result of the room: asked for once, a win, and its reward granted once.
  void expectOneWonResultEach(const std::map<std::string, int32_t>& userids) {
    EXPECT_EQ(std::ranges::count(server.requests, "TeamBattleResult"), 3);
    int64_t room = 0;
    for (const auto& [role, userid] : userids) {
      const auto results = server.state<sandbox::RoomBattleResults>(userid);
      ASSERT_EQ(results.battles.size(), 1u) << role;
      const sandbox::RoomBattleResult& result = results.battles[0];
      if (room == 0) room = result.roomid;
      EXPECT_EQ(result.roomid, room) << role << " fought in the others' room";
      EXPECT_EQ(result.is_clear, 1) << role;
      EXPECT_EQ(result.team_userids.size(), 2u) << role;
      EXPECT_FALSE(result.reply.empty()) << role << "'s reward was granted";
    }
  }

  void playAsChild() {
    ClientRoles::playAsChild();
    room_journeys::skipRoomTutorials();
  }
  void waitForSceneReal(SCENE_ID scene) {
    waitReal([&] { return sceneMgr().isNowSceneID(scene) && sceneMgr().step_none(); },
             fmt::format("the scene {}", scene::nameOf(scene)));
  }
  static int32_t humansInTheRoom() {
    const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
    int32_t humans = 0;
    for (int32_t type = 1; rooms && type <= 4; ++type) {
      const auto& member = rooms->GetRoomMemberInfo(static_cast<Member>(type));
      if (member && member->is_cpu != 1) ++humans;
    }
    return humans;
  }

  // Times the gaps between the battle's groups from the room, in real time: a step waits for its
  // slowest player up to the deadline, and no longer.
  void timeTheRoom() {
    const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
    ASSERT_TRUE(rooms);
    m_last_group = std::chrono::steady_clock::now();
    // Each whole frame shows on the link's verbose lines; the battle's groups are its "Api" ones.
    room::BattlesvClient& link = *rooms->mp_battlesv_client;
    link.DebugLogPrinter = [this,
                            previous = std::move(link.DebugLogPrinter)](std::string_view line) {
      if (previous) previous(line);
      if (!line.starts_with("method_name[Api")) return;
      const auto now = std::chrono::steady_clock::now();
      longest_stall =
          std::max(longest_stall, std::chrono::duration<double>(now - m_last_group).count());
      m_last_group = now;
    };
  }

  // Picks the turn's cards that it can pay for, at the first foe that stands.
  void chooseCards() {
    tapAffordableCards([&](const Ref<ui::battle::Hand>&) {
      if (const auto foe = livingFoe()) player.tap(foe->_target_fx());
    });
  }
  // Whether the hand that the player holds is drawn: at least one of its cards shows, in the
  // hand row as it rests at the input.
  static bool isHandShown() {
    const auto member = battle::BattleParamMgr::getInstance()->getPlayerMemberData();
    if (!member || !member->dravel || member->isDead()) return true;
    bool holds = false;
    for (int32_t i = 0; i < 5; ++i) {
      const auto slot = member->dravel->hands_data->getHandSlot(i);
      holds = holds || (slot && slot->hand.isCard());
    }
    if (!holds) return true;
    const auto hands = ui::battle::HandSlotSet::getInstance();
    if (!hands || hands->mode() != ui::battle::HandSlotSet::MODE::IN) return false;
    for (int32_t i = 0; i < 5; ++i) {
      const Ref<ui::battle::Hand> hand = card(i);
      if (hand && hand->icon() && hand->icon()->data() &&
          hand->icon()->object()->activeInHierarchy()) {
        return true;
      }
    }
    return false;
  }
  // The player's next input, played; false once the battle is over.
  bool playATurn() {
    if (!waitReal([] { return isInput() || isOver(); }, "the input")) return false;
    if (isOver()) return false;
    // The hand comes in with the input, once its animation has had its time.
    ClientProcesses::stepUntil([] { return !isInput(); }, 1);
    if (isInput() && !isHandShown()) {
      if (hidden_hands++ == 0) {
        player.screenshot(fmt::format("raid_together_hand_hidden_{}", *ClientProcesses::role()));
      }
    }
    if (!isInput()) return !isOver();
    chooseCards();
    if (isInput()) player.tap(ui::battle::EndBtn::getInstance());
    waitReal([] { return !isInput() || isOver(); }, "the turn to be played");
    ++turns_played;
    return true;
  }
  // Fights to the battle's end, and through the result to the home scene.
  void fightToTheResult() {
    for (int32_t turns = 0; turns < 40 && playATurn(); ++turns) {
      ASSERT_FALSE(player.canSee("Connection Lost")) << "turn " << turns;
    }
    if (!waitReal([] { return sceneMgr().isNowSceneID(SCENE_RESULT); }, "the result")) return;
    waitForSceneReal(SCENE_RESULT);
    player.wait(1);
    player.screenshot(fmt::format("raid_together_result_{}", *ClientProcesses::role()));
    for (int taps = 0; taps < 30 && sceneMgr().isNowSceneID(SCENE_RESULT); ++taps) {
      ClientProcesses::stepUntil([] { return false; }, 0.5);
      player.canSee("Next") ? player.tap("Next") : player.tapScreen();
    }
    waitForSceneReal(SCENE_HOME);
  }

  // A guest's way into the host's room by the lobby; when its room is said to be gone, automatic
  // matching finds it.
  void enterTheHostsRoom() {
    room_journeys::openOnline(player, "RoomSearch");
    room_journeys::waitForScene(player, SCENE_TEAM_START_SEARCH);
    player.tap("Use deck");
    // The host may still be making the room: the lobby is refreshed until it is listed.
    const auto isListed = [&] {
      const Ref<TeamLo> lobby = TeamLo::getInstance();
      if (!lobby || lobby->isBusy()) return false;
      if (player.canSee(kHost.name)) return true;
      lobby->RoomSearch();
      return false;
    };
    if (!waitReal(isListed, "the host's room in the lobby")) return;
    player.tap(std::string(kHost.name));
    const auto isDeckWindowOpen = [] {
      const Ref<TeamStSearch> flow = TeamStSearch::getInstance();
      return flow && flow->deckSelectWindow() && flow->deckSelectWindow()->isOpen();
    };
    if (!waitReal([&] { return isDeckWindowOpen() || player.canSee("Room Not Available"); },
                  "the reservation's answer")) {
      return;
    }
    if (!isDeckWindowOpen()) {
      player.wait(1);
      player.screenshot("raid_together_room_gone");
      player.tap("OK");
      player.sees("Looking for a room with the same boss...");
      if (!waitReal(isDeckWindowOpen, "the deck window of the room found")) return;
    }
    player.tap("m_select_btn");
    waitForSceneReal(SCENE_TEAMROOM);
  }
  // Hosts the room, and starts it once both guests are in.
  void hostTheRoom() {
    room_journeys::hostARoom(player, "", "All together");
    if (!waitReal([] { return humansInTheRoom() == 3; }, "both guests")) return;
    player.wait(1);
    player.screenshot("raid_together_room");
    player.tap("Start");
  }
  bool waitForTheBattle() {
    if (!waitReal([] { return sceneMgr().isNowSceneID(SCENE_BATTLE); }, "the battle")) return false;
    waitForSceneReal(SCENE_BATTLE);
    timeTheRoom();
    return true;
  }
  void expectTogether() {
    EXPECT_EQ(hidden_hands, 0) << "inputs at which the hand did not show";
    EXPECT_GE(turns_played, 3) << "the room fought some turns together";
    EXPECT_LT(longest_stall, kLongestStall) << "the room held its players up too long";
  }

  // In the parent: how many automatic searches arrived.
  int32_t automatic_searches = 0;
  // In a child.
  int32_t turns_played = 0;
  int32_t hidden_hands = 0;
  double longest_stall = 0;

 private:
  Object m_listener;
  std::chrono::steady_clock::time_point m_last_group;
};

TEST_F(RaidTogether, ThreeClientsOneByMatchingWinTogetherAndEachGetsOneResultAndOneReward) {
  const auto userids = makeFighters(kWinning);
  refuseTheFirstReservation();
  ClientProcesses clients;
  startClients(clients);
  const std::map<std::string, int> codes = clients.wait(server, kJourneySeconds);
  for (const Fighter& fighter : kFighters) EXPECT_EQ(codes.at(std::string(fighter.role)), 0);
  EXPECT_GE(automatic_searches, 1) << "a guest arrived by automatic matching";
  expectOneWonResultEach(userids);
}

// The second guest's client is killed in the middle of a turn and started again: a battle that
// runs leaves no save, so it is home and has given the battle up, while the others go on, its seat
// played for it, and win; it is granted nothing.
// The room waits long enough at each step for the killed client to have started again.
class RaidTogetherThroughARestart : public RaidTogether {
 protected:
  RaidTogetherThroughARestart() : RaidTogether(kRestartDeadline) {}
};

TEST_F(RaidTogetherThroughARestart, AClientKilledMidTurnIsHomeAndTheRoomWinsWithoutIt) {
  const auto userids = makeFighters(kEnduring);
  refuseTheFirstReservation();
  ClientProcesses clients;
  clients.start("host", "RaidTogether.DISABLED_HostWhileAGuestRestarts", kHost.device, server);
  clients.start("first", "RaidTogether.DISABLED_GuestWhileAnotherRestarts", kFirstGuest.device,
                server);
  clients.start("second", "RaidTogether.DISABLED_GuestKilledMidTurn", kSecondGuest.device, server);
  clients.restartWhenKilled("second", "RaidTogether.DISABLED_GuestBack");
  const std::map<std::string, int> codes = clients.wait(server, kJourneySeconds);
  for (const Fighter& fighter : kFighters) EXPECT_EQ(codes.at(std::string(fighter.role)), 0);
  EXPECT_EQ(clients.starts("second"), 2) << "the killed client was started again";
  EXPECT_GE(automatic_searches, 1) << "a guest arrived by automatic matching";
  EXPECT_TRUE(ClientProcesses::note("host_clock")) << "the host's input outlasted the restart";
  EXPECT_EQ(std::ranges::count(server.requests, "TeamBattleResult"), 2);
  for (const Fighter& fighter : {kHost, kFirstGuest}) {
    const auto results =
        server.state<sandbox::RoomBattleResults>(userids.at(std::string(fighter.role)));
    ASSERT_EQ(results.battles.size(), 1u) << fighter.role;
    EXPECT_EQ(results.battles[0].is_clear, 1) << fighter.role;
    EXPECT_FALSE(results.battles[0].reply.empty()) << fighter.role << "'s reward was granted";
  }
  const auto left = server.state<sandbox::RoomBattleResults>(userids.at("second"));
  EXPECT_TRUE(std::ranges::all_of(left.battles, [](const auto& kept) {
    return kept.reply.empty();
  })) << "the one who left was granted nothing";
}

TEST_F(RaidTogether, DISABLED_Host) {
  playAsChild();
  hostTheRoom();
  if (!waitForTheBattle()) return;
  player.screenshot("raid_together_battle_host");
  fightToTheResult();
  expectTogether();
}

TEST_F(RaidTogether, DISABLED_Guest) {
  playAsChild();
  enterTheHostsRoom();
  if (!waitForTheBattle()) return;
  fightToTheResult();
  expectTogether();
}

// Hosts the room and fights it while the second guest is killed and started again: at the input
// that the guest was killed in, it waits until the guest is home again, and then fights on to the
// win without it.
TEST_F(RaidTogether, DISABLED_HostWhileAGuestRestarts) {
  playAsChild();
  hostTheRoom();
  if (!waitForTheBattle()) return;
  ASSERT_TRUE(playATurn());
  if (!waitReal([] { return isInput() || isOver(); }, "the second input")) return;
  ASSERT_TRUE(isInput());
  const auto isHome = [] { return ClientProcesses::note("back_home").has_value(); };
  if (!waitReal(isHome, "the guest home after its restart")) return;
  ASSERT_TRUE(isInput()) << "the host's input outlasted the guest's restart";
  ClientProcesses::post("host_clock", inputClock());
  player.screenshot("raid_together_host_without_the_guest");
  fightToTheResult();
}

// Fights beside the others while the room waits for one that restarts, longer than it waits for a
// slow player.
TEST_F(RaidTogether, DISABLED_GuestWhileAnotherRestarts) {
  playAsChild();
  enterTheHostsRoom();
  if (!waitForTheBattle()) return;
  fightToTheResult();
  EXPECT_EQ(hidden_hands, 0) << "inputs at which the hand did not show";
}

// Chooses its cards at the second input, and is killed before it has played them.
TEST_F(RaidTogether, DISABLED_GuestKilledMidTurn) {
  playAsChild();
  enterTheHostsRoom();
  if (!waitForTheBattle()) return;
  ASSERT_TRUE(playATurn());
  if (!waitReal([] { return isInput() || isOver(); }, "the second input")) return;
  ASSERT_TRUE(isInput()) << "the battle lasts beyond its first turn";
  ASSERT_FALSE(SaveDataMgr::Instance()->isExistSaveData()) << "a running battle leaves no save";
  chooseCards();
  player.screenshot("raid_together_killed_mid_turn");
  raise(SIGKILL);
}

// Started again on the data folder of the client that was killed: the battle that it left has no
// save, so it goes home, and neither rejoins the room nor asks for its result.
TEST_F(RaidTogether, DISABLED_GuestBack) {
  ASSERT_NO_FATAL_FAILURE(restartAsChild());
  waitForSceneReal(SCENE_HOME);
  player.screenshot("raid_together_restarted");
  EXPECT_FALSE(BattlesvMgr::getInstance()) << "the room is not joined again";
  EXPECT_FALSE(SaveDataMgr::Instance()->isExistSaveData());
  ClientProcesses::post("back_home", "1");
}

}  // namespace
