/*
 * Drives the options window as a player would, against a sandbox server, and checks what it sends,
 * what it shows and what the sound and account state become. The fixture creates the user and
 * edits the account before it launches into the home scene, so the game starts from that state. A
 * test then opens the window on a tab and works its controls. Settings kept by the server are sent
 * when the window closes, so the request checks come after a close or the back key. A restart
 * shows what has lasted.
 */
#include "app/sound/sound_mgr.h"
#include "engine/core/text.h"
#include "engine/io/stored_settings.h"
#include "platform/options/option_window.h"
#include "platform/web/web_mgr.h"
#include "support/app_test.h"

namespace {

using testing::AllOf, testing::AnyOf, testing::Contains, testing::ContainsRegex,
    testing::ElementsAre, testing::EndsWith, testing::HasSubstr, testing::IsEmpty, testing::Not;
using Category = Sound::SOUND_CATEGORY;

class Options : public AppTest {
 protected:
  Options() {
    createUser();
    // Bits 0 and 1 give the player two navigators, so there is a second to choose. With -1 every
    // push bit is set, so tapping Second in the notice group is a real change.
    server.edit([](sandbox::Call& call) {
      call.state<sandbox::Account>().navi_unlock_flag = 0b11;
      call.state<sandbox::Account>().push_option.enable_flag = -1;
    });
    launchInto(SCENE_HOME);
  }

  void open(const std::string& tab = "General") {
    player.tap("Options");
    player.tap(tab);
  }

  // The tab's label stands for the whole window: it is in view on the other tabs too, so this also
  // works from Sound or Models.
  void close() {
    player.back();
    player.doesNotSee("General");
  }

  // Once the sparkle of the last touch has faded.
  void screenshot(std::string_view name) {
    player.wait(1);
    player.screenshot(name);
  }

  // No user is created again, so whatever the next launch shows was kept by the server or the
  // device.
  void restart() {
    quit();
    launchInto(SCENE_HOME);
  }

  // Needs the General tab in front and both navigators unlocked. The first one's name has to be
  // gone at the end, which shows that the picker closed on the new choice.
  void chooseSecondNavigator() {
    player.tap("Change");
    player.drag("Orrel", {0, 56});
    screenshot("options_navigator");
    player.tap("OK");
    player.doesNotSee("Selvi");
  }

