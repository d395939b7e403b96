/*
 * Plays the way from launch to the home screen through simulated taps and typing, against a
 * sandbox server whose replies a test can cut, refuse, delay or replace. The fixture's helpers
 * each cover one stretch of that way, and they only work when called in the order in which the
 * screens appear. A test injects a fault before the tap that sends the request, then checks the
 * visible texts, the names in `server.requests` and the game's own state. `restart()` empties that
 * list, so checks after it count requests of the newest launch alone.
 */
#include "app/session/stored_progress.h"
#include "assets/file_loader.h"
#include "assets/utility/scramble.h"
#include "engine/core/text.h"
#include "engine/device/device.h"
#include "engine/io/bundle.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/media/movie_controller.h"
#include "engine/widgets/controls/text_input.h"
#include "engine/widgets/label.h"
#include "platform/tracking/advertising_id.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/login_bonus.h"
#include "shared/masterdata/card_tables.h"
#include "support/app_test.h"
#include "title/download/dl_chr_info_list.h"
#include "title/intro/intro_mgr.h"

namespace {

using STEP = IntroMgr::STEP;
using testing::Contains;
using testing::Each;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

constexpr const char* kPrompt = "TAP TO START";

std::string served(std::string_view name) {
  return readFile(joinPath(Paths::content(), "served/" + std::string(name)));
}

// From launch to the home screen, with all data coming from the server.
class StartUp : public AppTest {
 protected:
  StartUp() { player.patience = 90; }

  // Only while `m_is_filming`, so that each screen has one picture.
  void film(std::string_view name, double after_seconds = 0.5) {
    // Leaves before the wait as well, so a step that needs time to pass cannot count on `film()`
    // for it.
    if (!m_is_filming) return;
    player.wait(after_seconds);
    player.screenshot(name);
  }

  void dismissError(std::string_view text) {
    player.sees(text);
    film("title_error");
    // Stands apart from the wait in `film()`, so there is a pause before the tap even when nothing
    // is filmed.
    player.wait(0.5);
    player.tapScreen();
    player.doesNotSee(text);
  }

  void acceptTerms() {
    player.sees(kPrompt);
    film("title", 2);
    player.tap(kPrompt);
    player.sees("Terms of Service");
    film("title_terms");
    player.tap("Accept");
  }

  void beginNewGame() {
    acceptTerms();
    film("title_welcome");
    player.tap("New Game");
    player.tap("Begin");
  }

  void waitForStep(STEP step) {
    // Polls the stored step and not the running intro: once this returns, the step is already
    // saved and a kill right after it will find it.
    player.waitFor([&] { return StoredProgress::introStep() == toInt(step); }, enumName(step));
  }

  // The first tap only brings up the question; the movie goes on until OK is tapped. `picture` is
  // used only while filming.
  void skipMovie(std::string_view picture) {
    player.waitFor([] { return bool(SceneObject::findComponent<MovieController>()); }, "a movie");
    player.wait(1.5);
    film(picture, 4);
    player.tapScreen();
    player.sees("Skip this movie?");
    film("intro_skip_movie");
    player.tap("OK");
  }

  void readOnTo(std::string_view words) {
    // Words that are already visible cost no tap. After 200 taps the loop gives up, and `sees()`
    // below decides whether the test fails.
    for (int taps = 0; taps < 200 && !player.canSee(words); ++taps) {
      player.tapScreen();
      player.wait(0.5);
    }
    player.sees(words);
  }

  void skipFirstChapter() {
    player.tap("Skip");
    player.sees("Behind me!");
    player.tap("Skip");
    // Returns only when the next step is stored, so that a caller may kill the game straight away.
    waitForStep(STEP::INTRO_OPENING);
  }

  void chooseCommander(const char* type) {
    waitForScene(SCENE_INTRO_SLPL);
    player.sees("Choose Your Commander");
    film("intro_commanders");
    player.tap(type);
    film("intro_commander", 1);
    player.tap("Choose");
    // The label that was tapped comes back in the question: "Thief" must give "Set out as the
    // Thief?".
    player.sees(fmt::format("Set out as the {}?", type));
    player.tap("OK");
  }

  // Typing adds to what the field already holds. After a refused "W", entering "ren" gives "Wren".
  void enterName(std::string_view name) {
    player.tap("input");
    player.type(name);
    film("intro_name");
    player.tap("OK");
  }

