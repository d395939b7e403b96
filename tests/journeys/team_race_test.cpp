#include "sandbox/server/handlers/team_race.h"
#include "battle/staging/battle_model_manage.h"
#include "engine/core/time.h"
#include "engine/widgets/controls/button.h"
#include "home/chat/chat_stamp_mgr.h"
#include "raid/race/race_sl.h"
#include "raid/race/team_race_entry.h"
#include "raid/race/team_race_matching.h"
#include "raid/race/team_race_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "sandbox/server/call.h"
#include "support/app_test.h"
#include "support/room_guest.h"

namespace {

// A racer's way from the Battle menu into the team race: the race, the deck, the password, the
// matching room filling with a computer team, and the countdown to the race's battles.
class TeamRaceJourney : public AppTest {
 protected:
  explicit TeamRaceJourney(const SandboxHost::Options& sandbox = {}) : AppTest(sandbox) {
    createUser();
    launchInto(SCENE_HOME);
  }

  // From home to the race's entry scene, as soon as it is there.
  void goToTheRace() {
    player.tap("Menu_Battle");
    player.wait(0.4);
    player.tap("Menu_Contests");
    player.wait(0.4);
    player.tap("Menu_Relay");
    waitForScene(SCENE_TEAMRACE_ENTRY);
  }

  void openRaceEntry() {
    goToTheRace();
    player.wait(1);
  }

  void chooseDeckWithPassword(std::string_view password) {
    player.tap("Enter");
    player.wait(1);
    player.screenshot("team_race_deck_select");
    player.tap("ok_btn");
    player.sees("Room Password");
    player.tap("m_password_checker_sprite");
    player.type(fmt::format("{}\n", password));
    player.wait(0.5);
    player.screenshot("team_race_password_window");
  }

  static Ref<TeamRaceMatching> matching() { return TeamRaceMatching::getInstance(); }

  void enterTheMatchingRoom() {
    openRaceEntry();
    chooseDeckWithPassword("1357");
    player.tap("Find a Race");
    waitForScene(SCENE_TEAMRACE_MATCHING);
    ASSERT_TRUE(RoomGuest::stepUntil(
        [] { return matching() && matching()->state() == TeamRaceMatching::STATE::Enter; }));
  }

  // The count shown at each time after a countdown of `milliseconds` starts. The room's own
  // countdown is under way, so that its notice does not come after this one.
  void countsDown(int32_t milliseconds, std::initializer_list<std::pair<double, int32_t>> shown) {
    ASSERT_NO_FATAL_FAILURE(enterTheMatchingRoom());
    ASSERT_TRUE(RoomGuest::stepUntil([] { return matching()->countdown().has_value(); }));
    matching()->OnRoomCountdownStart(milliseconds);
    double now = 0;
    for (const auto& [at, count] : shown) {
      player.wait(at - now);
      now = at;
      ASSERT_TRUE(matching()->countdown().has_value()) << at;
      EXPECT_EQ(*matching()->countdown(), count) << at;
    }
  }
};

// The room's own countdown lasts long enough that the race cannot start in the middle of a count,
// however late its notice comes on a busy machine.
class TeamRaceCountdown : public TeamRaceJourney {
 protected:
  TeamRaceCountdown() : TeamRaceJourney({.race_countdown_milliseconds = 60'000}) {}
};

// A countdown shows whole seconds left before the next tick: 10000 ms starts at 9, 10500 ms at 10
// and ticks after half a second.
TEST_F(TeamRaceCountdown, ACountdownOfWholeSecondsShowsOneLessAtOnce) {
  countsDown(10000, {{0, 9}, {0.25, 9}, {1.25, 8}, {2.25, 7}});
}

TEST_F(TeamRaceCountdown, ACountdownWithAHalfSecondTicksAfterIt) {
  countsDown(10500, {{0, 10}, {0.25, 10}, {0.75, 9}, {1.75, 8}});
}

// A countdown of a second or less has no whole second to show before its one tick.
TEST_F(TeamRaceCountdown, ACountdownOfASecondShowsNothingUntilItsTick) {
  ASSERT_NO_FATAL_FAILURE(enterTheMatchingRoom());
  ASSERT_TRUE(RoomGuest::stepUntil([] { return matching()->countdown().has_value(); }));
  matching()->OnRoomCountdownCancel();
  player.wait(0.5);
  matching()->OnRoomCountdownStart(1000);
  player.wait(0.5);
  player.doesNotSee("The race starts in");
  player.wait(0.6);
  player.sees("The race starts in 0");
  EXPECT_FALSE(matching()->countdown().has_value());
}

// A racer who arrives in the room stands hidden under the arriving effect for a moment after its
// model has been placed, however long the placing took.
TEST_F(TeamRaceCountdown, AnArrivingRacerStandsAMomentAfterItsEffect) {
  ASSERT_NO_FATAL_FAILURE(enterTheMatchingRoom());
  const room::Member own = BattlesvMgr::getInstance()->mp_member_type_player;
  const room::Member seat = own == room::Member::USER4 ? room::Member::USER3 : room::Member::USER4;
  room::RoomMemberInfo arriving{
      .member_type = seat, .userid = 77, .dravel_type = toInt(DRAVEL_TYPE::THIEF)};
  arriving.name = "Arden";
  arriving.roomid = TeamRaceMgr::getInstance()->my_roomid();
  const auto model = [seat] {
    const auto models = battle::BattleModelManage::instance();
    const auto* info = models ? models->GetModelInfo(seat) : nullptr;
    return info ? info->transform() : nullptr;
  };
  matching()->OnMembersEntry(arriving);
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return model() && !model()->activeSelf(); }));
  player.wait(0.25);
  EXPECT_FALSE(model()->activeSelf());
  player.wait(0.4);
  EXPECT_TRUE(model()->activeSelf());
}

