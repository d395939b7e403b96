#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "raid/flow/team_st.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "raid/rooms/team_lo.h"
#include "raid/rooms/team_lo_deck_select_window.h"
#include "raid/rooms/team_lo_list_item.h"
#include "raid/rooms/team_room.h"
#include "sandbox/server/call.h"
#include "sandbox/server/realm.h"
#include "shared/global/global.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"
#include "support/room_guest.h"
#include "ui/dialogs/message_windows.h"

namespace {

constexpr int32_t kGateNormal = 11;
constexpr int32_t kGateHard = 12;

// A guest's way from the Battle menu through the lobby into someone else's room, with protocol
// hosts keeping rooms open on the room server.
class RoomLobbyJourney : public AppTest {
 protected:
  RoomLobbyJourney() {
    launchInto(SCENE_HOME);
    const auto tutorials = tutorial::TutorialMgr::Instance();
    tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                                Global::convValuesToFlags(TUTORIAL_FLAG::TEAMBT_MULTIDECKSELECT,
                                                          TUTORIAL_FLAG::TEAMBT_MULTIMEMBER));
  }

  RoomGuest& host(std::string name, int32_t bossid, std::string password = "") {
    const int32_t userid = server.createUser(name, name, DRAVEL_TYPE::GOLDWARDEN);
    RoomGuest& made =
        *hosts.emplace_back(std::make_unique<RoomGuest>(server, userid, DRAVEL_TYPE::GOLDWARDEN));
    rooms[name] = made.create(bossid, std::move(password));
    EXPECT_NE(rooms[name], 0);
    return made;
  }
  // Whether the game server's lobby still lists the room; its room server answers in real time.
  bool isListed(int64_t roomid) {
    bool listed = false;
    server.edit([&](sandbox::Call& call) { listed = call.realm.rooms.rooms.contains(roomid); });
    return listed;
  }
  void closeRoom(RoomGuest& guest, const std::string& name) {
    guest.leave();
    RoomGuest::stepUntil([&] { return !isListed(rooms.at(name)); });
  }

  // From the menu, past the deck, to the lobby's first search.
  void openLobby() {
    player.tap("Menu_Battle");
    player.wait(0.4);
    player.tap("Menu_Quest");
    player.wait(0.4);
    player.tap("Menu_Online");
    player.wait(0.4);
    player.tap("Menu_RoomSearch");
    waitForScene(SCENE_TEAM_START_SEARCH);
    player.sees("Use deck");
    player.tap("Use deck");
    player.waitFor([] { return TeamLo::getInstance() && !TeamLo::getInstance()->isBusy(); },
                   "the lobby's search");
    player.wait(1);
  }
  // Another player of the client's commander takes the room's seat first.
  void takeSeat(const std::string& name) {
    const int32_t rival = server.createUser("Dovan", "Dovan", DRAVEL_TYPE::MERCENARY);
    rivals.push_back(std::make_unique<RoomGuest>(server, rival, DRAVEL_TYPE::MERCENARY));
    ASSERT_EQ(rivals.back()->join(rooms.at(name)), 0);
  }
  static Ref<TeamStSearch> flow() { return TeamStSearch::getInstance(); }
  static Ref<TeamLoDeckSelectWindow> deckWindow() { return flow()->deckSelectWindow(); }
  static bool isDeckWindowOpen() { return deckWindow() && deckWindow()->isOpen(); }
  static int64_t selectedRoom() {
    const auto& room = TeamBtMgr::Instance()->mp_select_room_info;
    return room ? room->roomid : 0;
  }

  std::vector<std::unique_ptr<RoomGuest>> hosts;
  std::vector<std::unique_ptr<RoomGuest>> rivals;
  std::map<std::string, int64_t> rooms;
};

// A new player's guide in the lobby speaks of finding a room, not of being in one.
TEST_F(RoomLobbyJourney, TheLobbysGuideTellsHowToFindARoom) {
  const auto tutorials = tutorial::TutorialMgr::Instance();
  tutorials->set_TutorialFlag(tutorials->TutorialFlag() &
                              ~Global::convValuesToFlags(TUTORIAL_FLAG::TEAMBT_MULTIMEMBER));
  openLobby();
  player.sees(
      "Pick a room with a free seat for your commander. The filter narrows the list of rooms.");
  player.doesNotSee("You are in");
  player.screenshot("room_lobby_guide");
}

