#include "battle/hud/commanders/dravel_member_info.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/commanders/dravel_player_info.h"
#include "battle/staging/battle_field_setter.h"
#include "cards/box/card_mgr.h"
#include "engine/render/camera.h"
#include "home/chat/battle_chat.h"
#include "home/honors/honor_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "raid/rooms/team_room.h"
#include "support/app_test.h"
#include "support/room_frames.h"
#include "ui/parts/icons/chat_icons.h"

namespace {

using Member = room::Member;

// The room scene as the session's messages drive it, without a room server: the link is never
// open, so what the room sends does not go.
class TeamRoomScene : public AppTest {
 protected:
  // `own`: the seat that the room gives this player; the host's is the first.
  explicit TeamRoomScene(Member own = Member::USER1) {
    launchInto(SCENE_HOME);
    const Ref<TeamBtMgr> teams = TeamBtMgr::Instance();
    teams->Initialize(TeamBtMgr::PLAY_MODE::ROOM_CREATE);
    teams->mp_select_boss_group =
        proto::TeamBattleBossGroupInfo{.boss_groupid = 1, .name = "Mirefen Gate"};
    teams->mp_select_boss_info = proto::TeamBattleBossInfo{.bossid = 11, .difficulty = "Normal"};
    teams->mp_password = "2468";
    teams->mp_room_comment = "Bring a healer";
    rooms = BattlesvMgr::Initialize(BattlesvMgr::PLAY_MODE::TEAMBATTLE, false);
    rooms->mp_room_info = {
        .roomid = 77, .bossid = 11, .owner_member_type = Member::USER1, .game_start_member_num = 2};
    for (const Member each : {Member::USER1, Member::USER2, Member::USER3, Member::USER4}) {
      if (each == own)
        seat(each, gameMgr().user_id(), "Me", DRAVEL_TYPE::MERCENARY);
      else if (each == Member::USER1)
        seat(each, 9100, "Host", DRAVEL_TYPE::SINGER);
      else
        seat(each, 0, "", DRAVEL_TYPE::THIEF);
    }
    sceneMgr().setNextSceneID(SCENE_TEAMROOM);
    waitForScene(SCENE_TEAMROOM);
    player.waitFor([] { return TeamRoom::getInstance()->state() == TeamRoom::STATE::Enter; },
                   "the room's stage");
    player.wait(1);
  }

  void seat(Member member, int32_t userid, std::string name, DRAVEL_TYPE type) {
    arrive<room::RoomMemberInfo>(*rooms->mp_battlesv_client, {.member_type = member,
                                                              .userid = userid,
                                                              .dravel_type = toInt(type),
                                                              .hp_max = 1200,
                                                              .is_cpu = userid > 0 ? 0 : 1,
                                                              .name = std::move(name),
                                                              .leader_cardid = 10001001,
                                                              .leader_fame = 12,
                                                              .leader_lv = 20,
                                                              .deck_rank = DECK_RANK::C});
  }

