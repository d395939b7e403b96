/*
 * Checks the room setup window from its stored settings to the values it hands to TeamBtMgr. The
 * loader is tested alone first; the fixture then opens the window on empty settings, and each test
 * edits it by taps and typing. Edits gather in the window's room_data, and opening the room passes
 * them on to TeamBtMgr and to the remembered last_room_data, from which a later opening starts.
 */
#include "app/session/game_mgr.h"
#include "engine/io/stored_settings.h"
#include "raid/flow/team_sl_st_rm_setup.h"
#include "raid/manager/team_bt_mgr.h"
#include "support/window_test.h"

namespace {

using RoomData = TeamSlStRmSetup::RoomData;

TEST(RoomSettings, StoredValuesOutOfRangeAreReplacedOnLoad) {
  struct Case {
    int32_t fame;
    std::string_view password;
    std::string_view comment;
    int32_t want_fame;
    std::string_view want_password;
    bool want_comment;
  };
  const std::string long_comment(41, 'x');
  // A stored fame outside 1 to 100 falls back to 1 instead of being clamped, so 150 loads as 1.
  // Passwords lose their other characters before the length check: "12a34" becomes 1234 and is
  // kept, "1a23" becomes 123 and is dropped. A comment of 41 characters is dropped whole, not
  // shortened.
  const Case cases[] = {
      {50, "1234", "Slow and steady", 50, "1234", true},
      {150, "12a34", "", 1, "1234", true},
      {0, "1a23", "", 1, "", true},
      {100, "12345", long_comment, 100, "", false},
  };
  for (const Case& c : cases) {
    StoredSettings::removeAll();
    StoredSettings::setInt("RoomData_fame", c.fame);
    // Rank 20 and hp -5 are out of range in every case and load as the lowest terms, F and 1.
    StoredSettings::setInt("RoomData_deck_rank", 20);
    StoredSettings::setInt("RoomData_hp", -5);
    StoredSettings::setString("RoomData_password", c.password);
    StoredSettings::setString("RoomData_comment", c.comment);
    const TeamRoomData data = RoomData::Load();
    EXPECT_EQ(data.fame, c.want_fame) << c.fame;
    EXPECT_EQ(data.password, c.want_password) << c.password;
    // An empty stored comment loads empty as well, so want_comment is false only where a text must
    // be dropped.
    EXPECT_EQ(data.comment.empty(), !c.want_comment || c.comment.empty());
    EXPECT_EQ(data.deck_rank, DECK_RANK::F);
    EXPECT_EQ(data.hp, 1);
  }
}

class RoomSetupWindow : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Must come before Open, which fills the window from what is remembered. The tests count on
    // the least terms, down to the single "1" that one backspace removes from the hp and fame
    // fields.
    StoredSettings::removeAll();
    gameMgr().last_room_data = nullptr;
    TeamBtMgr::Instance()->Initialize(TeamBtMgr::PLAY_MODE::ROOM_CREATE);
    m_window = create<TeamSlStRmSetup>("TeamSlSt_RoomSetup");
    m_window->Open();
    player.wait(1);
  }
  void typeInto(const char* field, std::string_view text) {
    player.tap(field);
    player.type(text);
  }

  Ref<TeamSlStRmSetup> m_window;
};

TEST_F(RoomSetupWindow, AFreshInstallOpensOnAnOpenRoomOfTheLeastTerms) {
  const TeamRoomData& data = m_window->room_data();
  EXPECT_EQ(data.type, TEAMBATTLE_ROOM_TYPE::NORMAL);
  EXPECT_EQ(data.is_password, 0);
  EXPECT_EQ(data.hp, 1);
  EXPECT_EQ(data.fame, 1);
  EXPECT_EQ(data.deck_rank, DECK_RANK::F);
  EXPECT_EQ(SceneObject::find("m_deck_rank_limit_sprite")->getComponent<Sprite>()->spriteName(),
            "Deck_Rank_00");
  player.screenshot("room_setup_window");
}