// A deck that breaks the searched boss's deck conditions sends no search: the conditions open,
// and the empty list says that they are not met.
TEST_F(RoomLobbyJourney, ADeckThatBreaksTheBosssConditionsSearchesNothing) {
  openLobby();
  const DRAVEL_TYPE type = cardMgr().select_deck_dravel_type();
  const auto idx = static_cast<int8_t>(cardMgr().select_deck_dravel_type_idx);
  TeamBtMgr::Instance()->mp_deckLimitShowData = makePtr<proto::DeckLimitShowReceiveData>(
      proto::DeckLimitShowReceiveData{.infos = {{.bossid = kGateNormal,
                                                 .decks = {{type, idx, 0, 1}},
                                                 .text = "Only cards up to Rare may enter."}}});
  TeamLo::getInstance()->RoomSearchSend({.bossid = kGateNormal});
  EXPECT_FALSE(TeamLo::getInstance()->isBusy());
  player.sees("Only cards up to Rare may enter.");
  player.wait(1);
  player.screenshot("room_lobby_deck_conditions");
  player.tap("CloseButton");
  player.wait(0.5);
  player.sees("Deck Conditions Not Met");
  player.screenshot("room_lobby_deck_conditions_note");
}

// The deck chosen before the lobby is left by the side button for home, which says so as its
// picture does.
TEST_F(RoomLobbyJourney, TheDeckChoiceBeforeTheLobbyNamesHomeAndLeadsThere) {
  player.tap("Menu_Battle");
  player.wait(0.4);
  player.tap("Menu_Quest");
  player.wait(0.4);
  player.tap("Menu_Online");
  player.wait(0.4);
  player.tap("Menu_RoomSearch");
  waitForScene(SCENE_TEAM_START_SEARCH);
  player.sees("Use deck");
  player.doesNotSee("Back");
  player.tap("Home");
  waitForScene(SCENE_HOME);
}

// A room with a password is found by it alone: typed into the filter and searched for at once.
TEST_F(RoomLobbyJourney, APasswordTypedAndSearchedAtOnceFindsItsRoom) {
  host("Arden", kGateNormal, "4821");
  openLobby();
  player.doesNotSee("Arden");
  player.tap("Filter");
  player.sees("Search Filter");
  player.tap("4 digits");
  player.type("4821");
  player.tap("Search");
  player.waitFor([] { return !TeamLo::getInstance()->isBusy(); }, "the search by password");
  player.wait(1);
  player.sees("Arden");
}

TEST_F(RoomLobbyJourney, FilterReserveChooseADeckUnderTheCountdownAndEnter) {
  host("Arden", kGateNormal);
  RoomGuest& brisa = host("Brisa", kGateHard);
  openLobby();
  player.sees("Arden");
  player.sees("Brisa");
  player.screenshot("room_lobby_rooms");

  // The filter narrows the search to one boss of the group.
  player.tap("Filter");
  player.sees("Search Filter");
  player.tap(Target("m_mode_btn_list").nth(0));
  player.tap("Regular Bosses");
  player.tap("OK");
  player.tap(Target("m_mode_btn_list").nth(1));
  player.tap("Mirefen Gate");
  player.tap("OK");
  player.tap(Target("m_mode_btn_list").nth(2));
  player.tap("Hard");
  player.tap("OK");
  player.wait(0.5);
  player.screenshot("room_lobby_filter");
  player.tap("Search");
  player.waitFor([] { return !TeamLo::getInstance()->isBusy(); }, "the filtered search");
  player.wait(1);
  player.sees("Brisa");
  player.doesNotSee("Arden");

  // Picking the room holds its seat; the deck window counts down, and a deck enters the room.
  brisa.clearHeard();
  player.tap("Brisa");
  player.waitFor(&isDeckWindowOpen, "the deck window");
  EXPECT_TRUE(brisa.waitFor("RoomMemberReserve"));
  player.wait(0.6);
  player.screenshot("room_lobby_deck_countdown");
  player.sees("s left");
  player.tap("m_select_btn");
  waitForScene(SCENE_TEAMROOM);
  EXPECT_TRUE(brisa.waitFor("RoomMember"));
  RoomGuest::stepUntil([&] { return player.canSee("Brisa"); });
  player.sees("Brisa");
}