// The race's battles begin when the countdown finishes, also while the room is still being set;
// a finish that comes while the player leaves is no longer heard.
TEST_F(TeamRaceJourney, ACountdownsFinishBeforeTheRoomIsSetStartsTheBattle) {
  openRaceEntry();
  chooseDeckWithPassword("1357");
  player.tap("Find a Race");
  ASSERT_TRUE(RoomGuest::stepUntil([] { return matching() != nullptr; }));
  ASSERT_EQ(matching()->state(), TeamRaceMatching::STATE::None);
  matching()->OnRoomCountdownFinish();
  EXPECT_EQ(matching()->state(), TeamRaceMatching::STATE::Battle);
  waitForScene(SCENE_BATTLE);
}

TEST_F(TeamRaceJourney, ACountdownsFinishOnTheWayOutIsNotHeard) {
  ASSERT_NO_FATAL_FAILURE(enterTheMatchingRoom());
  player.tap("Leave");
  player.tap("OK");
  ASSERT_EQ(matching()->state(), TeamRaceMatching::STATE::Exit);
  matching()->OnRoomCountdownFinish();
  EXPECT_EQ(matching()->state(), TeamRaceMatching::STATE::Exit);
  waitForScene(SCENE_TEAMRACE_ENTRY);
}

TEST_F(TeamRaceJourney, APasswordedRacerMeetsAComputerTeamAndTheCountdownRunsOut) {
  openRaceEntry();
  player.sees("Emberway Relay");
  player.sees("Every racer");
  player.screenshot("team_race_entry");
  // The matching room's chat offers the player's own stamps.
  ASSERT_TRUE(ChatStampMgr::getInstance());
  EXPECT_FALSE(ChatStampMgr::getInstance()->CloneMyFavoriteArray().empty());
  chooseDeckWithPassword("2468");
  player.tap("Find a Race");
  waitForScene(SCENE_TEAMRACE_MATCHING);
  ASSERT_TRUE(RoomGuest::stepUntil(
      [] { return matching() && matching()->state() == TeamRaceMatching::STATE::Enter; }));
  player.sees("2468");
  player.sees("Tester");
  EXPECT_EQ(TeamRaceMgr::getInstance()->mp_password, "2468");

  // Nobody else comes: the guild's racers take the other room.
  ASSERT_TRUE(
      RoomGuest::stepUntil([] { return matching() && matching()->countdown().has_value(); }));
  player.sees("Guild Racer");
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  EXPECT_EQ(rooms->mp_team_num(), 3);
  EXPECT_EQ(rooms->getOrderOfRaceIndex(0), 0);
  // The player's seat shows the deck that it races with: its leader's level and fame.
  const BattlesvMgr::MemberInfo& own = rooms->GetRaceRoomMemberInfoPlayer();
  ASSERT_TRUE(own);
  EXPECT_GT(own->leader_lv, 0);
  EXPECT_GT(own->leader_fame, 0);
  EXPECT_NE(own->leader_cardid, -1);
  player.screenshot("team_race_matching");

  // The countdown shows whole seconds on the server's clock, down to the race's battles.
  const int32_t first = *matching()->countdown();
  EXPECT_GE(first, 3);
  EXPECT_LE(first, 4);
  player.doesNotSee("Leave this room?");
  // Each second shown, one less than the last, until the start data comes: the room is read only
  // while it stands, and the world steps faster than the room server's thread answers, so the end
  // may come at any second.
  // The client counts on the world's clock and the room server on the wall's: when frames come
  // slowly, the start may come before a whole second has passed in the world.
  const auto counting = [] { return matching() ? matching()->countdown() : std::nullopt; };
  std::vector<int32_t> shown{first};
  const double counting_since = Time::realNow();
  ASSERT_TRUE(RoomGuest::stepUntil([&] {
    if (const auto now = counting(); now && *now != shown.back()) shown.push_back(*now);
    return rooms->mp_multi_start_data.battle_num == 3;
  }));
  if (Time::realNow() - counting_since >= 1.0) {
    EXPECT_GE(shown.size(), 2U) << "the countdown never counted down";
  }
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], shown[i - 1] - 1) << i;
  EXPECT_EQ(rooms->mp_multi_start_data.gimmickid, 1);
  EXPECT_EQ(rooms->getTeamRacePt(), 150);
  if (const Ref<TeamRaceMatching> room = matching()) {
    EXPECT_EQ(room->state(), TeamRaceMatching::STATE::Battle);
  }
  waitForScene(SCENE_BATTLE);
}

