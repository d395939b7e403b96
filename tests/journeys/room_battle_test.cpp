#include "battle/hud/panels/end_btn.h"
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
      RoomGuest& guest = addGuest(name, type);
      ASSERT_EQ(guest.join(roomid(), "1357"), 0);
      guest.play({});
    }
    seatsShow("Corvin");
    player.wait(1);
    player.tap("Start");
    RoomGuest::stepUntil([] { return sceneMgr().isNowSceneID(SCENE_BATTLE); });
    waitForScene(SCENE_BATTLE);
  }

  // The player's next input, passed with the cards that it can pay for; false once the battle is
  // over.
  bool playATurn() {
    RoomGuest::stepUntil([] { return isInput() || isOver(); });
    if (isOver()) return false;
    tapAffordableCards([&](const Ref<ui::battle::Hand>&) {
      if (const auto foe = livingFoe()) player.tap(foe->_target_fx());
    });
    if (isInput()) player.tap(ui::battle::EndBtn::getInstance());
    RoomGuest::stepUntil([] { return !isInput() || isOver(); });
    return true;
  }
  static Ref<ui::battle::Enemy> livingFoe() {
    using Member = BATTLE5_MEMBER_TYPE;
    for (const Member foe : {Member::ENEMY1, Member::ENEMY2, Member::ENEMY3, Member::ENEMY4}) {
      const auto data = battle::BattleParamMgr::getInstance()->getMemberData(foe);
      if (data && data->battle_param.hp > 0) {
        return ui::battle::EnemySet::getInstance()->getEnemyForMemberType(foe);
      }
    }
    return {};
  }
  // Cuts the player's link when it next says that it has presented the attack: the guests, who
  // present nothing, have answered the room before.
  void cutAtTheAttacksEnd() {
    RoomGuest::stepUntil([] { return step() != Step::USER_PHASE_INPUTEND || isOver(); });
    player.wait(0.2);
    server.injectRoom("UserAttackFinish", RoomFault::cut());
  }
  int64_t resultsSent() const { return std::ranges::count(server.requests, "TeamBattleResult"); }

  static bool isLinkLost() {
    const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
    return rooms && !rooms->IsConnected() &&
           rooms->mp_comeback_state == BattlesvMgr::COMEBACK_STATE::EXEC;
  }
};

TEST_F(RoomBattleJourney, ARefusedComebackShowsWhyAndGivesTheBattleUp) {
  startWithGuests();
  ASSERT_TRUE(playATurn());
  cutAtTheAttacksEnd();
  player.waitFor([] { return isLinkLost(); }, "the link to go");
  // The room no longer knows the token that the session holds.
  BattlesvMgr::getInstance()->mp_room_info.comeback_token = "stale";
  player.tap("OK");
  RoomGuest::stepUntil([&] { return player.canSee("cannot be joined again"); });
  player.sees("cannot be joined again");
  player.screenshot("room_battle_comeback_refused");
  player.tapScreen();
  waitForScene(SCENE_HOME);
  EXPECT_FALSE(BattlesvMgr::getInstance());
  EXPECT_EQ(resultsSent(), 0);
}

// However the link goes in a running battle, the battle offers the reconnect; giving it up goes
// home and ends the room.
TEST_F(RoomBattleJourney, ACutLinkOffersTheReconnectAndGivingItUpGoesHome) {
  startWithGuests();
  ASSERT_TRUE(playATurn());
  cutAtTheAttacksEnd();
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