  // A player whose account exists, on a device that has all the data.
  void launchInstalled() {
    createUser();
    // With this flag cleared, the way home below fetches the data, which is what leaves the device
    // fully installed.
    StoredProgress::set_firstDownloadComplete(false);
    launch();
    goHome();
  }

  void goHome() {
    player.tap(kPrompt);
    waitForScene(SCENE_HOME);
  }

  void restart() {
    quit();
    // Cleared between the two runs, so that no request of the old run is counted and none of the
    // new one is lost.
    server.requests.clear();
    launch();
  }

  // The next catalog lists a text table with this one change.
  void publishText(std::string_view from, std::string_view to) {
    const std::string folder = joinPath(Paths::content(), "bundles/settings");
    std::map<std::string, std::string> files;
    for (const std::string& name : listFiles(folder)) {
      files["settings/" + name] = replaceAll(readFile(joinPath(folder, name)), from, to);
    }
    const std::string bundle = AssetBundle::pack(files);
    // Eight upper-case hex digits with leading zeros, so 0x1A2B becomes "00001A2B". The checksum
    // is searched for as text in the catalog, so another format would match nothing there and
    // leave the old entry standing.
    const auto crc = [](std::string_view bytes) { return fmt::format("{:08X}", crc32Of(bytes)); };

    std::string catalog = served("Android/patch/catalog.dat");
    Utility::Scramble::Decode(catalog);
    // Keeps the catalog from its first "<v>" on and swaps the old bundle's checksum for the new
    // one's. `Decode` and `Encode` work in place, so the replacement has to sit between them.
    catalog = replaceAll(catalog.substr(catalog.find("<v>")),
                         crc(served("Android/patch/settings.dat")), crc(bundle));
    Utility::Scramble::Encode(catalog);
    // The two replies belong together: the catalog now names the checksum of exactly this bundle.
    server.inject("catalog.dat", Fault::raw(catalog));
    server.inject("settings.dat", Fault::raw(bundle));
  }

  void publishMusic() {
    // Puts a 9 before whatever follows the name, so "bgm_common.cpk,12" would become
    // "bgm_common.cpk,912" and the entry differs from the one the device knows.
    server.inject("cpk_patch.txt", Fault::raw(replaceAll(served("CPK/cpk_patch.txt"),
                                                         "bgm_common.cpk,", "bgm_common.cpk,9")));
  }