TEST_F(RoomLobbyJourney, TheReservationRunningOutEntersWithTheDeckChosenBefore) {
  host("Arden", kGateNormal);
  openLobby();
  player.tap("Arden");
  player.waitFor(&isDeckWindowOpen, "the deck window");
  player.wait(31);
  waitForScene(SCENE_TEAMROOM);
}

TEST_F(RoomLobbyJourney, AGoneRoomOffersAutomaticMatchingWhichFindsAnother) {
  RoomGuest& arden = host("Arden", kGateNormal);
  openLobby();
  closeRoom(arden, "Arden");
  player.tap("Arden");
  player.sees("Room Not Available");
  player.sees("Mirefen Gate");
  // Once the dialog has opened.
  player.wait(1);
  player.screenshot("room_lobby_gone");
  host("Corvin", kGateNormal);
  player.tap("OK");
  player.sees("Looking for a room with the same boss...");
  player.screenshot("room_lobby_matching");
  player.waitFor(&isDeckWindowOpen, "the deck window of the room found");
  player.doesNotSee("Looking for a room with the same boss...");
}

// A cancel waits for the search that is out; a room that it finds is still offered, in the deck
// window that can give it up.
TEST_F(RoomLobbyJourney, ARoomFoundWhileACancelWaitsIsStillOffered) {
  RoomGuest& arden = host("Arden", kGateNormal);
  openLobby();
  closeRoom(arden, "Arden");
  player.tap("Arden");
  player.sees("Room Not Available");
  host("Corvin", kGateNormal);
  // The search that finds Corvin's room is slow; the player cancels while it is out.
  server.inject("TeamBattleMultiRoomSearch", sandbox::Fault::delay(6));
  player.tap("OK");
  player.waitFor([] { return flow()->isSearching(); }, "the automatic search");
  // The request's wall stands over the window while the search is out: its button is pressed
  // as the press that came just before the wall would be.
  SceneObject::findComponent<ui::cmn::CmnWindow06>()->OnCenterButton();
  player.sees("Stopping the search...");
  player.screenshot("room_lobby_matching_cancelling");
  player.waitFor(&isDeckWindowOpen, "the deck window of the room found");
  EXPECT_FALSE(flow()->IsOpenAutoMatchingWindow());
  EXPECT_EQ(selectedRoom(), rooms.at("Corvin"));
}

// Where rooms are entered without a reservation, a room whose seat is taken offers matching.
TEST_F(RoomLobbyJourney, ATakenSeatOffersMatchingAndItGivesUpInItsTime) {
  gameMgr().cl_behavior_flag |= 1 << toInt(CL_BEHAVIOR::ROOM_RESERVE_OFF);
  host("Arden", kGateNormal);
  openLobby();
  takeSeat("Arden");
  player.tap("Arden");
  player.sees("Room Not Available");
  player.wait(1);
  player.screenshot("room_lobby_taken");
  player.tap("OK");
  player.wait(31);
  player.sees("No room was found in time.");
  player.screenshot("room_lobby_matching_time_up");
  player.tap("OK");
}

// A reservation refused for a taken seat is told in the server's words, and the lobby stays.
TEST_F(RoomLobbyJourney, ASeatTakenBeforeTheReservationIsToldAndTheLobbyStays) {
  host("Arden", kGateNormal);
  openLobby();
  takeSeat("Arden");
  player.tap("Arden");
  player.sees("Another player holds that commander's seat.");
  player.doesNotSee("Room Not Available");
  player.tapScreen();
  player.wait(1);
  EXPECT_FALSE(isDeckWindowOpen());
  EXPECT_TRUE(TeamLo::getInstance()->mp_is_open());
}

// A link that the room server closes under the enter request failed as a link, not as a taken seat:
// the player is told so, and is not offered another room.
TEST_F(RoomLobbyJourney, ALinkLostUnderTheEnterRequestIsToldAsALinkFailure) {
  host("Arden", kGateNormal);
  openLobby();
  player.tap("Arden");
  player.waitFor(&isDeckWindowOpen, "the deck window");
  server.injectRoom("RoomEnterRequest", sandbox::RoomFault::cut());
  player.tap("m_select_btn");
  player.sees("バトルサーバー接続失敗");
  player.doesNotSee("Room Not Available");
  player.screenshot("room_lobby_enter_link_lost");
  player.tapScreen();
  player.waitFor([] { return !flow()->isSearching(); }, "the flow to be free");
  EXPECT_FALSE(BattlesvMgr::getInstance());
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_TEAM_START_SEARCH));
}

