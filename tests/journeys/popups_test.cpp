/*
 * Follows pop-ups from the sandbox server's waiting list to the screen and back. A test posts
 * some, moves to a scene that asks for them, and closes or follows them one at a time; a PopupExec
 * receipt then takes each one seen off the server's list. The client's PopupMgr holds its own
 * queue, which a scene change empties while the server keeps what was not receipted. The tests
 * therefore compare both sides: the requests sent, the number still waiting on the server and the
 * number queued in the manager.
 */
#include "sandbox/server/handlers/popups.h"
#include "app/scene/simple_scene_mgr.h"
#include "assets/catalog/file_catalog.h"
#include "assets/file_loader.h"
#include "assets/local_content.h"
#include "assets/utility/scramble.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "net/api/core/popup.h"
#include "net/proto_mgr.h"
#include "platform/web/web_mgr.h"
#include "quest/missions/mission_views.h"
#include "shared/settings/settings_mgr.h"
#include "support/app_test.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/popups/popup_mgr.h"
#include "ui/parts/popups/popup_windows.h"

namespace {

using testing::HasSubstr;

class PopupsJourney : public AppTest {
 protected:
  // Starts in a shop reduced to a bare UI root, not at home, so a test can post its pop-ups before
  // the first visit that shows them. The scene has to be replaced before the launch loads it.
  PopupsJourney() {
    setScene("Shop", R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
    launchInto(SCENE_SHOP);
  }

  // The server numbers pop-ups from 1 in the order they are posted, and the receipts checked below
  // name those numbers.
  void post(std::vector<proto::PopupInfo> popups) {
    server.edit([&](sandbox::Call& call) {
      for (proto::PopupInfo& popup : popups) sandbox::postPopup(call, std::move(popup));
    });
  }
  void goHome() {
    sceneMgr().setNextSceneID(SCENE_HOME);
    waitForScene(SCENE_HOME);
  }
  // The loader no longer finds this template, or with none named, finds every one again.
  static void unlist(std::string_view name) {
    // The text is read from disk on each call and only the copy in memory is altered, which is why
    // a later call with no name restores everything.
    std::string text = readFile(localPatchFolder() + "catalog.dat");
    Utility::Scramble::Decode(text);
    // Drops whatever stands before the first version tag, so the parser begins there.
    text.erase(0, text.find("<v>"));
    FileCatalog& catalog = *fileLoader()._catalog();
    // Emptied first, or the entries of the earlier parse would still be found under the old name.
    catalog.Clean();
    // The name is replaced, not cut out, so the entry stays well formed and only a lookup by the
    // old name fails.
    catalog.ParseCatalogFile(name.empty() ? text : replaceAll(text, name, "Unlisted"), false);
    catalog.LoadVersionFile(FileLoader::GetVersionFileName());
  }
  // Counts the pop-ups with no receipt yet, whether or not the client has passed them over or
  // forgotten them.
  size_t waitingOnServer() { return server.state<sandbox::PopupBoard>().waiting.size(); }

  static proto::PopupInfo notice(std::string title, std::string body) {
    return {.popup_type = POPUP_TYPE::INFOMATION, .title_text = title, .body_text = body};
  }
  // The open_url is what Go follows and also what it reports in MissionURLOpen. The 30 coins are
  // the ×30 looked for on screen.
  static proto::PopupInfo mission() {
    return {.popup_type = POPUP_TYPE::MISSION,
            .body_text = "Win battles for the garrison.",
            .mission = {{.title = "Report for duty",
                         .rewards = {{.type = REWARD_TYPE::GOLD, .num = 2000},
                                     {.type = REWARD_TYPE::COIN, .num = 30}},
                         .open_url = "mission"}}};
  }
};

TEST_F(PopupsJourney, TheyShowInTurnAndTheirButtonsAndBannersLeadOn) {
  // Built on the configured information address, so the banner's link is a page of the game's own.
  // Opening it adds a query, hence the question mark expected after "invite".
  const std::string page = SettingsMgr::Instance()->settings()->info_url + "invite";
  std::string picture;
  server.edit([&](sandbox::Call& call) { picture = call.realm.urlOf("banners/story.png"); });
  // They get the numbers 1 to 5. The second has a type that gets no window here and the third a
  // destination that is no web page, so the player should meet only 1, 4 and 5.
  post({notice("Harvest Festival", "The fields are golden this week."),
        {.popup_type = POPUP_TYPE::CRYSTAL_SHOP, .title_text = "A shop of another kind"},
        {.popup_type = POPUP_TYPE::WEB_VIEW, .destination = "javascript:alert(1)"},
        {.popup_type = POPUP_TYPE::PRESENT,
         .banner_url = picture,
         .open_url = page,
         .title_text = "A Gift",
         .body_text = "A gift from the harvest."},
        mission()});
  goHome();
  player.sees("Harvest Festival");
  // The first reply that brought pop-ups made their manager, a service that outlives the scenes.
  const Ref<PopupMgr> popups = ServiceLocator<PopupMgr>::getInstance();
  ASSERT_TRUE(popups);
  EXPECT_EQ(popups->object()->parent(),
            ServiceLocator<ServiceLocatorRoot>::getInstance()->object());
  player.wait(1);
  player.screenshot("popup_notice");
  player.tap("Close");
  player.sees("A gift from the harvest.");
  // Closing sends the receipt, and it names the pop-up just closed, not the one that has come up
  // since.
  EXPECT_EQ(server.lastJson("PopupExec"), R"({"popupid":1,"is_system":0})");

  // Passed over: the next is the present.
  player.waitFor(
      [] {
        // The banner may be missing or present but inactive, so both are tested before it is
        // tapped.
        const Ref<SceneObject> banner = SceneObject::find("m_bunner_texture");
        return banner && banner->activeInHierarchy();
      },
      "the banner");
  player.wait(1);
  player.screenshot("popup_present_banner");
  player.tap(Target(SceneObject::find("m_bunner_texture")));
  player.wait(1);
  EXPECT_TRUE(browser.is_shown);
  EXPECT_THAT(browser.url, HasSubstr("/invite?"));
  // The page itself asks to be closed. The present's pop-up is still beneath it, and its own Close
  // is tapped next.
  browser.say("vexin:close");
  player.waitFor([] { return !webMgr().is_open(); }, "the page to close");

  player.tap("Close");
  player.sees("Report for duty");
  player.sees("×30");
  player.wait(1);
  player.screenshot("popup_mission");
  player.tap("Go");
  waitForScene(SCENE_MISSION);
  player.wait(1);
  EXPECT_FALSE(player.canSee("Win battles for the garrison."));
  EXPECT_EQ(server.lastJson("PopupExec"), R"({"popupid":5,"is_system":0})");
  EXPECT_EQ(server.lastJson("MissionURLOpen"), R"({"open_url":"mission"})");
  // Five posted less the receipts for 1, 4 and 5 leaves two: the pair passed over is never
  // reported as seen.
  EXPECT_EQ(waitingOnServer(), 2u);
  EXPECT_FALSE(ServiceLocator<PopupMgr>::Instance()->isBusy());
}

TEST_F(PopupsJourney, APresentLeadsToTheBoxAndASceneChangeForgetsTheRest) {
  post({{.popup_type = POPUP_TYPE::PRESENT,
         .title_text = "A Gift",
         .body_text = "Crystals for your first week.",
         .item_icon = {{.type = REWARD_TYPE::COIN, .num = 50}}},
        notice("Later", "Never shown here.")});
  goHome();
  player.sees("Crystals for your first week.");
  player.sees("×50");
  player.wait(1);
  player.screenshot("popup_present");
  // The button does two things: it reports this pop-up as seen and changes the scene, and that
  // change makes the client forget the second one.
  player.tap("Present Box");
  waitForScene(SCENE_PRESENT);
  player.wait(1);
  EXPECT_FALSE(player.canSee("Crystals for your first week."));
  EXPECT_FALSE(player.canSee("Never shown here."));
  // Two were posted and one receipted, so the forgotten notice is still on the server.
  EXPECT_EQ(waitingOnServer(), 1u);

  // The next visit home brings the one that was left.
  goHome();
  player.sees("Never shown here.");
}

// The watch on scene changes forgets what waits and ends, also when another check holds the change
// back; the pop-up on screen stays.
TEST_F(PopupsJourney, AHeldBackSceneChangeForgetsWhatWaitsAndEndsTheWatch) {
  post({notice("Harvest Festival", "The fields are golden this week."),
        notice("Maintenance", "The gates close at dawn.")});
  goHome();
  player.sees("Harvest Festival");
  // A reference to the live list, so the size read later includes what has been added and removed
  // since.
  auto& checks = sceneMgr().before_change_scene_callback;
  const size_t watched = checks.size();
  ASSERT_GE(watched, 1u);
  // This check refuses the change, but it was added last, so the pop-ups' own watch has run by
  // then.
  checks += [](auto...) { return false; };
  EXPECT_FALSE(sceneMgr().setNextSceneID(SCENE_SHOP));
  // Of the two posted, the waiting one is dropped and the one on screen still counts.
  EXPECT_EQ(ServiceLocator<PopupMgr>::Instance()->popupInfoCount(), 1);
  // One check was added and the watch took itself off: with 1 at first, 1 + 1 - 1 is 1 again. A
  // watch that stayed would make it 2.
  EXPECT_EQ(checks.size(), watched);
  EXPECT_TRUE(player.canSee("Harvest Festival"));
  // The refusing check would hold back any later scene change.
  checks.clear();
}

TEST_F(PopupsJourney, AFailedReceiptLeadsToTheTitleAndTheBackKeyClosesOne) {
  post({notice("Harvest Festival", "The fields are golden this week."),
        notice("Maintenance", "The gates close at dawn.")});
  goHome();
  player.sees("Harvest Festival");
  player.wait(1);
  // The back key counts as Close: it sends one receipt and brings up the next pop-up.
  player.back();
  player.sees("Maintenance");
  EXPECT_EQ(std::ranges::count(server.requests, "PopupExec"), 1);

  // Set up after the first receipt has gone through, so it is the second one that fails.
  // Dismissing the message then leads to the title.
  server.inject("PopupExec", Fault::refusal(SV_ERR::GENERIC, "The herald is away."));
  player.tap("Close");
  player.sees("The herald is away.");
  player.tapScreen();
  waitForScene(SCENE_TITLE);
}

// A receipt's reply that finds no queue, as after the queue has been let go, is dropped: it makes
// no new queue.
TEST_F(PopupsJourney, AReceiptWithNoQueueIsDropped) {
  ServiceLocator<PopupMgr>::delete_();
  // Lets a step pass, so the queue is really gone before the reply comes in.
  step();
  // The reply's handler is called directly, with an empty reply and no request behind it.
  api().onPopupExec({});
  EXPECT_FALSE(ServiceLocator<PopupMgr>::getInstance());
}

// A screen that asks for the pop-ups while one is up, as the summon and mission screens do once
// they have opened, waits for it: each receipt names its own pop-up.
TEST_F(PopupsJourney, AskingAgainWhileOneIsUpWaitsForIt) {
  post({notice("Harvest Festival", "The fields are golden this week."),
        notice("Maintenance", "The gates close at dawn.")});
  goHome();
  player.sees("Harvest Festival");
  ServiceLocator<PopupMgr>::Instance()->OpenPopUpWindow();
  player.wait(1);
  // The pop-up on screen stays in the queue until it is closed, so two are counted and asking
  // again has taken none off.
  EXPECT_EQ(ServiceLocator<PopupMgr>::Instance()->popupInfoCount(), 2);
  player.tap("Close");
  player.sees("Maintenance");
  // Had the second request moved the queue on, this receipt would name 2 while the player was
  // closing 1.
  EXPECT_EQ(server.lastJson("PopupExec"), R"({"popupid":1,"is_system":0})");
  player.tap("Close");
  player.waitFor([] { return !ServiceLocator<PopupMgr>::Instance()->isBusy(); },
                 "the last to close");
  EXPECT_EQ(server.lastJson("PopupExec"), R"({"popupid":2,"is_system":0})");
}

TEST_F(PopupsJourney, ANoticeShowsItsBannerWhichLeadsNowhere) {
  proto::PopupInfo welcome = notice("Welcome to the Citadel", "The garrison awaits your orders.");
  server.edit(
      [&](sandbox::Call& call) { welcome.banner_url = call.realm.urlOf("banners/welcome.png"); });
  // The same link that a present's banner follows. On a notice it is ignored, so it is the type
  // that decides and not a missing address.
  welcome.open_url = SettingsMgr::Instance()->settings()->info_url + "invite";
  post({welcome});
  goHome();
  player.sees("The garrison awaits your orders.");
  player.waitFor(
      [] {
        const Ref<SceneObject> banner = SceneObject::find("m_bunner_texture");
        return banner && banner->activeInHierarchy();
      },
      "the banner");
  player.wait(1);
  player.screenshot("popup_welcome");
  player.tap(Target(SceneObject::find("m_bunner_texture")));
  // Leaves time for a page to open, so that finding none means something.
  player.wait(1);
  EXPECT_FALSE(webMgr().is_open());
  player.sees("The garrison awaits your orders.");
}

TEST_F(PopupsJourney, TheSummonScreenShowsWhatWaits) {
  post({notice("Stars Align", "The circle burns bright tonight.")});
  // Goes straight to the summon scene, without passing through home, so the pop-up has to be asked
  // for by that screen.
  sceneMgr().setNextSceneID(SCENE_GACHA);
  waitForScene(SCENE_GACHA);
  player.sees("The circle burns bright tonight.");
  player.tap("Close");
  player.doesNotSee("The circle burns bright tonight.");
}

// Four rewards fit side by side, in the middle; more scroll.
TEST_F(PopupsJourney, AMissionsRewardsAreCentredAndScrollWhenMany) {
  const auto withRewards = [](std::string title, int32_t count) {
    proto::PopupInfo popup = mission();
    popup.mission[0].title = title;
    // Replaces the two rewards of the template with the given number of equal ones, so only the
    // count differs between cases.
    popup.mission[0].rewards.assign(count, {.type = REWARD_TYPE::GOLD, .num = 100});
    return popup;
  };
  post({withRewards("Six of them", 6), withRewards("Three of them", 3)});
  goHome();
  using Scroll = ui::common::CtrlClip::SCROLL;
  // A reward is 112 wide and the row starts left of the middle by half of what is shown. Three
  // take 336, so x is -168. Six do not fit: the view is four wide, 448, so x is -224 and the list
  // scrolls. The cases stand in the order in which they were posted.
  const std::tuple<std::string, Scroll, float> cases[] = {
      {"Six of them", Scroll::H, -2 * 112.f}, {"Three of them", Scroll::NONE, -1.5f * 112}};
  for (const auto& [title, scroll, x] : cases) {
    player.sees(title);
    player.wait(1);
    if (scroll == Scroll::H) player.screenshot("popup_mission_rewards");
    const auto list = SceneObject::findComponent<ui::InduceMissionWindow>()
                          ->object()
                          ->getComponentInChildren<ui::common::DynamicList>(Search::All);
    EXPECT_EQ(list->scroll(), scroll) << title;
    EXPECT_FLOAT_EQ(list->object()->localPosition().x, x) << title;
    // Closing this one brings up the next case's pop-up.
    player.back();
    player.doesNotSee(title);
  }
}

TEST_F(PopupsJourney, OneWhoseWindowFailsToLoadIsPassedOver) {
  // Must come before the visit home, so that the template is already missing when the notice's
  // window is asked for. The present uses another template and still loads.
  unlist("Popup_WindowInfo");
  post({notice("Harvest Festival", "The fields are golden this week."),
        {.popup_type = POPUP_TYPE::PRESENT, .body_text = "A gift from the harvest."}});
  goHome();
  player.sees("A gift from the harvest.");
  EXPECT_FALSE(player.canSee("Harvest Festival"));
}

TEST_F(PopupsJourney, AMissionsDetailsThatFailToLoadAreAskedForAgain) {
  unlist("Mission_InfoWindow");
  post({mission()});
  goHome();
  player.sees("Report for duty");
  player.tap("Details");
  // The failed load shows nothing, so a fixed wait stands in for an event to wait on.
  player.wait(1);
  EXPECT_FALSE(SceneObject::findComponent<MissionDetailWindow>());

  unlist("");
  // The same button works again: the failed load has not left the pop-up believing that its
  // details are open.
  player.tap("Details");
  player.waitFor(
      [] {
        const auto details = SceneObject::findComponent<MissionDetailWindow>();
        return details && details->isOpen();
      },
      "the mission's details");
}

TEST_F(PopupsJourney, ALockedFeatureIsToldAndThePopUpStays) {
  post({mission()});
  server.edit([](sandbox::Call& call) {
    // Clears the bits of both features and leaves the others. For features 2 and 5 the mask would
    // be the inverse of 0b100100. The shifts are made on 64-bit ones because the flags are that
    // wide.
    call.state<sandbox::Account>().unlock_feature_flag &=
        ~(int64_t{1} << toInt(FEATURE_TYPE::MISSION) | int64_t{1}
                                                           << toInt(FEATURE_TYPE::TEAMBATTLE_SOLO));
  });
  goHome();
  player.sees("Report for duty");
  player.tap("Go");
  player.sees("This part of the game is still locked.");
  player.tapScreen();
  player.doesNotSee("This part of the game is still locked.");
  player.sees("Report for duty");
  // Go was refused, so the pop-up has not been left and no receipt may go out.
  EXPECT_EQ(std::ranges::count(server.requests, "PopupExec"), 0);

  // A boss's notice leads to the solo raids, even while the menu keeps them locked.
  post({{.popup_type = POPUP_TYPE::QUEST,
         .title_text = "A Boss Appears",
         .body_text = "The moth of the Great Lamp is back.",
         .destination = "teambattle:3"}});
  // The boss's notice was posted after the player came home, and no scene changes here: it comes
  // up once the mission's pop-up has been closed.
  player.back();
  player.sees("The moth of the Great Lamp is back.");
  // Leaving the mission's pop-up reports it seen; the boss's notice is reported once, by its Fight.
  EXPECT_EQ(std::ranges::count(server.requests, "PopupExec"), 1);
  player.wait(1);
  player.screenshot("popup_quest");
  player.tap("Fight");
  waitForScene(SCENE_TEAM_START_ONE);
  EXPECT_EQ(std::ranges::count(server.requests, "PopupExec"), 2);
  // Both have been receipted by now, the mission's by the back key and the boss's by Fight.
  EXPECT_EQ(waitingOnServer(), 0u);
}

}  // namespace
