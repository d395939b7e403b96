#include "journeys/room_roles.h"
#include "raid/rooms/battlesv_mgr.h"

namespace {

constexpr std::string_view kHostDevice = "00000000-0000-4000-8000-000000000101";
constexpr std::string_view kGuestDevice = "00000000-0000-4000-8000-000000000102";
constexpr std::string_view kHostName = "Halden";
constexpr std::string_view kGuestName = "Ysolde";
// However slow the machine, two clients have met long before this.
constexpr double kJourneySeconds = 300;

// Two clients, each a process with its own data folder, against the sandbox of this process: one
// hosts a room, the other finds it in the lobby and enters; each sees the other's seat and stamp,
// in the room and in its battle.
class TwoClients : public RoomRoles {
 protected:
  // The battle has begun and the player may choose its cards.
  bool waitForTheFirstInput() {
    return waitReal([] { return sceneMgr().step_none() && isInput(); }, "the battle's first input");
  }
};

TEST_F(TwoClients, OneHostsTheOtherEntersByTheLobbyAndEachSeesTheOthersSeatAndStamp) {
  const int32_t host =
      server.createUser(kHostDevice, std::string(kHostName), DRAVEL_TYPE::MERCENARY);
  const int32_t guest =
      server.createUser(kGuestDevice, std::string(kGuestName), DRAVEL_TYPE::GOLDWARDEN);
  playEachRole({{"host", "TwoClients.DISABLED_Host", kHostDevice},
                {"guest", "TwoClients.DISABLED_Guest", kGuestDevice}},
               kJourneySeconds);
  // Each played its own account on this sandbox: the guest reserved and entered by the lobby.
  EXPECT_THAT(server.requests, testing::Contains("TeamBattleMultiRoomCreate"));
  EXPECT_THAT(server.requests, testing::Contains("TeamBattleMultiRoomReserve"));
  EXPECT_THAT(server.requests, testing::Contains("TeamBattleMultiRoomEnter"));
  EXPECT_NE(host, guest);
}

// The host hears the guest's stamp first and answers it, so that neither sends to a client that
// is not listening yet; it stays until the guest has heard the answer and left.
TEST_F(TwoClients, DISABLED_Host) {
  playAsChild();
  room_journeys::hostARoom(player, "", "Come along");
  if (!waitReal([&] { return player.canSee(kGuestName); }, "the guest's seat")) return;
  const auto seen = [] { return room_journeys::showsStampInTheRoomOf(kGuestName); };
  if (!waitReal(seen, "the guest's stamp over its seat")) return;
  player.wait(0.5);
  player.screenshot("two_clients_host");
  room_journeys::sendStamp(player);
  waitReal([&] { return !player.canSee(kGuestName); }, "the guest to leave");
}

TEST_F(TwoClients, DISABLED_Guest) {
  playAsChild();
  if (!room_journeys::enterByTheLobby(player, kHostName, kWaitSeconds, "two_clients_lobby")) return;
  player.sees(kHostName);
  player.wait(1);
  room_journeys::sendStamp(player);
  const auto seen = [] { return room_journeys::showsStampInTheRoomOf(kHostName); };
  if (!waitReal(seen, "the host's stamp over its seat")) return;
  player.wait(0.5);
  player.screenshot("two_clients_guest");
}

// The two fight the room's battle, and each sees the other's stamp over its panel there.
TEST_F(TwoClients, InTheRoomsBattleEachSeesTheOthersStampOverItsPanel) {
  server.createUser(kHostDevice, std::string(kHostName), DRAVEL_TYPE::MERCENARY);
  server.createUser(kGuestDevice, std::string(kGuestName), DRAVEL_TYPE::GOLDWARDEN);
  playEachRole({{"host", "TwoClients.DISABLED_BattleHost", kHostDevice},
                {"guest", "TwoClients.DISABLED_BattleGuest", kGuestDevice}},
               kJourneySeconds);
}

TEST_F(TwoClients, DISABLED_BattleHost) {
  playAsChild();
  if (!hostAndStartWith(kGuestName, "Stamps at the ready")) return;
  if (!waitForTheFirstInput()) return;
  room_journeys::exchangeStampsInBattle(player, kGuestName, true, "two_clients_battle_stamp_host");
}

TEST_F(TwoClients, DISABLED_BattleGuest) {
  playAsChild();
  if (!room_journeys::enterByTheLobby(player, kHostName, kWaitSeconds)) return;
  if (!waitForTheFirstInput()) return;
  room_journeys::exchangeStampsInBattle(player, kHostName, false, "two_clients_battle_stamp_guest");
  // The answer goes out before the client ends.
  player.wait(2);
}

}  // namespace