// Only a password of four digits is kept: one typed but never submitted, too short, goes nowhere.
TEST_F(RoomSetupWindow, MatchingWithTheSwitchOnWaitsForFourDigits) {
  player.tap("m_password_checker_sprite");
  player.type("12");
  player.tap("Open the Room");
  player.sees("The password must be 4 digits.");
  EXPECT_TRUE(TeamBtMgr::Instance()->mp_password.empty());
  // The refused attempt is not remembered: the switch is on in the window but still off here.
  EXPECT_FALSE(gameMgr().last_room_data->is_password);
  player.tapScreen();
  // The field still holds 12 once the message is dismissed, so these digits complete 1234 and the
  // line break submits it.
  player.type("34\n");
  EXPECT_EQ(m_window->room_data().password, "1234");
  // The backspace removes the starting 1. A typed 150 is clamped to 100, unlike a stored one.
  typeInto("m_fame_limit_input", "\b150\n");
  EXPECT_EQ(m_window->room_data().fame, 100);
  player.tap("Friends only");
  player.tap("Open the Room");
  const TeamBtMgr& teams = *TeamBtMgr::Instance();
  EXPECT_EQ(teams.mp_password, "1234");
  EXPECT_EQ(teams.mp_room_type, TEAMBATTLE_ROOM_TYPE::FRIEND);
  EXPECT_EQ(teams.mp_room_fame, 100);
  EXPECT_EQ(StoredSettings::getString("RoomData_password"), "1234");
}

TEST_F(RoomSetupWindow, WithTheSwitchOffTheRoomHasNoPasswordButTheTypedOneIsRemembered) {
  player.tap("m_password_checker_sprite");
  player.type("4321\n");
  player.tap("m_password_checker_sprite");
  player.tap("Open the Room");
  EXPECT_TRUE(TeamBtMgr::Instance()->mp_password.empty());
  // The password and its switch are remembered separately, so turning the switch off empties only
  // what TeamBtMgr receives.
  EXPECT_EQ(gameMgr().last_room_data->password, "4321");
  EXPECT_EQ(gameMgr().last_room_data->is_password, 0);
}

// Tapping the button leaves a field without submitting it: what it holds still counts.
TEST_F(RoomSetupWindow, MatchingTakesWhatTheFieldsHoldThoughNeverSubmitted) {
  typeInto("m_comment_input", "Slow and steady\n");
  player.tap("Open the Room");
  EXPECT_EQ(gameMgr().last_room_data->comment, "Slow and steady");

  m_window->Open();
  player.wait(1);
  EXPECT_EQ(m_window->room_data().comment, "Slow and steady");
  // One backspace for each of the comment's 15 characters. None of these three entries ends in a
  // line break, so opening the room has to read the fields itself, and it still clamps 150 to 100.
  typeInto("m_comment_input", std::string(15, '\b'));
  typeInto("m_hp_limit_input", "\b2500");
  typeInto("m_fame_limit_input", "\b150");
  player.tap("Open the Room");
  const TeamBtMgr& teams = *TeamBtMgr::Instance();
  EXPECT_EQ(teams.mp_room_comment, "");
  EXPECT_EQ(teams.mp_room_hp, 2500);
  EXPECT_EQ(teams.mp_room_fame, 100);
  EXPECT_EQ(gameMgr().last_room_data->comment, "");
}

TEST_F(RoomSetupWindow, ClosingDiscardsTheEditsAndThePickerKeepsThem) {
  player.tap("m_deck_rank_limit_sprite");
  player.waitFor([] { return SceneObject::find("itemLabel") != nullptr; }, "the picker");
  const Ref<ui::cmn::CmnTextPickerWindow> picker =
      SceneObject::find("itemLabel")->getComponentInParents<ui::cmn::CmnTextPickerWindow>();
  // Calls the picker's handler directly with the choice. Here 9 is both B_PLUS and the number in
  // the sprite's name, as F goes with Deck_Rank_00.
  picker->OnDecisionButtonFunc(9);
  picker->Close();
  player.wait(1);
  EXPECT_EQ(m_window->room_data().deck_rank, DECK_RANK::B_PLUS);
  EXPECT_EQ(SceneObject::find("m_deck_rank_limit_sprite")->getComponent<Sprite>()->spriteName(),
            "Deck_Rank_09");
  player.tap("Cancel");
  EXPECT_EQ(TeamBtMgr::Instance()->mp_room_deck_rank_limit, DECK_RANK::F);
  // Opening the same window again shows that Cancel dropped the picked rank and did not merely
  // hide it.
  m_window->Open();
  player.wait(1);
  EXPECT_EQ(m_window->room_data().deck_rank, DECK_RANK::F);
}

}  // namespace