// A password switched on must be four digits before the race is asked for.
TEST_F(TeamRaceJourney, AShortPasswordIsRefusedBeforeTheEntryIsSent) {
  openRaceEntry();
  chooseDeckWithPassword("24");
  player.sees("The password must be 4 digits.");
  player.tapScreen();
  player.wait(0.5);
  player.tap("Find a Race");
  player.sees("The password must be 4 digits.");
  EXPECT_EQ(TeamRaceMgr::getInstance()->mp_password, "");
  EXPECT_FALSE(BattlesvMgr::getInstance());
}

// While no race is held the entry says so, and the way on stays shut.
TEST_F(TeamRaceJourney, WhileNoRaceIsHeldTheEntrySaysSoAndCannotBeEntered) {
  server.edit(
      [](sandbox::Call& call) { call.state<sandbox::RaceStanding>().is_season_closed = true; });
  openRaceEntry();
  player.sees("No race is being held right now.");
  player.screenshot("team_race_closed");
  const Ref<Button> enter = SceneObject::find("m_decide_btn")->getComponentInChildren<Button>();
  ASSERT_TRUE(enter);
  EXPECT_FALSE(enter->isEnabled());
  EXPECT_EQ(TeamRaceEntry::getInstance()->page(), TeamRaceEntry::PAGE::BossConfirm);
  player.tap("Home");
  waitForScene(SCENE_HOME);
  EXPECT_FALSE(TeamRaceMgr::getInstance());
}

// An entry refused because the server is closing is told, and the player goes home.
TEST_F(TeamRaceJourney, AnEntryRefusedForMaintenanceGoesHome) {
  server.inject("TeamRaceEntry",
                sandbox::Fault::refusal(SV_ERR::MAINTENANCE_READY, "The server is closing."));
  openRaceEntry();
  chooseDeckWithPassword("1357");
  player.tap("Find a Race");
  player.sees("The server is closing.");
  player.tapScreen();
  waitForScene(SCENE_HOME);
  EXPECT_FALSE(BattlesvMgr::getInstance());
}