  static Ref<SoundMgr> sound() { return ServiceLocator<SoundMgr>::Instance(); }
  // Counts from zero, so a group's First is 0 and its Second is 1. The group must be in the scene,
  // on the tab that is open.
  static int32_t chosen(std::string_view group) {
    return SceneObject::find(group)
        ->getComponent<ui::common::ToggleGroup>()
        ->GetSelectedToggleIndex();
  }
  sandbox::Account account() { return server.state<sandbox::Account>(); }
};

TEST_F(Options, ChangesAreSentInTurnAndSurviveARestart) {
  open();
  screenshot("options_general");
  chooseSecondNavigator();
  player.tap("pushNoticeButtonGroup/Second");
  player.tap("hintButtonGroup/Second");
  player.tap("Models");
  player.tap("Forbid");
  screenshot("options_models");
  player.tap("Sound");
  // A tap on the slider lands on its middle, which is where the 0.5 below comes from.
  player.tap("bgmVolumeSlider");
  player.tap("stampMuteButtonGroup/Second");
  EXPECT_NEAR(sound()->getCategoryVolume(Category::BGM), 0.5f, 0.01f);
  screenshot("options_sound");
  player.tap("volumeButtonGroup/Second");
  // Emptied just before the close, so the list holds what closing sends and nothing from the taps.
  server.requests.clear();
  close();
  // Names with a dot are dropped. ElementsAre then checks the number of the remaining calls and
  // their order.
  std::erase_if(server.requests, [](const std::string& name) { return containsText(name, "."); });
  EXPECT_THAT(server.requests, ElementsAre("NaviSelect", "UpdPushOption", "UpdGameOption"));

  restart();
  EXPECT_FALSE(sound()->is_enable_sound());
  EXPECT_TRUE(menu::OptionWindow::isGameOptionFlag(GAME_OPTION_FLAG::DRAVEL_CHANGE));
  EXPECT_FALSE(menu::OptionWindow::isGameOptionFlag(GAME_OPTION_FLAG::AVATAR_MODEL));
  open();
  player.sees("Orrel");
  EXPECT_EQ(chosen("pushNoticeButtonGroup"), 1);
  EXPECT_EQ(chosen("hintButtonGroup"), 1);
  // This group was never touched, so it tells a restored choice from one that is simply set
  // everywhere.
  EXPECT_EQ(chosen("burstskillConfirmButtonGroup"), 0);
  player.tap("Sound");
  EXPECT_EQ(chosen("stampMuteButtonGroup"), 1);
  // Switching the sound off had not overwritten the music's volume: it comes back at 0.5, not at a
  // default.
  player.tap("volumeButtonGroup/First");
  EXPECT_NEAR(sound()->getCategoryVolume(Category::BGM), 0.5f, 0.01f);

  // The sound was switched on again just above, yet this close sends nothing at all: sound
  // settings stay on the device.
  server.requests.clear();
  close();
  EXPECT_THAT(server.requests, IsEmpty());
}

TEST_F(Options, ARefusalPutsTheControlsBackAndKeepsWhatWasAccepted) {
  open();
  chooseSecondNavigator();
  player.tap("pushNoticeButtonGroup/Second");
  // Set up before the back key, which is what sends the changes. The navigator's call goes first
  // and is accepted; the push call is then refused.
  server.inject("UpdPushOption", Fault::refusal(SV_ERR::GENERIC, "Not now."));
  player.back();
  player.sees("Not now.");
  player.wait(1);
  player.tapScreen();
  player.doesNotSee("Not now.");
  player.sees("Orrel");
  EXPECT_EQ(chosen("pushNoticeButtonGroup"), 0);
  close();
  // navi_type counts from zero, so 1 is the second navigator. The push flags are still the -1 of
  // the fixture.
  EXPECT_EQ(account().user->navi_type, 1);
  EXPECT_EQ(account().push_option.enable_flag, -1);
}

TEST_F(Options, ALoneNavigatorCannotBeChanged) {
  // Changes the running game's copy after launch; the server's account still has both bits. With
  // bit 0 alone there is nobody to change to.
  gameMgr().navi_unlock_flag = 1;
  open();
  player.tap("Change");
  player.sees("No other navigator");
  player.wait(1);
  player.back();
  player.doesNotSee("No other navigator");
  player.sees("General");
}

TEST_F(Options, SoundsAreDownloadedAndDeletedAsACategory) {
  installArchives({});
  open("Data");
  screenshot("options_data");
  player.tap(Target("Download").nth(0));
  player.sees("Download this data now?");
  player.tap("OK");
  waitForScene(SCENE_DOWNLOAD);
  player.tap("m_close_button");
  waitForScene(SCENE_HOME);
  EXPECT_FALSE(sound()->isUpdateSoundCpk());

  // The download led through another scene, so the window is gone and has to be opened again.
  open("Sound");
  player.tap("Sound Downloads");
  player.sees("Deleting silences");
  screenshot("options_downloads");
  // nth counts from zero: this is the second Detail, the one for movies, while the Delete below is
  // the first.
  player.tap(Target("Detail").nth(1));
  EXPECT_THAT(browser.url, AllOf(HasSubstr("/web/help?"), EndsWith("#movies")));
  player.tap("m_close_btn_obj");

  player.tap(Target("Delete").nth(0));
  player.sees("Voices and some music will no longer play.");
  player.tap("OK");
  EXPECT_EQ(sound()->download_mode(), SoundMgr::DOWNLOAD_SOUND_MODE::EASY);
  EXPECT_TRUE(sound()->isUpdateSoundCpk());
}

TEST_F(Options, TheCacheIsCleared) {
  StoredSettings::setInt("Option_iscacheclear", 1);
  open("Data");
  player.tap("Clear Cache");
  player.sees("downloaded again");
  player.tap("OK");
  player.sees("The cache has been cleared.");
  screenshot("options_cache_cleared");
  EXPECT_FALSE(gameMgr().is_clear_avatar());
}

TEST_F(Options, AShareCodeCountsDownUntilItIsWithdrawn) {
  open();
  player.tap("Transfer Account");
  player.tap("Share Code");
  player.tap("Issue Code");
  player.sees("204,816,001");
  // The code shows in two groups of four, as the id in three of three.
  EXPECT_THAT(
      player.visibleTexts(),
      Contains(ContainsRegex("code: ([^,]*[^,2-9A-Z])?[2-9A-Z]{4},[2-9A-Z]{4}([^,2-9A-Z]|$)")));
  // Waiting for 14:58 shows that the clock runs. The 14:59 after New Code can then only be a fresh
  // count.
  player.sees("14:58");
  screenshot("options_share_code");
  const std::string first = server.state<sandbox::ShareCode>().digest;

  player.tap("New Code");
  player.sees("14:59");
  EXPECT_THAT(server.state<sandbox::ShareCode>().digest, Not(AnyOf(first, "")));
  player.tap("Back");
  player.doesNotSee("Your Share Code");
  // Leaving the window withdraws the code on the server too.
  EXPECT_EQ(server.state<sandbox::ShareCode>().digest, "");
}

// A refused code leaves the window listening; asking again must not make it listen twice.
TEST_F(Options, AShareCodeAskedForAgainAfterARefusalIsTakenOnce) {
  open();
  player.tap("Transfer Account");
  server.inject("ShareCodePublish", sandbox::Fault::refusal(SV_ERR::GENERIC, "No codes today."));
  player.tap("Share Code");
  player.tap("Issue Code");
  player.sees("No codes today.");
  player.tapScreen();
  player.doesNotSee("No codes today.");

  // The late reply leaves time to count the listeners while the request is still out.
  server.inject("ShareCodePublish", sandbox::Fault::delay(1));
  player.tap("Transfer Account");
  player.tap("Share Code");
  player.tap("Issue Code");
  EXPECT_EQ(gameMgr().onShareCodePublishCallback.size(), 1);
  player.sees("204,816,001");
  EXPECT_FALSE(gameMgr().onShareCodePublishCallback);
}

TEST_F(Options, TheAccountPageOpensOverTheWindow) {
  open();
  player.tap("Transfer Account");
  player.tap("Linked Account");
  player.tap("OK");
  EXPECT_THAT(browser.url, HasSubstr("/web/bridge/reg"));
  EXPECT_FALSE(player.canTap("Help"));
  // The back key reaches the window under the page, which closes and takes its page along.
  player.back();
  EXPECT_FALSE(webMgr().is_open());
  player.doesNotSee("General");
}

}  // namespace
