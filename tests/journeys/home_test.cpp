#include "home/scene/home.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/catalog/file_catalog.h"
#include "assets/file_loader.h"
#include "assets/local_content.h"
#include "assets/utility/scramble.h"
#include "collection/cardinfo/card_info_window.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "home/banners/banner_cache.h"
#include "home/scene/home_navigator.h"
#include "home/windows/home_message_windows.h"
#include "home/windows/rookie_info_window.h"
#include "platform/tracking/ad_tracking_kit.h"
#include "rules/battle_plugin_mgr.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/login_bonus.h"
#include "sandbox/server/handlers/presents.h"
#include "sandbox/server/handlers/quests.h"
#include "shared/global/sv_time.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"
#include "ui/factory/ui_mgr.h"

namespace {

constexpr int32_t kDay = 24 * 60 * 60;
// A screen point on the navigator.
const Vec2 kFace(300, 400);

// Edits to the server must come before `goHome`, because the visit is what brings them to the
// client.
class HomeJourney : public AppTest {
 protected:
  // Logs in at noon, to a scene from which `goHome` leads there.
  HomeJourney() {
    // The scene holds nothing but a base component and a UI root, so none of the real shop's
    // content takes part in these tests.
    setScene("Shop", R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
    Time::setVirtualDate(DateTime::fromLocal(2023, 11, 14, 12).unixSeconds());
    launchInto(SCENE_SHOP);
  }

  // The greeting travels as the page data of the scene change. This returns once the scene is
  // reached, when notices may still be showing.
  void goHome(NaviBehaviourID greeting = NaviBehaviourID::ReLogin) {
    sceneMgr().setNextSceneID(SCENE_HOME, {.page_data = toInt(greeting)});
    waitForScene(SCENE_HOME);
  }

  // The next visit is the first of a new day.
  void haveVisited(int32_t days) {
    // The last visit lies one day back, whatever `days` is. With 4 the coming visit is the fifth,
    // and the beginner bonus then says 2 days to go; with 0 it is the first, and says 6.
    server.edit([&](sandbox::Call& call) {
      call.state<sandbox::Attendance>() = {
          .first_time = call.now - days * kDay, .last_time = call.now - kDay, .days = days};
    });
  }

  // The loader no longer finds these assets.
  static void unlist(std::initializer_list<std::string_view> names) {
    // Works on the catalog in memory: the file is read, descrambled and cut down to start at its
    // `<v>` tag, and the names are changed before it is parsed again. The file on disk stays as it
    // was.
    std::string text = readFile(localPatchFolder() + "catalog.dat");
    Utility::Scramble::Decode(text);
    text.erase(0, text.find("<v>"));
    for (const std::string_view name : names) text = replaceAll(text, name, "Unlisted");
    FileCatalog& catalog = *fileLoader()._catalog();
    // The old entries are cleared before parsing, so that the listing under the real names does
    // not linger beside the changed one.
    catalog.Clean();
    catalog.ParseCatalogFile(text, false);
    catalog.LoadVersionFile(FileLoader::GetVersionFileName());
  }

  // For pages that are turned by a tap anywhere. Waiting for the words first ties each tap to its
  // own page.
  void tapThrough(std::string_view words) {
    player.sees(words);
    player.wait(4);
    player.tapScreen();
  }

  // Waits until the remark has gone, because the next bonus has an OK button too and a hasty
  // second tap could land on the window that is closing.
  void acceptBonus(std::string_view remark, std::string_view picture) {
    player.sees(remark);
    player.wait(1);
    player.screenshot(picture);
    player.tap("OK");
    player.doesNotSee(remark);
  }

  // She counts as speaking for as long as a message window exists in the scene.
  static bool isSpeaking() {
    return bool(SceneObject::findComponent<ui::home::HomeMessageWindow>());
  }
  static Ref<ui::common::BannerList> banners() {
    return SceneObject::findComponent<ui::common::BannerList>();
  }
  // The background stays disabled while notices are up, so its flag marks their end. Home must
  // exist already, as its instance is used unchecked; `goHome` sees to that.
  void waitForMenu() {
    player.waitFor([] { return Home::Instance()->back_ground_enabled(); },
                   "the end of the notices");
  }
  // Returns a copy, so figures taken before a visit do not change when the server pays out.
  proto::UserInfo serverUser() { return *server.state<sandbox::Account>().user; }
};

// The welcome, two bonuses and a cleared quest come in a fixed order, and each step waits for its
// own words. The second visit shows that nothing is paid again.
TEST_F(HomeJourney, ANewPlayerIsWelcomedAndPaidOnce) {
  haveVisited(0);
  server.edit([](sandbox::Call& call) { call.state<sandbox::BeginnerQuests>() = {}; });
  // Taken before `goHome`, since the visit itself pays the bonuses that are measured against it.
  const proto::UserInfo before = serverUser();
  goHome(NaviBehaviourID::FirstLogin);

  player.sees("this terrace is your home.");
  player.screenshot("home_welcome");
  for (const char* page : {"Welcome to the citadel", "I will be your navigator", "some gifts"})
    tapThrough(page);
  player.sees("Days to go: 6");
  acceptBonus("finest of all!", "home_bonus_beginner");
  acceptBonus("more tomorrow!", "home_bonus_daily");
  for (const char* page : {"New supplies", "Keep an eye"}) tapThrough(page);
  player.sees("commanders get paid!");
  player.screenshot("home_quest_cleared");
  for (const char* page : {"in the roll. That", "I will find you a task"}) tapThrough(page);
  player.sees("I am Selvi");
  // The visit has to add 4000 gold in all, and 10 to the crystals.
  EXPECT_EQ(gameMgr().user_info()->gold, before.gold + 1000 + 3000);
  EXPECT_EQ(gameMgr().coin(), before.coin_free + 10);

  // Home has to be left and entered again, as a new visit is what could pay a second time.
  sceneMgr().setNextSceneID(SCENE_SHOP);
  waitForScene(SCENE_SHOP);
  goHome();
  waitForMenu();
  EXPECT_EQ(gameMgr().user_info()->gold, before.gold + 1000 + 3000);
  // A card shown from the home screen opens in the window that came with it.
  const Ref<SceneObject> card_info = subSceneHolder(ui::cardinfo::CardInfoWindow::kScene);
  // An assertion rather than an expectation, because the next line uses the holder.
  ASSERT_TRUE(card_info);
  EXPECT_TRUE(card_info->getComponentInChildren<ui::cardinfo::CardInfoWindow>(Search::All));
}

TEST_F(HomeJourney, WindowsThatFailToLoadArePassedOver) {
  haveVisited(4);
  // Done before `goHome`, while home has yet to ask for its windows. The event bonus is not in the
  // list, so its notice must still appear after the others are skipped.
  unlist({"Home_NaviComment", "Home_FtLoginWindow", "Home_SeLoginWindow"});
  goHome(NaviBehaviourID::FirstLogin);
  player.sees("Lantern Festival");
  player.tap("OK");
  waitForMenu();
}

// The fifth day brings four notices in turn: beginner, daily, total and event.
TEST_F(HomeJourney, LaterDaysAddTheTotalAndTheEventBonus) {
  haveVisited(4);
  goHome();
  player.sees("Days to go: 2");
  acceptBonus("finest of all!", "home_bonus_beginner_day5");
  player.sees("more tomorrow!");
  // The daily bonus is closed with the back key here, which must lead on to the next notice just
  // as OK does.
  player.back();
  acceptBonus("to say thank you.", "home_bonus_total");
  acceptBonus("Lantern Festival", "home_bonus_event");
  waitForMenu();
}

// One visit covers her speech, the carousel and the recovery of action points, so the order of the
// waits matters: each one sets up the state that the next check starts from.
TEST_F(HomeJourney, TheNavigatorTalksBannersTurnAndPointsComeBack) {
  installArchives({"cv_navi_0.cpk"});
  server.edit([](sandbox::Call& call) {
    call.state<sandbox::PresentBox>() = {};
    call.user()->ap = 18;
    call.user()->ap_next_sec = 20;
  });
  goHome();
  player.waitFor(isSpeaking, "her greeting");
  player.wait(1.8);
  player.screenshot("home");

  // The quest and the summons, each banner with a picture of its own.
  ASSERT_GE(banners()->item_count(), 2);
  // A set drops repeats, so its size matches the number of banners only if no two share a texture:
  // two banners with one picture would give 1 against 2.
  std::set<const Texture*> pictures;
  for (const auto& banner : banners()->GetBannerList()) pictures.insert(banner->tex().get());
  EXPECT_EQ(std::ssize(pictures), banners()->item_count());
  player.waitFor([] { return banners()->item_index() == 1; }, "the next banner");

  // Her greeting must be over before the tap, or `isSpeaking` would be true without it.
  player.waitFor([] { return !isSpeaking(); }, "the end of her greeting");
  player.tap(kFace);
  player.wait(1);
  EXPECT_TRUE(isSpeaking());
  player.wait(1);
  player.screenshot("home_tapped");

  // Checked before the wait, so that the 19 is seen to come during the visit and not with the
  // reply that opened it.
  EXPECT_EQ(gameMgr().user_info()->ap, 18);
  player.waitFor([] { return gameMgr().user_info()->ap == 19; }, "an action point");
  // A pause first, then speech with no tap in between, shows that she starts the next remark
  // unprompted.
  player.waitFor([] { return !isSpeaking(); }, "a pause");
  player.waitFor(isSpeaking, "her next remark");
}

// A tap on a banner that is still sliding in opens that banner, not the one that it replaces.
TEST_F(HomeJourney, ABannerTappedAsItSlidesInOpensItself) {
  goHome();
  waitForMenu();
  const int32_t count = banners()->item_count();
  ASSERT_GE(count, 2);
  // The rest of the test takes index 0 to be the quest, so a different order of banners stops it
  // here.
  ASSERT_TRUE(banners()->GetBannerList().front()->questTitle()) << "the quest comes first";
  // Round to the last banner and on to the quest, which is tapped in mid-slide.
  player.waitFor([&] { return banners()->item_index() == count - 1; }, "the last banner");
  const Vec3 at_last = banners()->getScrollPos();
  player.waitFor([&] { return banners()->getScrollPos() != at_last; }, "the slide on");
  // At rest again on the quest, after the carousel has wrapped round.
  player.wait(2);
  // The index wraps: with two banners it goes from 1 back to 0.
  ASSERT_EQ(banners()->item_index(), 0);
  player.tap(banners()->object());
  player.sees("under Story.");
  // The quest banner opens a notice over home and does not change the scene.
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_HOME));
}