  // Each test gets a fresh fixture, so this starts as false every time and a test may switch it on
  // halfway.
  bool m_is_filming = false;
};

TEST_F(StartUp, ANewPlayerIsLedFromTheLogoToHome) {
  m_is_filming = true;
  launch();
  film("title_logo");
  player.tapScreen();
  player.sees("Before You Play");
  beginNewGame();

  player.sees("Downloading");
  film("intro_download", 0.1);
  const Ref<SceneObject> panel = SceneObject::find("DownloadFirst");
  ASSERT_TRUE(panel);
  for (const auto& [label, font] :
       {std::pair("Label_Text2", "Font02_32"), {"Label_Text", "Font03_40"}})
    EXPECT_EQ(panel->findDescendant(label)->getComponent<Label>()->font()->name(), font);
  skipMovie("intro_prologue");
  waitForScene(SCENE_STORY);
  readOnTo("lately it is always night.");
  film("intro_chapter");
  EXPECT_THAT(server.requests, testing::IsSupersetOf({"catalog.dat", "Container.dat"}));
  EXPECT_TRUE(player.canTap("Skip"));
  player.tap("Log");
  player.sees("The sun has not risen for nine days.");
  film("intro_log");
  player.back();
  player.doesNotSee("The sun has not risen for nine days.");
  readOnTo("will want to know your name.");
  player.tapScreen();
  skipMovie("intro_opening");

  waitForScene(SCENE_INTRO_SLPL);
  // This first choice is given up again from the name screen, so the check for THIEF further down
  // also shows that nothing of it remains.
  player.tap("Singer");
  player.tap("Listen");
  player.tap("Choose");
  player.tap("OK");
  player.sees("Your Name");
  player.wait(0.5);
  player.back();
  player.tap("Back");
  chooseCommander("Thief");
  // A name that does not fit is cut at the field's limit.
  player.tap("input");
  player.type(std::string(24, 'W'));
  EXPECT_EQ(SceneObject::find("input")->getComponent<TextInput>()->text(), std::string(20, 'W'));
  // The field holds 20 letters after the cut, so 20 backspaces empty it. The "W" entered next is
  // refused but stays, and "ren" completes it to "Wren".
  player.type(std::string(20, '\b'));
  enterName("W");
  dismissError("That name is too short.");
  enterName("ren");

  waitForScene(SCENE_HOME);
  readOnTo("this terrace is your home.");
  film("intro_home");
  readOnTo("Days to go: 6");
  film("intro_login_bonus", 3);
  EXPECT_EQ(gameMgr().user_info()->name, "Wren");
  EXPECT_EQ(gameMgr().user_info()->active_dravel_type, DRAVEL_TYPE::THIEF);
  EXPECT_EQ(std::ranges::count(server.requests, "TutorialProgress"), 3);
  EXPECT_FALSE(gameMgr().intro_mode);
  EXPECT_FALSE(ServiceLocator<IntroMgr>::getInstance());

  // The second start.
  restart();
  EXPECT_TRUE(player.canSee("ID 204,816,001"));
  film("title_again", 2);
  goHome();
  EXPECT_EQ(gameMgr().user_info()->name, "Wren");
  // The list dates from the restart, so these two checks show that a second start fetches no .cpk
  // at all and asks for a single .dat.
  EXPECT_THAT(server.requests, Each(Not(EndsWith(".cpk"))));
  EXPECT_EQ(
      std::ranges::count_if(server.requests, [](auto& name) { return name.ends_with(".dat"); }), 1);
}

TEST_F(StartUp, KilledAtEachStepOfTheIntroItResumesThere) {
  // Waits until the step is stored, kills the game, and expects the new run to stand at the same
  // step. The test then plays on from there in the new run.
  const auto killAt = [&](STEP step) {
    waitForStep(step);
    restart();
    player.tap(kPrompt);
    player.waitFor([] { return gameMgr().intro_mode; }, "the intro");
    EXPECT_EQ(ServiceLocator<IntroMgr>::Instance()->main_step(), step);
  };
  launch();
  beginNewGame();
  killAt(STEP::INTRO_DOWNLOAD_C0);
  killAt(STEP::INTRO_PROLOGUE);
  skipMovie("");
  // The list began with the restart at INTRO_PROLOGUE, so this shows that resuming after the
  // download does not fetch the music again.
  EXPECT_THAT(server.requests, Not(Contains("bgm_common.cpk")));
  killAt(STEP::INTRO_C0);
  skipFirstChapter();
  killAt(STEP::INTRO_OPENING);
  skipMovie("");
  killAt(STEP::INTRO_USERCREATE);
  chooseCommander("Goldwarden");
  enterName("Osk");

  // The kill comes as soon as the server has received the request. The next start must then reach
  // home with that account and not ask for a name again.
  player.waitFor([&] { return server.requests.back() == "UserCreate"; }, "the user");
  restart();
  goHome();
  EXPECT_EQ(gameMgr().user_info()->name, "Osk");
}

TEST_F(StartUp, AShareCodeBringsTheAccountToASecondDevice) {
  server.createUser("the first device", "Maren");
  server.edit([](sandbox::Call& call) {
    // The server keeps a digest of the code, not the code itself, along with a time that lies 900
    // past its present one.
    call.state<sandbox::ShareCode>() = {sandbox::digestOf("K7M2PQ9X"), call.now + 900};
  });
  launch();
  acceptTerms();
  m_is_filming = true;
  player.tap("Continue");
  film("title_continue_notes");
  player.tap("Next");
  player.tap("Share Code");
  // Typed as the title shows it, in groups of three.
  player.tap("inviteId");
  // The commas do not count towards the length: this is ten characters but eight digits, and it is
  // refused. The "1" typed later makes nine digits.
  player.type("204,816,00");
  player.tap("OK");
  dismissError("Your ID must be 9 characters long.");
  player.tap("inviteId");
  player.type("1");
  player.tap("shareCode");
  // Seven characters fail on length. Adding "Y" makes eight, which passes that check but does not
  // match, and "\bX" then swaps the last character to give K7M2PQ9X.
  player.type("K7M2PQ9");
  player.tap("OK");
  dismissError("Share code must be 8 characters long.");
  player.tap("shareCode");
  player.type("Y");
  player.tap("OK");
  dismissError("The ID or the code is wrong");
  player.tap("shareCode");
  player.type("\bX");
  film("title_share_code");

  // The code is spent, and the game is killed before it has logged in.
  server.inject("auth_check", Fault::cut());
  player.tap("OK");
  player.sees("The server could not be reached.");
  restart();
  // No code is entered this time: the account must already have been kept on the device when the
  // game was killed.
  goHome();
  EXPECT_EQ(gameMgr().user_info()->name, "Maren");
  EXPECT_THAT(server.requests, Contains("opening.cpk"));
  EXPECT_TRUE(StoredProgress::isFirstDownloadComplete());
}

TEST_F(StartUp, NewDataLeadsThroughTheTitleAndTheDownloadScreen) {
  launchInstalled();
  m_is_filming = true;
  publishText("Days to go:", "Sunrises left:");
  // Going home during the installation used up the day's login bonus. Clearing the attendance
  // brings it back, and with it the changed text that the last line looks for.
  server.edit([](sandbox::Call& call) { call.state<sandbox::Attendance>() = {}; });
  publishMusic();
  // Holds the download open while the cards are paged through, so that Close can be checked before
  // everything has arrived.
  server.inject("bgm_common.cpk", Fault::delay(12));
  // The reply is a success, with code 0; it is the revision in its envelope that makes the game
  // announce new data.
  server.inject("HomeShow", {.canned = {{.envelope = {.res_code = 0, .revision = 99}}}});
  gameMgr().HomeShowSend();
  dismissError("New game data is available.");

  player.tap(kPrompt);
  waitForScene(SCENE_DOWNLOAD);
  player.sees("Downloading");
  player.wait(1);
  const auto list = SceneObject::findComponent<DL_ChrInfoList>();
  // The list opens on its first card, where Previous cannot be tapped, so one tap on Next leads to
  // index 1.
  const auto card = CardDataContainer::Instance()->getCardCsvData(list->view_cardid().at(1));
  EXPECT_FALSE(player.canTap("Previous"));
  player.tap("Next");
  player.sees(card->name);
  // The id is padded with zeros to eight digits: 1234 would give "chr51_00001234.png".
  const std::string picture = fmt::format("chr51_{:08}.png", card->pict_id.normal);
  player.waitFor([&] { return std::ranges::count(server.requests, picture) == 1; }, "its picture");
  film("download");
  EXPECT_FALSE(player.canTap("Close"));
  player.sees("Everything has arrived!");
  film("download_done");
  player.tap("Close");
  waitForScene(SCENE_HOME);
  readOnTo("Sunrises left: 6");
}

TEST_F(StartUp, EveryFailureEndsAtTheTitleAndTheNextTrySucceeds) {
  createUser();
  StoredProgress::set_firstDownloadComplete(false);
  launch();

  // The faults come later and later on the way home: the check, the login, the bundles, then the
  // music. Each round has to end at the title, because the next one starts with its prompt.
  server.inject("auth_check", Fault::cut());
  player.tap(kPrompt);
  dismissError("The server could not be reached.");

  server.inject("login", Fault::refusal(SV_ERR{-6}));
  player.tap(kPrompt);
  dismissError("The server is busy.");

  // A code above 0 is no success either: the general message, and the prompt again.
  server.inject("login", Fault::refusal(SV_ERR{3}));
  player.tap(kPrompt);
  dismissError("The login has failed.");

  std::string opened;
  // Stores the address and reports success if there is one. It captures a local by reference, so
  // it has to be taken out again before the test ends.
  Device::setUrlOpener([&](const std::string& url) { return !(opened = url).empty(); });
  server.inject("auth_check", Fault::refusal(SV_ERR{-8}));
  player.tap(kPrompt);
  player.sees("A new version of the game is available.");
  player.wait(0.5);
  player.screenshot("title_new_version");
  player.tap("OK");
  EXPECT_THAT(opened, EndsWith("/dravel"));
  Device::setUrlOpener({});

  server.inject("login", Fault::refusal(SV_ERR{-5}));
  player.tap(kPrompt);
  waitForScene(SCENE_DOWNLOAD);
  player.sees("closed for maintenance");
  EXPECT_THAT(player.visibleTexts(), Contains("Maintenance"));
  player.screenshot("download_maintenance");
  player.tap("Close");

  // The transfer itself succeeds here and the content is unusable, which has its own message; the
  // 503 below is a failed transfer.
  server.inject("Container.dat", Fault::raw("not a bundle"));
  player.tap(kPrompt);
  dismissError("The game data could not be installed.");

  server.inject("bgm_common.cpk", Fault::raw("", 503));
  player.tap(kPrompt);
  dismissError("The download failed.");

  // A bundle that fails once is tried again, and nobody hears of it.
  server.inject("chr_avt_001_anm.dat", Fault::cut());
  goHome();
}

TEST_F(StartUp, AnErrorOnTheWayOutOfTheTitleEndsThereAndLosesNoData) {
  launchInstalled();
  restart();
  // This request goes out as the title begins to fade.
  server.inject("HonorDeckShow", Fault::cut());
  player.tap(kPrompt);
  player.sees("The server could not be reached.");
  for (int taps = 0; taps < 60 && player.canSee("could not be reached"); ++taps) player.tapScreen();
  // Gives a scene change that was still under way time to happen, so that the check below does not
  // pass too early.
  player.wait(10);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_TITLE));

  // No scene but home may take up the reload that was due.
  server.inject("login", Fault::refusal(SV_ERR{-5}));
  player.tap(kPrompt);
  player.sees("closed for maintenance");
  player.tap("Close");

  Fault leads_home = Fault::refusal(SV_ERR::GENERIC, "Go home.", 2);
  server.inject("Connect", leads_home);
  player.tap(kPrompt);
  dismissError("Go home.");

  goHome();
  // After the detours through the error and maintenance screens, the card tables must still be
  // loaded at home.
  EXPECT_TRUE(CardDataContainer::Instance()->initialized());
}