  Ref<BattlesvMgr> rooms;
};

TEST_F(TeamRoomScene, SeatsFillAndEmptyAndTheHostGetsTheStartWithEnoughPlayers) {
  player.sees("Mirefen Gate");
  player.sees("2468");
  player.sees("Bring a healer");
  player.sees("Me");
  player.doesNotSee("Start");
  seat(Member::USER2, 9001, "Arden", DRAVEL_TYPE::SINGER);
  seat(Member::USER3, 9002, "Brisa", DRAVEL_TYPE::GOLDWARDEN);
  seat(Member::USER4, 9003, "Corvin", DRAVEL_TYPE::ALCHEMIST);
  player.wait(1.5);
  player.sees("Arden");
  player.sees("Corvin");
  player.sees("Start");
  player.screenshot("team_room_four_members");
  // A reservation of a seat that a player holds changes nothing; a seat left to the computer opens.
  arrive<room::RoomMemberReserveInfo>(*rooms->mp_battlesv_client,
                                      {.member_type = Member::USER2, .isReserve = 1});
  seat(Member::USER3, 0, "", DRAVEL_TYPE::GOLDWARDEN);
  player.wait(1);
  player.doesNotSee("Brisa");
  const auto seat2 = ui::battle::DravelPanelSet::getInstance()->getDravelPanel(Member::USER2);
  EXPECT_EQ(seat2->_member_info()->mp_disp(), ui::battle::DravelMemberInfo::DISP::IN);
  const auto seat3 = ui::battle::DravelPanelSet::getInstance()->getDravelPanel(Member::USER3);
  EXPECT_EQ(seat3->_member_info()->mp_disp(), ui::battle::DravelMemberInfo::DISP::ENTRY);
  // The computer's seat has a grey gauge, a player's a white one.
  const auto gauge = [](const Ref<ui::battle::DravelPanelBase>& seat) {
    return seat->object()->findDescendant("HpBar")->getComponent<Sprite>()->color();
  };
  EXPECT_NEAR(gauge(seat3).r, 117 / 255.0f, 1e-3);
  EXPECT_FLOAT_EQ(gauge(seat2).r, 1);
}

// The player's own seat names the deck that it brought; another player's seat wears the mute mark
// when the player has muted that commander's stamps, and a computer's seat never does.
TEST_F(TeamRoomScene, TheOwnSeatNamesItsDeckAndAMutedPlayersSeatShowsTheMark) {
  cardMgr().CardShowSend();
  player.waitFor([] { return bool(cardMgr().select_deck()); }, "the player's deck");
  const auto deck = cardMgr().select_deck();
  rooms->SetMuteState(DRAVEL_TYPE::GOLDWARDEN, true);
  seat(Member::USER1, gameMgr().user_id(), "Me", DRAVEL_TYPE::MERCENARY);
  seat(Member::USER2, 9001, "Arden", DRAVEL_TYPE::SINGER);
  seat(Member::USER3, 9002, "Brisa", DRAVEL_TYPE::GOLDWARDEN);
  player.wait(1.5);
  ASSERT_FALSE(deck->name.empty());
  player.sees(deck->name);
  player.screenshot("team_room_own_deck_and_mute");
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const auto muted = [&](Member member) {
    return panels->getDravelPanel(member)->object()->findDescendant("m_mute_sprite")->activeSelf();
  };
  EXPECT_TRUE(muted(Member::USER3));
  EXPECT_FALSE(muted(Member::USER2));
  EXPECT_FALSE(muted(Member::USER4)) << "a computer's seat";
}

// The player's own seat wears the player's title on a tab, made once however many times the seat
// is told, and shown anew each time; no other seat wears it, and without a title there is no tab.
TEST_F(TeamRoomScene, TheOwnSeatWearsThePlayersTitleAndNoOtherSeatDoes) {
  HonorMgr::Instance()->honor_deck = honor::HonorDeck::of({1004, 2004, 3006});
  const std::string title = honor::HonorDefs::getSelfHonorDeckName();
  ASSERT_FALSE(title.empty());
  seat(Member::USER1, gameMgr().user_id(), "Me", DRAVEL_TYPE::MERCENARY);
  seat(Member::USER1, gameMgr().user_id(), "Me", DRAVEL_TYPE::MERCENARY);
  seat(Member::USER2, 9001, "Arden", DRAVEL_TYPE::SINGER);
  player.wait(1.5);
  player.sees(title);
  player.screenshot("team_room_own_title");
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  const auto titles = [&](Member member) {
    return panels->getDravelPanel(member)
        ->getComponentsInChildren<ui::battle::DravelPlayerInfo>(Search::All)
        .size();
  };
  EXPECT_EQ(titles(Member::USER1), 1u);
  EXPECT_EQ(titles(Member::USER2), 0u) << "another player's seat";
  HonorMgr::Instance()->honor_deck = {};
  seat(Member::USER1, gameMgr().user_id(), "Me", DRAVEL_TYPE::MERCENARY);
  player.wait(0.5);
  player.doesNotSee(title);
  EXPECT_EQ(titles(Member::USER1), 1u);
}

// Another member's stamp shows as a balloon over that member's seat, and over no other.
TEST_F(TeamRoomScene, AnotherMembersStampShowsOverItsSeat) {
  player.waitFor([] { return Chat::getInstance()->isWindowOpen(); }, "the chat window");
  const auto* stamps = Chat::stampList(2);
  ASSERT_TRUE(stamps && !stamps->empty());
  const auto balloons = [](Member member) {
    const auto& seat = *ui::battle::DravelPanelSet::getInstance()->getDravelPanel(member)->object();
    return seat.getComponentsInChildren<ChatPict_001>().size() +
           seat.getComponentsInChildren<ChatMsg_001>().size();
  };
  seat(Member::USER2, 9001, "Arden", DRAVEL_TYPE::SINGER);
  player.wait(1.5);
  arrive(*rooms->mp_battlesv_client,
         room::MemberChat{.member_type = Member::USER2, .msg_id = stamps->front()->id});
  player.waitFor([&] { return balloons(Member::USER2) > 0; }, "Arden's stamp");
  player.screenshot("team_room_members_stamp");
  EXPECT_EQ(balloons(Member::USER1), 0u) << "the player's own seat";
  EXPECT_EQ(balloons(Member::USER3), 0u);
}

// The link is down, so a stamp does not go, and the window says so in place of the balloon.
TEST_F(TeamRoomScene, AStampThatCannotGoIsShownAsNotSent) {
  player.waitFor([] { return Chat::getInstance()->isWindowOpen(); }, "the chat window");
  player.tap("ChatTab");
  player.wait(1);
  // The history is empty on a new account; the first owned group has stamps.
  player.tap(
      SceneObject::find("CategoryList")->getComponentsInChildren<ChatCategoryListItem>().at(2));
  player.wait(1);
  player.screenshot("team_room_chat_window");
  player.tap("Touch0");
  player.sees("Not sent: the room is not connected.");
  player.wait(3);
  player.doesNotSee("Not sent: the room is not connected.");
}

}  // namespace