// The quest's notice holds the background back until it is tapped away. The tutorial then starts
// from the open menu.
TEST_F(HomeJourney, TheQuestBannerShowsTheTaskAndATutorialRunsOnce) {
  goHome();
  player.tap("Read the chronicle");
  player.sees("under Story.");
  player.screenshot("home_quest_received");
  EXPECT_FALSE(Home::Instance()->back_ground_enabled());
  player.tapScreen();
  waitForMenu();

  const auto tutorials = tutorial::TutorialMgr::Instance();
  ASSERT_TRUE(tutorials->runScript(TUTORIAL_FLAG::DECKEDIT));
  player.wait(3);
  player.screenshot("home_tutorial");
  // Sixty taps are the limit, so a script that never ends fails the check below instead of looping
  // for ever.
  for (int taps = 0; taps < 60 && tutorials->IsScriptPlaying(); ++taps) {
    player.tapScreen();
    player.wait(0.5);
  }
  EXPECT_FALSE(tutorials->IsScriptPlaying());
  // The same call that returned true before must now refuse, since this script has been played.
  EXPECT_FALSE(tutorials->runScript(TUTORIAL_FLAG::DECKEDIT));
}

TEST_F(HomeJourney, AnotherNavigatorGreetsInTheEvening) {
  // The clock moves before the visits are recorded, because `haveVisited` counts back from the
  // server's present time.
  Time::setVirtualDate(DateTime::fromLocal(2023, 11, 14, 23).unixSeconds());
  haveVisited(200);
  goHome();
  player.tap("OK");
  waitForMenu();
  // Changes the client's own user record; `changeNaviID` then makes home act on it, with no new
  // visit.
  gameMgr().user_info()->navi_type = 1;
  Home::Instance()->changeNaviID();
  player.sees("A sound choice.");
  player.screenshot("home_dusk");
  EXPECT_TRUE(SceneObject::find("hm_01001(Clone)"));
  // With 200 days behind the player the rookie period is over, unlike in the rookie tests below,
  // which rely on the fixture's fresh account.
  EXPECT_FALSE(gameMgr().isRookie());
}

