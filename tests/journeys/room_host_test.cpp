#include "home/chat/battle_chat.h"
#include "journeys/room_journey.h"
#include "raid/manager/team_bt_mgr.h"

namespace {

class RoomHostJourney : public RoomJourney {};

// Three guests that speak the wire join, talk, leave and come back; the countdown runs.
TEST_F(RoomHostJourney, GuestsJoinTalkLeaveAndComeBackAndTheCountdownRuns) {
  hostARoom("1357");
  player.sees("1357");
  player.sees("Slow and steady");
  EXPECT_TRUE(BattlesvMgr::getInstance()->IsHostSelf());
  RoomGuest& arden = addGuest("Arden", DRAVEL_TYPE::GOLDWARDEN);
  RoomGuest& brisa = addGuest("Brisa", DRAVEL_TYPE::THIEF);
  RoomGuest& corvin = addGuest("Corvin", DRAVEL_TYPE::SINGER);
  ASSERT_EQ(arden.join(roomid(), "1357"), 0);
  ASSERT_EQ(brisa.join(roomid(), "1357"), 0);
  ASSERT_EQ(corvin.join(roomid(), "1357"), 0);
  seatsShow("Arden");
  seatsShow("Brisa");
  seatsShow("Corvin");
  player.wait(1);
  player.sees("Start");
  player.screenshot("room_host_four_members");

  // A guest's stamp shows on its seat; the host's goes to every guest.
  arden.send(room::Chat{.msg_id = stampOf(arden)});
  RoomGuest::stepUntil([] { return SceneObject::find("Chat_pict_001(Clone)") != nullptr; });
  player.wait(0.3);
  player.screenshot("room_host_guest_stamp");
  player.tap("ChatTab");
  player.wait(1);
  player.tap(
      SceneObject::find("CategoryList")->getComponentsInChildren<ChatCategoryListItem>().at(2));
  player.wait(0.5);
  player.screenshot("room_host_chat_window");
  for (auto& guest : guests) guest->clearHeard();
  player.tap("Touch0");
  for (auto& guest : guests) EXPECT_TRUE(guest->waitFor("MemberChat"));
  EXPECT_EQ(arden.last<room::MemberChat>().member_type, room::Member::USER1);
  player.tap("ChatTab");

  // One leaves and its seat is the computer's; it comes back.
  brisa.leave();
  seatsShow("Brisa", false);
  ASSERT_EQ(brisa.join(roomid(), "1357"), 0);
  seatsShow("Brisa");

  for (auto& guest : guests) guest->clearHeard();
  player.wait(1);
  player.tap("Start");
  for (auto& guest : guests) EXPECT_TRUE(guest->waitFor("RoomCountdownStart"));
  RoomGuest::stepUntil([] { return TeamRoom::getInstance()->state() == TeamRoom::STATE::Wait; });
  EXPECT_EQ(TeamRoom::getInstance()->state(), TeamRoom::STATE::Wait);
  player.doesNotSee("Leave");
}

// The host leaves: every guest hears that the room is gone, and the host is back in the flow.
TEST_F(RoomHostJourney, TheHostLeavingEndsTheRoomForEveryGuest) {
  hostARoom("2468");
  RoomGuest& arden = addGuest("Arden", DRAVEL_TYPE::GOLDWARDEN);
  RoomGuest& brisa = addGuest("Brisa", DRAVEL_TYPE::THIEF);
  ASSERT_EQ(arden.join(roomid(), "2468"), 0);
  ASSERT_EQ(brisa.join(roomid(), "2468"), 0);
  seatsShow("Brisa");
  player.tap("Leave");
  player.sees("Leave this room?");
  player.wait(1);
  player.screenshot("room_host_leave");
  player.tap("OK");
  EXPECT_TRUE(arden.waitFor("RoomDelete"));
  EXPECT_TRUE(brisa.waitFor("RoomDelete"));
  waitForScene(SCENE_TEAM_START_MAKE);
  EXPECT_FALSE(BattlesvMgr::getInstance());
}

}  // namespace