TEST_F(StartUp, AFailureOnTheDownloadScreenIsNotAnnouncedAsItsEnd) {
  launchInstalled();
  restart();
  publishMusic();
  server.inject("bgm_common.cpk", Fault::raw("", 503));
  player.tap(kPrompt);
  player.sees("The download failed.");
  // The error is still open during this wait, which leaves time for the completion text to appear
  // if it were going to.
  player.wait(3);
  EXPECT_FALSE(player.canSee("Everything has arrived!"));
  dismissError("The download failed.");
  waitForScene(SCENE_TITLE);
}

TEST_F(StartUp, RepairDeletesTheDownloadsAndTheyComeBack) {
  launchInstalled();
  restart();
  player.tap("Repair");
  player.tap("Back");
  // Back declines the repair, so the bundle has to be there still; only OK deletes it.
  EXPECT_TRUE(FileLoader::isExistBundleFile("Container.dat"));

  player.tap("Repair");
  player.wait(0.5);
  player.screenshot("title_repair");
  player.tap("OK");
  dismissError("The downloaded data has been deleted.");
  EXPECT_FALSE(FileLoader::isExistBundleFile("Container.dat"));

  goHome();
  EXPECT_THAT(server.requests, testing::IsSupersetOf({"Container.dat", "bgm_common.cpk"}));
}

// The platform answers on a later frame, after start-up has gone on without it.
TEST_F(StartUp, ThePlatformsAdvertisingIdGoesWithTheLogin) {
  struct Provider : AdvertisingIdProvider {
    Answer answer;
    // Keeps the callback without calling it, so that the test decides when the answer comes.
    void requestAdvertisingId(Answer later) override { answer = std::move(later); }
  };
  const auto provider = makePtr<Provider>();
  AdvertisingIdProvider::current = provider;
  createUser();
  launch();
  // `current` is shared by all tests, so it is reset here. The local pointer keeps the provider
  // and its stored callback alive for the answer below.
  AdvertisingIdProvider::current = nullptr;
  ASSERT_TRUE(provider->answer);
  provider->answer("ad-7f3e", true, "");

  player.tap(kPrompt);
  player.waitFor([&] { return std::ranges::count(server.requests, "login") > 0; }, "the login");
  // `true` is sent as 1, and the closing brace in the pattern requires these two to be the last
  // fields of their object.
  EXPECT_THAT(server.lastJson("login"),
              HasSubstr(R"("advertisingId":"ad-7f3e","isTrackingEnabled":1})"));
}

}  // namespace