// Three clears earn the first two of five rewards, so the marks read "xx---".
TEST_F(HomeJourney, TheRookieWindowMarksWhatIsEarned) {
  server.edit([](sandbox::Call& call) { call.state<sandbox::Attendance>().multi_clear_num = 3; });
  goHome();
  waitForMenu();
  // The window is opened from the callback, as it is made asynchronously and is not at hand when
  // `create` returns.
  UIMgr::create<RookieInfoWindow>("Rookie_InfoWindow", {Global::ANCHOR::C, Global::LAYER::N},
                                  [](Ref<RookieInfoWindow> window) { window->open(); });
  player.sees("13d left");
  player.wait(1);
  player.screenshot("home_rookie");
  // One character for each slot, so a failure shows which slots are marked and not just how many.
  std::string marks;
  for (const auto& slot : SceneObject::findComponents<RookieInfoWindow::RewardObj>()) {
    marks += slot->object()->findChild("m_finish_obj")->activeSelf() ? 'x' : '-';
  }
  EXPECT_EQ(marks, "xx---");
}

// A second tap while the window is still being made leaves one window.
TEST_F(HomeJourney, TwoTapsOnTheRookieMarkOpenOneWindow) {
  goHome();
  waitForMenu();
  ASSERT_TRUE(gameMgr().isRookie());
  const auto panel = SceneObject::find("StatusPanel");
  // Both messages go straight to the panel with nothing awaited between them, so the second
  // arrives before the first window is ready.
  ASSERT_TRUE(panel->sendMessage("OnClickRookie"));
  ASSERT_TRUE(panel->sendMessage("OnClickRookie"));
  player.sees("13d left");
  // Gives a second window time to appear; counting at once could find one and miss the other.
  player.wait(1);
  EXPECT_EQ(SceneObject::findComponents<RookieInfoWindow>().size(), 1u);
}

