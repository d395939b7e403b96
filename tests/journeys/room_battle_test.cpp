#include "journeys/room_journey.h"
#include "sandbox/rooms/room_server.h"

namespace {

using sandbox::RoomFault;

// The client hosts a room that three guests fill, and goes into its battle when the countdown ends.
class RoomBattleJourney : public RoomJourney {
 protected:
  void startWithGuests() {
    hostARoom("1357");
    for (const auto& [name, type] :
         {std::pair{"Arden", DRAVEL_TYPE::GOLDWARDEN}, std::pair{"Brisa", DRAVEL_TYPE::THIEF},
          std::pair{"Corvin", DRAVEL_TYPE::SINGER}}) {
      ASSERT_EQ(addGuest(name, type).join(roomid(), "1357"), 0);
    }
    seatsShow("Corvin");
    player.wait(1);
    player.tap("Start");
    RoomGuest::stepUntil([] { return sceneMgr().isNowSceneID(SCENE_BATTLE); });
    waitForScene(SCENE_BATTLE);
  }

  static bool isLinkLost() {
    const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
    return rooms && !rooms->IsConnected() &&
           rooms->mp_comeback_state == BattlesvMgr::COMEBACK_STATE::EXEC;
  }
};

// However the link goes in a running battle, the battle offers the reconnect; giving it up goes
// home and ends the room.
TEST_F(RoomBattleJourney, ACutLinkOffersTheReconnectAndGivingItUpGoesHome) {
  server.injectRoom("LoadingFinish", RoomFault::cut());
  startWithGuests();
  EXPECT_EQ(BattlesvMgr::getInstance()->mp_member_type_player, room::Member::USER1);
  player.waitFor([] { return isLinkLost(); }, "the link to go");
  player.sees("Connection Lost");
  player.sees("Reconnect and carry on with the battle?");
  player.screenshot("room_battle_reconnect");
  player.tap("Cancel");
  waitForScene(SCENE_HOME);
  EXPECT_FALSE(BattlesvMgr::getInstance());
}

// A server that has gone quiet is given up by the heartbeat, and the reconnect is offered.
TEST_F(RoomBattleJourney, ASilentServerIsLeftByTheHeartbeat) {
  startWithGuests();
  // Pongs withheld for longer than the heartbeat waits.
  for (int i = 0; i < 10; ++i) server.injectRoom("Ping", RoomFault::silence());
  // The link ends some 31 s after the first ping that went unanswered, and not before.
  player.wait(25);
  EXPECT_FALSE(isLinkLost());
  player.wait(15);
  EXPECT_TRUE(isLinkLost());
  player.sees("Connection Lost");
}

}  // namespace