// A deck that holds one support twice is refused with the server's words, and the player stays on
// the deck to mend it.
TEST_F(TeamRaceJourney, AnEntryRefusedForItsDeckSaysWhyAndStays) {
  server.inject("TeamRaceEntry", sandbox::Fault::refusal(SV_ERR::MYDECK_SUPPORT_CARDID_DUPLICATE,
                                                         "A deck cannot hold the same one twice."));
  openRaceEntry();
  chooseDeckWithPassword("1357");
  player.tap("Find a Race");
  player.sees("A deck cannot hold the same one twice.");
  player.tapScreen();
  player.wait(0.5);
  EXPECT_EQ(sceneMgr().now_scene_id(), SCENE_TEAMRACE_ENTRY);
  EXPECT_EQ(TeamRaceEntry::getInstance()->page(), TeamRaceEntry::PAGE::DeckSl);
  EXPECT_FALSE(BattlesvMgr::getInstance());
}

// A refused race is told, and the player goes home: the entry does not stay an empty screen.
TEST_F(TeamRaceJourney, ARefusedRaceIsToldAndThePlayerGoesHome) {
  server.inject("TeamRaceShow",
                sandbox::Fault::refusal(SV_ERR::GENERIC, "The race cannot be shown now."));
  goToTheRace();
  player.sees("The race cannot be shown now.");
  player.screenshot("team_race_refused");
  player.tapScreen();
  waitForScene(SCENE_HOME);
  EXPECT_FALSE(TeamRaceMgr::getInstance());
}

// Once the race is shown, a refused new look at its schedule is told and the race stays on screen.
TEST_F(TeamRaceJourney, ARefusedScheduleLookKeepsTheRaceShown) {
  openRaceEntry();
  server.inject("TeamRaceShow",
                sandbox::Fault::refusal(SV_ERR::GENERIC, "The race cannot be shown now."));
  TeamRaceEntry::getInstance()->startScheduleUpdateRoutine();
  player.sees("The race cannot be shown now.");
  player.tapScreen();
  player.wait(1);
  ASSERT_EQ(sceneMgr().now_scene_id(), SCENE_TEAMRACE_ENTRY);
  EXPECT_EQ(TeamRaceEntry::getInstance()->page(), TeamRaceEntry::PAGE::BossConfirm);
  EXPECT_TRUE(TeamRaceMgr::getInstance());
  player.tap("Enter");
  player.wait(1);
  EXPECT_EQ(TeamRaceEntry::getInstance()->page(), TeamRaceEntry::PAGE::DeckSl);
}

// The race's page closes what it last opened, whatever the race has become since: here the
// closed notice of a race that has an id but no session.
TEST_F(TeamRaceJourney, TheRacePageClosesWhatItOpened) {
  openRaceEntry();
  const auto part = [](std::string_view id) {
    return SceneObject::find(id)->getComponent<UI_InOutObject>();
  };
  ASSERT_TRUE(part("m_race_info_obj")->is_open);
  const Ref<RaceSl> page = RaceSl::getInstance();
  TeamRaceMgr::getInstance()->mp_is_race_session = false;
  page->open();
  EXPECT_FALSE(part("m_race_info_obj")->is_open) << "the race gave way to the notice";
  EXPECT_TRUE(part("m_close_info_obj")->is_open);
  page->close();
  EXPECT_FALSE(part("m_close_info_obj")->is_open);
  EXPECT_FALSE(part("m_race_info_obj")->is_open);
}

// Leaving the matching room asks first, and goes back to the race's entry.
TEST_F(TeamRaceJourney, LeavingTheMatchingRoomAsksAndReturnsToTheEntry) {
  ASSERT_NO_FATAL_FAILURE(enterTheMatchingRoom());
  player.tap("Leave");
  player.sees("Leave this room?");
  player.screenshot("team_race_leave");
  player.tap("OK");
  waitForScene(SCENE_TEAMRACE_ENTRY);
  EXPECT_FALSE(BattlesvMgr::getInstance());
}

}  // namespace