// The rookie window goes with its panel, and the screen answers again.
TEST_F(HomeJourney, TheRookieWindowGoesWithItsPanel) {
  goHome();
  waitForMenu();
  ASSERT_TRUE(gameMgr().isRookie());
  const auto panel = SceneObject::find("StatusPanel");
  ASSERT_TRUE(panel->sendMessage("OnClickRookie"));
  player.sees("13d left");
  // The panel goes while its window is still open, which is the case that could leave the window
  // behind and the screen blocked.
  destroy(panel);
  player.wait(1);
  EXPECT_TRUE(SceneObject::findComponents<RookieInfoWindow>().empty());
  EXPECT_TRUE(player.canTap("MenuButton"));
}

TEST_F(HomeJourney, TheRookieNoticeAndFriendPointsAreTold) {
  // The rookie period ends at 1699999999, one second before the reply's server time, so it is just
  // over. The body stands in for the reply to the next HomeShow and must be set before the visit.
  server.inject(
      "HomeShow",
      Fault::body(
          R"({"user":{},"server_time":1700000000,"background":1000,)"
          R"("rookie_bonus":[{"end_time":1699999999}],"fp_reward":[{"from_user_num":3,"get_fp":45}]})"));
  goHome();
  player.sees("days as a rookie are over");
  player.tap("OK");
  player.sees("You have earned 45 Bond Points!");
}

