/*
 * Checks the two password windows that share one stored password and one stored switch, first
 * through their loaders alone and then by driving the windows on screen. The fixture empties what
 * earlier tests stored, opens a window and reads its input field. Both window tests run the race
 * first and the arena second, so what the race leaves in storage is what the arena starts from.
 */
#include "app/session/game_mgr.h"
#include "engine/io/stored_settings.h"
#include "raid/partner_select/team_sl_st_battle_setup.h"
#include "raid/race/team_race_entry.h"
#include "support/window_test.h"

namespace {

// One password is kept on the device for the arena and the race; each reads it by its own rule.
TEST(RoomPasswordSettings, EachWindowTakesOnlyTheStoredPasswordsOfItsRule) {
  struct Case {
    std::string_view stored;
    std::string_view arena;
    std::string_view race;
  };
  // Characters that are not digits are dropped before the length is checked: "24-68" becomes 2468
  // and suits both, while "24a6" becomes 246, enough for the arena but too short for the race.
  // Nine digits are refused whole, not cut to eight.
  const Case cases[] = {
      {"2468", "2468", "2468"}, {"24-68", "2468", "2468"}, {"246813", "246813", ""},
      {"246813579", "", ""},    {"24a6", "246", ""},       {"", "", ""},
  };
  for (const Case& c : cases) {
    StoredSettings::removeAll();
    StoredSettings::setInt(RoomPasswordWindow::IS_PASSWORD, 1);
    StoredSettings::setString(RoomPasswordWindow::PASSWORD, c.stored);
    EXPECT_EQ(TeamSlStBattleSetup::RoomData::Load().password, c.arena) << c.stored;
    EXPECT_EQ(TeamRaceBattleSetup::RoomData::Load().password, c.race) << c.stored;
    EXPECT_EQ(TeamRaceBattleSetup::RoomData::Load().is_password, 1) << c.stored;
  }
}

class RoomPasswordWindows : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Stored settings and remembered room data outlive a window, so both are cleared before one
    // opens.
    StoredSettings::removeAll();
    gameMgr().pvp_last_room_data = nullptr;
    gameMgr().teamrace_last_room_data = nullptr;
  }

  template <class Window>
  Ref<Window> open(std::string_view name) {
    const Ref<Window> window = create<Window>(std::string(name));
    window->Open();
    player.wait(1);
    return window;
  }

  // Looks the field up by an object name that both windows use, so a test destroys the first
  // window before it opens the second.
  static std::string typed() {
    return SceneObject::find("m_password_input")->getComponent<InputLabel>()->input_string();
  }
};

// An arena password longer than the race's four digits is not the race's: the race shows none and,
// racing without one, leaves it stored for the arena.
TEST_F(RoomPasswordWindows, TheRaceKeepsAnArenaPasswordItCannotUse) {
  StoredSettings::setInt(RoomPasswordWindow::IS_PASSWORD, 1);
  StoredSettings::setString(RoomPasswordWindow::PASSWORD, "246813");
  const auto race = open<TeamRaceBattleSetup>("Race_Password");
  EXPECT_EQ(race->room_data().password, "");
  EXPECT_EQ(race->room_data().is_password, 1);
  EXPECT_EQ(typed(), "");
  player.tap("m_password_checker_sprite");
  player.tap("Find a Race");
  EXPECT_FALSE(race->isOpen());
  ASSERT_TRUE(gameMgr().teamrace_last_room_data);
  EXPECT_EQ(gameMgr().teamrace_last_room_data->is_password, 0);
  EXPECT_EQ(gameMgr().teamrace_last_room_data->password, "");
  EXPECT_EQ(StoredSettings::getString(RoomPasswordWindow::PASSWORD), "246813");
  destroy(race->object());

  const auto arena = open<TeamSlStBattleSetup>("TeamSlSt_BattleSetup");
  EXPECT_EQ(arena->room_data().password, "246813");
  // The test stored 1 here; the race, run with its switch off, left 0 under the key that the arena
  // reads too.
  EXPECT_EQ(arena->room_data().is_password, 0);
  EXPECT_EQ(typed(), "246813");
}

// Each window checks its own length: the race wants four digits, the arena one to eight.
TEST_F(RoomPasswordWindows, EachWindowRefusesThePasswordsOutsideItsRule) {
  const auto race = open<TeamRaceBattleSetup>("Race_Password");
  player.tap("m_password_checker_sprite");
  // Turning the switch on has already put the cursor in the field, so no tap on it comes first.
  player.type("246813\n");
  EXPECT_EQ(typed(), "2468") << "the field holds the race's four digits at most";
  player.tap("Find a Race");
  EXPECT_EQ(StoredSettings::getString(RoomPasswordWindow::PASSWORD), "2468");
  destroy(race->object());

  const auto arena = open<TeamSlStBattleSetup>("TeamSlSt_BattleSetup");
  EXPECT_EQ(typed(), "2468");
  EXPECT_EQ(arena->room_data().is_password, 1);
  player.tap("m_password_input");
  // Four backspaces remove the 2468 left by the race, then eight digits fill the arena's longest
  // length.
  player.type("\b\b\b\b24681357\n");
  player.tap("Find an opponent");
  EXPECT_EQ(gameMgr().pvp_last_room_data->password, "24681357");
  EXPECT_EQ(StoredSettings::getString(RoomPasswordWindow::PASSWORD), "24681357");
}

}  // namespace