// A refused search shows its error, and leaves the lobby free to be left.
TEST_F(RoomLobbyJourney, ARefusedSearchStillLetsThePlayerLeaveTheLobby) {
  openLobby();
  server.inject("TeamBattleMultiRoomSearch", sandbox::Fault::refusal(SV_ERR::GENERIC, "No list."));
  // The button, not the empty list's note that speaks of it.
  player.tap(SceneObject::findComponent<TeamLoUpdateBtn>());
  player.sees("No list.");
  player.tapScreen();
  player.wait(1);
  EXPECT_FALSE(TeamLo::getInstance()->isBusy());
  player.tap("Back");
  player.sees("Use deck");
}

// An automatic search that is refused counts as one that found nothing: the matching goes on and
// gives up in its time, instead of waiting for an answer that has come.
TEST_F(RoomLobbyJourney, ARefusedAutomaticSearchLetsTheMatchingGiveUpInItsTime) {
  RoomGuest& arden = host("Arden", kGateNormal);
  openLobby();
  closeRoom(arden, "Arden");
  player.tap("Arden");
  player.sees("Room Not Available");
  for (int i = 0; i < 20; ++i) {
    server.inject("TeamBattleMultiRoomSearch",
                  sandbox::Fault::refusal(SV_ERR::GENERIC, "No list."));
  }
  player.tap("OK");
  player.waitFor([] { return flow()->isSearching(); }, "the automatic search");
  player.waitFor([] { return !flow()->isSearching(); }, "its refusal");
  player.wait(31);
  player.sees("No room was found in time.");
}

// A room record whose seat and boss lists are shorter or longer than the row's: the seats past
// the list are free, those past the four are not shown, and a room without a boss shows none.
TEST_F(RoomLobbyJourney, ARowShowsWhatItsRoomsListsHoldAndNoMore) {
  host("Arden", kGateNormal);
  openLobby();
  const Ref<TeamLoListItem> row = SceneObject::findComponent<TeamLoListItem>();
  ASSERT_TRUE(row && row->room());
  using Seat = proto::TeamBattleRoomMemberInfo;
  struct Case {
    std::vector<Seat> seats;
    std::vector<std::string> difficulties;
    std::vector<std::string> shown;  // each seat's picture
    std::string_view difficulty;
  };
  const Case cases[] = {
      {{}, {}, {"TeamLo_Job01_00", "TeamLo_Job02_00", "TeamLo_Job03_00", "TeamLo_Job04_00"}, ""},
      {{{.userid = 7}},
       {"Hard"},
       {"TeamLo_Job01_01", "TeamLo_Job02_00", "TeamLo_Job03_00", "TeamLo_Job04_00"},
       "Hard"},
      {{{.userid = 0}, {.userid = 7}, {.userid = -1}},
       {"Normal", "Hard"},
       {"TeamLo_Job01_00", "TeamLo_Job02_01", "TeamLo_Job03_00", "TeamLo_Job04_00"},
       "Normal"},
      {std::vector<Seat>(6, Seat{.userid = 3}),
       {},
       {"TeamLo_Job01_01", "TeamLo_Job02_01", "TeamLo_Job03_01", "TeamLo_Job04_01"},
       ""},
  };
  proto::TeamBattleRoomInfo& room = TeamBtMgr::getInstance()->mp_multi_search_data->rooms.at(0);
  for (const Case& each : cases) {
    room.entry_users = each.seats;
    room.boss_group.bosses.clear();
    for (const std::string& difficulty : each.difficulties) {
      room.boss_group.bosses.push_back({.difficulty = difficulty});
    }
    ASSERT_TRUE(row->updateItem()) << each.seats.size();
    std::vector<std::string> shown;
    for (const Ref<Sprite>& sprite : row->object()->getComponentsInChildren<Sprite>(Search::All)) {
      if (sprite->spriteName().starts_with("TeamLo_Job")) shown.push_back(sprite->spriteName());
    }
    EXPECT_EQ(shown, each.shown) << each.seats.size();
    EXPECT_TRUE(player.canSee(room.boss_group.name)) << each.seats.size();
    if (each.difficulty.empty()) {
      EXPECT_FALSE(player.canSee("Normal") || player.canSee("Hard")) << each.seats.size();
    } else {
      EXPECT_TRUE(player.canSee(each.difficulty)) << each.seats.size();
    }
  }
  player.screenshot("room_lobby_short_lists");
}

}  // namespace