TEST_F(HomeJourney, ARefusedRequestIsToldAndLeadsToTheTitle) {
  server.inject("HomeShow", Fault::refusal(SV_ERR::GENERIC, "The gates are shut."));
  goHome();
  // The bound lies below the date that the fixture sets, so a clock thrown back to zero by the
  // refusal would fail.
  player.sees("The gates are shut.");
  // A refusal carries no time of the server's: the clock keeps the one it had.
  EXPECT_GT(SVTime::Instance()->GetNow().unixSeconds(), 1'600'000'000);
  player.wait(1);
  player.tapScreen();
  waitForScene(SCENE_TITLE);
}

// One injected refusal answers one request. After the tap home asks again, gets the sandbox's
// normal reply and reaches its menu, where the plain refusal above ends at the title.
TEST_F(HomeJourney, ARefusalThatLeadsHomeAsksAgain) {
  Fault refusal = Fault::refusal(SV_ERR::GENERIC, "Try again.", 2);
  server.inject("HomeShow", refusal);
  goHome();
  player.sees("Try again.");
  // A wait in which nothing may happen: the menu must not open behind the message before it is
  // tapped away.
  player.wait(3);
  EXPECT_FALSE(Home::Instance()->back_ground_enabled());
  player.tapScreen();
  waitForMenu();
}

// The rules stand by at home, for the figures that its windows work out, and leave with it.
TEST_F(HomeJourney, OnlyTheFirstLoginIsToldToTheAdvertisingKit) {
  // Replaces the real kit with one that keeps the events in the order they were tracked.
  struct Kit : AdTrackingKit {
    std::vector<std::string> events;
    void trackEvent(std::string_view event) override { events.emplace_back(event); }
  };
  const auto kit = makePtr<Kit>();
  // Installed after the fixture's login, so nothing from that login is recorded.
  AdTrackingKit::current = kit;
  goHome(NaviBehaviourID::ReLogin);
  EXPECT_TRUE(kit->events.empty());
  sceneMgr().setNextSceneID(SCENE_SHOP);
  waitForScene(SCENE_SHOP);
  goHome(NaviBehaviourID::FirstLogin);
  EXPECT_EQ(kit->events, std::vector<std::string>{"FIRST_LOGIN"});
  // The pointer is static and outlives the test; left set, it would carry this kit into the tests
  // that follow.
  AdTrackingKit::current = nullptr;
}

TEST_F(HomeJourney, TheRulesAreReadyAtHomeAndLeaveWithIt) {
  EXPECT_FALSE(battle::BattlePluginMgr::getInstance());
  goHome();
  waitForMenu();
  EXPECT_TRUE(battle::BattlePluginMgr::getInstance());
  sceneMgr().setNextSceneID(SCENE_SHOP);
  waitForScene(SCENE_SHOP);
  EXPECT_FALSE(battle::BattlePluginMgr::getInstance());
}

// Back first hides the menu, and with the menu hidden it asks about leaving. Cancel stays at home,
// OK goes to the title.
TEST_F(HomeJourney, TheBackKeyAsksBeforeLeaving) {
  goHome();
  waitForMenu();
  player.wait(1);
  player.back();
  player.doesNotSee("Missions");
  player.wait(1);
  player.screenshot("home_menu_hidden");
  // The menu button stays to bring the menu back.
  EXPECT_TRUE(player.canTap("MenuButton"));
  player.back();
  player.tap("Cancel");
  player.wait(1);
  player.back();
  player.sees("Return to the title screen?");
  // Another press puts a new question in place of the first, rather than a second beside it.
  player.back();
  player.sees("Return to the title screen?");
  EXPECT_EQ(std::ranges::count(player.visibleTexts(), "Return to the title screen?"), 1);
  player.tap("Cancel");
  // Waits for the question to go, as the check after the next press could otherwise match the old
  // one.
  player.doesNotSee("Return to the title screen?");
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_HOME));
  player.back();
  player.sees("Return to the title screen?");
  player.tap("OK");
  waitForScene(SCENE_TITLE);
}

}  // namespace
