#include "app/session/game_mgr.h"
#include "engine/io/stored_settings.h"
#include "engine/widgets/controls/text_input.h"
#include "raid/partner_select/team_sl_st_battle_setup.h"
#include "support/window_test.h"

namespace {

using RoomData = TeamSlStBattleSetup::RoomData;

TEST(MatchingSettings, AStoredPasswordKeepsItsDigitsOrIsDropped) {
  struct Case {
    std::string_view stored;
    std::string_view want;
  };
  const Case cases[] = {
      {"12-34", "1234"}, {"123456789", ""}, {"12345678", "12345678"}, {"-", ""}, {"", ""},
  };
  for (const Case& c : cases) {
    StoredSettings::removeAll();
    StoredSettings::setInt(TeamSlStBattleSetup::IS_PASSWORD, 1);
    StoredSettings::setString(TeamSlStBattleSetup::PASSWORD, c.stored);
    const RoomPasswordData data = RoomData::Load();
    EXPECT_EQ(data.password, c.want) << c.stored;
    // The switch stays as it was stored, with or without a password.
    EXPECT_EQ(data.is_password, 1) << c.stored;
  }
}

class MatchingSettingsWindow : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    StoredSettings::removeAll();
    gameMgr().pvp_last_room_data = nullptr;
  }

  void openWindow() {
    if (!window) window = create<TeamSlStBattleSetup>("TeamSlSt_BattleSetup");
    window->Open();
    player.wait(1);
  }

  Ref<TextInput> field() const {
    return SceneObject::find("m_password_input")->getComponent<TextInput>();
  }
  static std::string checkSprite() {
    return SceneObject::find("m_password_checker_sprite")->getComponent<Sprite>()->spriteName();
  }

  Ref<TeamSlStBattleSetup> window;
};

TEST_F(MatchingSettingsWindow, AFirstOpeningIsAnOpenRoomAndTheSwitchStartsTyping) {
  openWindow();
  EXPECT_EQ(window->room_data().is_password, 0);
  EXPECT_EQ(checkSprite(), "Cmn_Check_00");
  EXPECT_TRUE(field()->text().empty());
  EXPECT_FALSE(field()->selected());
  player.tap("m_password_checker_sprite");
  EXPECT_EQ(checkSprite(), "Cmn_Check_01");
  EXPECT_TRUE(field()->selected());
}

// What was typed and switched without matching is dropped: the next opening shows the setting
// that was last saved, and a password shorter than the field starts typing when switched on.
TEST_F(MatchingSettingsWindow, ClosingDropsTheEditsAndTheNextOpeningShowsTheSavedOne) {
  StoredSettings::setInt(TeamSlStBattleSetup::IS_PASSWORD, 1);
  StoredSettings::setString(TeamSlStBattleSetup::PASSWORD, "4321");
  openWindow();
  EXPECT_EQ(checkSprite(), "Cmn_Check_01");
  EXPECT_EQ(field()->text(), "4321");
  EXPECT_FALSE(field()->selected());
  player.tap("m_password_checker_sprite");
  EXPECT_EQ(window->room_data().is_password, 0);
  player.tap("m_password_checker_sprite");
  EXPECT_TRUE(field()->selected());
  player.type("\b\b\b\b99\n");
  EXPECT_EQ(window->room_data().password, "99");
  player.tap("m_password_checker_sprite");
  player.tap("Cancel");
  player.wait(1);
  EXPECT_EQ(gameMgr().pvp_last_room_data->password, "4321");
  EXPECT_EQ(StoredSettings::getString(TeamSlStBattleSetup::PASSWORD), "4321");
  openWindow();
  EXPECT_EQ(checkSprite(), "Cmn_Check_01");
  EXPECT_EQ(field()->text(), "4321");
  EXPECT_EQ(window->room_data().is_password, 1);
}

// An empty password is answered with its rule, and typing starts again once that is read; the
// password that the window holds stays.
TEST_F(MatchingSettingsWindow, AnEmptySubmitShowsTheRuleAndTypingStartsAgain) {
  StoredSettings::setInt(TeamSlStBattleSetup::IS_PASSWORD, 0);
  StoredSettings::setString(TeamSlStBattleSetup::PASSWORD, "1234");
  openWindow();
  player.tap("m_password_checker_sprite");
  player.type("\b\b\b\b\n");
  player.sees("A room password is 1 to 8 digits.");
  EXPECT_EQ(window->room_data().password, "1234");
  player.tapScreen();
  player.waitFor([&] { return field()->selected(); }, "typing again");
}

// Matching with the switch on and an empty field is refused with the rule: nothing is saved, the
// window stays, and nothing is searched.
TEST_F(MatchingSettingsWindow, MatchingWithTheSwitchOnAndNoPasswordIsRefused) {
  openWindow();
  player.tap("m_password_checker_sprite");
  player.type("\n");
  player.tapScreen();
  player.wait(1);
  player.tap("Find an opponent");
  player.sees("A room password is 1 to 8 digits.");
  EXPECT_EQ(gameMgr().pvp_last_room_data->is_password, 0);
  EXPECT_FALSE(StoredSettings::has(TeamSlStBattleSetup::IS_PASSWORD));
  EXPECT_TRUE(window->isOpen());
  player.tapScreen();
  player.type("5678\n");
  player.tap("Find an opponent");
  player.wait(1);
  EXPECT_FALSE(window->isOpen());
  EXPECT_EQ(gameMgr().pvp_last_room_data->password, "5678");
  EXPECT_EQ(gameMgr().pvp_last_room_data->is_password, 1);
  EXPECT_EQ(StoredSettings::getString(TeamSlStBattleSetup::PASSWORD), "5678");
}

// A password cleared from the field and matched without is gone: the next opening shows none.
TEST_F(MatchingSettingsWindow, AClearedPasswordIsNotOfferedAgain) {
  StoredSettings::setInt(TeamSlStBattleSetup::IS_PASSWORD, 1);
  StoredSettings::setString(TeamSlStBattleSetup::PASSWORD, "4321");
  openWindow();
  player.tap("m_password_checker_sprite");
  player.tap("m_password_checker_sprite");
  player.type("\b\b\b\b");
  player.tap("m_password_checker_sprite");
  EXPECT_EQ(window->room_data().is_password, 0);
  player.tap("Find an opponent");
  player.wait(1);
  EXPECT_FALSE(window->isOpen());
  EXPECT_EQ(gameMgr().pvp_last_room_data->password, "");
  EXPECT_EQ(StoredSettings::getString(TeamSlStBattleSetup::PASSWORD), "");
  openWindow();
  EXPECT_TRUE(field()->text().empty());
  EXPECT_EQ(checkSprite(), "Cmn_Check_00");
}

}  // namespace