namespace {

// The back key takes away what is on top, one thing at a time: the stamps, then the room.
TEST_F(TeamRoomScene, TheBackKeySlidesTheStampsOutBeforeItAsksToLeaveTheRoom) {
  player.waitFor([] { return Chat::getInstance()->isWindowOpen(); }, "the chat window");
  player.tap("ChatTab");
  player.wait(1);
  // A new account has sent nothing yet: its recent tab says where the stamps are.
  player.sees("The stamps you send show here. Pick one from the tabs beside this one.");
  player.screenshot("team_room_chat_recent_empty");
  player.back();
  player.wait(0.5);
  EXPECT_FALSE(Chat::getInstance()->isWindowInOut());
  player.doesNotSee("Leave this room?");
  player.back();
  player.sees("Leave this room?");
}

// Each of the stamps sent from a group is in the recent tab, the last one first.
TEST_F(TeamRoomScene, ThreeStampsSentAreAllInTheRecentTab) {
  player.waitFor([] { return Chat::getInstance()->isWindowOpen(); }, "the chat window");
  player.tap("ChatTab");
  player.wait(1);
  const auto tabs = [] {
    return SceneObject::find("CategoryList")->getComponentsInChildren<ChatCategoryListItem>();
  };
  player.tap(tabs().at(2));
  player.wait(1);
  for (const char* slot : {"Touch0", "Touch1", "Touch2"}) {
    player.tap(slot);
    player.wait(0.5);
  }
  player.tap(tabs().at(0));
  player.wait(1);
  player.doesNotSee("The stamps you send show here. Pick one from the tabs beside this one.");
  player.screenshot("team_room_chat_recent");
  const auto* history = Chat::stampList(0);
  ASSERT_TRUE(history);
  std::vector<std::string> names;
  for (const auto& stamp : *history) names.push_back(stamp->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Sorry...", "Thanks!", "Hello!"}));
  const auto shown =
      SceneObject::find("StampList")->getComponentsInChildren<ui::common::ChatSelectIcon>();
  EXPECT_EQ(std::ranges::count_if(
                shown, [](const auto& icon) { return icon->object()->activeInHierarchy(); }),
            3);
}

// The leftmost edge on screen of what the object draws, itself and below it, but not under `skip`.
float leftmostOnScreen(Ref<SceneObject> object, Ref<SceneObject> skip) {
  float left = std::numeric_limits<float>::max();
  for (const Ref<Widget>& widget : object->getComponentsInChildren<Widget>()) {
    const Ref<SceneObject> drawn = widget->object();
    if (!drawn->activeInHierarchy() || drawn == skip || drawn->isChildOf(skip)) continue;
    const Rect bounds = widget->localBounds();
    const Ref<Camera> camera = Camera::forLayer(drawn->layer());
    left = std::min(left, camera->worldToScreen(drawn->localToWorld({bounds.x, bounds.y, 0})).x);
  }
  return left;
}

// Slid out, the stamp pages lie wholly past the right edge, and only their tab shows.
TEST_F(TeamRoomScene, SlidOutOnlyTheStampTabShowsAtTheRightEdge) {
  player.waitFor([] { return Chat::getInstance()->isWindowOpen(); }, "the chat window");
  player.wait(1);
  const Ref<SceneObject> tab = SceneObject::find("ChatTab");
  // Within a rounding of the edge's pixel.
  const float edge = Camera::forLayer(tab->layer())->pixelRect().max().x - 0.5f;
  EXPECT_TRUE(player.canTap(tab));
  EXPECT_GE(leftmostOnScreen(tab->parent(), tab), edge);
  player.tap(tab);
  player.wait(1);
  EXPECT_LT(leftmostOnScreen(tab->parent(), tab), edge);
  player.tap(tab);
  player.wait(1);
  EXPECT_GE(leftmostOnScreen(tab->parent(), tab), edge);
}

// The chat's tab takes the look of a transformed commander's controls, and gives it back.
TEST_F(TeamRoomScene, TheChatTabTakesTheBuddysLookAndGivesItBack) {
  player.waitFor([] { return Chat::getInstance()->isWindowOpen(); }, "the chat window");
  const Ref<SceneObject> tab = SceneObject::find("ChatTab");
  const auto buddyLook = [&] {
    return tab->findDescendant("TabBuddy")->activeSelf() &&
           !tab->findDescendant("TabNormal")->activeSelf();
  };
  EXPECT_FALSE(buddyLook());
  Chat::getInstance()->SetBuddy(true);
  EXPECT_TRUE(buddyLook());
  player.wait(0.5);
  player.screenshot("team_room_chat_tab_buddy");
  Chat::getInstance()->SetBuddy(false);
  EXPECT_FALSE(buddyLook());
}

TEST_F(TeamRoomScene, AReservationGreysTheStartUntilTheSeatIsTakenAndTheCountdownHidesTheWayOut) {
  seat(Member::USER2, 9001, "Arden", DRAVEL_TYPE::SINGER);
  player.wait(1);
  const Ref<TeamRmStartBtn> start =
      SceneObject::find("m_start_btn")->getComponent<TeamRmStartBtn>();
  arrive<room::RoomMemberReserveInfo>(*rooms->mp_battlesv_client,
                                      {.member_type = Member::USER3, .isReserve = 1});
  player.wait(0.5);
  EXPECT_TRUE(start->onDisable());
  player.sees("Waiting for the other players...");
  player.sees("Someone is joining...");
  seat(Member::USER3, 9002, "Brisa", DRAVEL_TYPE::GOLDWARDEN);
  player.wait(1);
  EXPECT_FALSE(start->onDisable());
  player.sees("Brisa");

  arrive<room::RoomCountDownStartRequest>(*rooms->mp_battlesv_client, {.flag = 0});
  player.wait(1);
  EXPECT_EQ(TeamRoom::getInstance()->state(), TeamRoom::STATE::Wait);
  player.doesNotSee("Leave");
  player.back();
  EXPECT_FALSE(TeamRoom::getInstance()->IsOpenConfirmationWindow());
  arrive<room::RoomCountdownCancel>(*rooms->mp_battlesv_client, {});
  player.wait(1);
  EXPECT_EQ(TeamRoom::getInstance()->state(), TeamRoom::STATE::Normal);
  player.sees("Leave");
}

// A guest whose room is gone hears it once, also when the link closes after, and leaves.
class TeamRoomSceneAsGuest : public TeamRoomScene {
 protected:
  TeamRoomSceneAsGuest() : TeamRoomScene(Member::USER3) {}
};

TEST_F(TeamRoomSceneAsGuest, EachPanelLiesUnderThePlaceOfItsMembersModel) {
  seat(Member::USER2, 9001, "Arden", DRAVEL_TYPE::GOLDWARDEN);
  seat(Member::USER4, 9003, "Corvin", DRAVEL_TYPE::ALCHEMIST);
  player.wait(1.5);
  player.screenshot("team_room_as_guest");
  const auto& panels = ui::battle::DravelPanelSet::getInstance()->dravelpanels();
  std::vector<Member> order;
  for (const auto& panel : panels) order.push_back(panel->_member_type());
  // The own panel first, the others in their order, as their models stand on the stage.
  EXPECT_EQ(order, (std::vector{Member::USER3, Member::USER1, Member::USER2, Member::USER4}));
  const auto setter = battle::BattleFieldSetter::instance();
  ASSERT_TRUE(setter);
  for (size_t k = 1; k < order.size(); ++k) {
    EXPECT_LT(setter->GetPlayerPosition(order[k - 1]).x, setter->GetPlayerPosition(order[k]).x)
        << "panel " << k;
  }
}

TEST_F(TeamRoomScene, ADeletedRoomIsToldOnceAndTheGuestLeaves) {
  TeamBtMgr::Instance()->mp_play_mode = TeamBtMgr::PLAY_MODE::ROOM_ENTER;
  arrive<room::RoomDelete>(*rooms->mp_battlesv_client, {});
  arrive<room::RoomDelete>(*rooms->mp_battlesv_client, {});
  player.sees("The room has closed.");
  player.screenshot("team_room_deleted");
  player.tapScreen();
  waitForScene(SCENE_TEAM_START_SEARCH);
  EXPECT_FALSE(BattlesvMgr::getInstance());
}

TEST_F(TeamRoomScene, ARoomWithNoFlowToGoBackToLeavesForHome) {
  TeamBtMgr::Instance()->mp_play_mode = TeamBtMgr::PLAY_MODE::SOLO;
  arrive<room::RoomDelete>(*rooms->mp_battlesv_client, {});
  player.sees("The room has closed.");
  player.tapScreen();
  waitForScene(SCENE_HOME);
  EXPECT_FALSE(BattlesvMgr::getInstance());
}

}  // namespace
