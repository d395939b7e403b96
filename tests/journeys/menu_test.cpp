/*
 * Drives the home menu in the running app: it taps entries, changes the player's notices, unlock
 * bits and points, and checks the scene, message, mark or title that follows. The fixture launches
 * the app, often with blank destination scenes, and its helpers wait out the slides before the
 * next tap. notify() and setUnlocks() replace the record held by gameMgr(), so they come after a
 * launch. Other tests reach past the buttons and call the menu, its title plate, its item row or
 * its marks directly, to catch states a tap would hardly hit.
 */
#include "ui/parts/menu/menu.h"

#include "engine/io/resources.h"
#include "journeys/home_entries.h"
#include "shared/global/sv_time.h"
#include "shared/text/str_table.h"
#include "shop/eventpage/event_page_mgr.h"
#include "shop/windows/cmn_window_item_use.h"
#include "support/app_test.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/gauges/bar_base.h"
#include "ui/lists/banner_list.h"
#include "ui/parts/menu/menu_item_mgr.h"
#include "ui/parts/menu/menu_pop.h"
#include "ui/sliding/ui_animation.h"

namespace {

// Enough of a scene to arrive in: a behaviour, a UI root and a backdrop, with none of the
// destination's own parts.
constexpr std::string_view kBlankScene =
    R"(<Object component="SceneBaseBehaviour"><UiRoot><Backdrop/></UiRoot></Object>)";

class MenuJourney : public AppTest {
 protected:
  void launchHome() {
    launchInto(SCENE_HOME);
    waitForMenu();
  }

  // The blank scenes are set before the launch, so they are in place when a button leads to one.
  // The tests can then check where the menu leads without depending on what the destination needs.
  void launchWithEveryScene() {
    for (const Route& route : kHomeEntries) setScene(scene::nameOf(route.scene), kBlankScene);
    setScene(scene::nameOf(SCENE_STAGE), kBlankScene);
    launchHome();
  }

  // Instance() is tested first because the menu may not exist yet while the scene loads. The extra
  // half second lets the panels come to rest, so that the next tap finds its button in place.
  void waitForMenu() {
    player.waitFor([] { return menu::Menu::Instance() && menu::Menu::Instance()->is_open(); },
                   "the menu");
    player.wait(0.5);
  }

  // Takes the button's name without its prefix: tap("Battle") presses "Menu_Battle". The menu's
  // own opener, "MenuButton", has no such prefix and goes through player.tap(). The wait gives a
  // page time to change before the next button of a path is pressed.
  void tap(const std::string& button) {
    player.tap("Menu_" + button);
    player.wait(0.4);
  }

  // As if the next reply had brought it.
  static void notify(const std::function<void(proto::HomeNotificationInfo&)>& change) {
    // Changes a copy and hands that over as a new record, so the fields the caller leaves alone
    // keep their values. It reads the present record, so one must exist: it can't follow
    // setNotificationInfo(nullptr).
    auto info = makePtr<proto::HomeNotificationInfo>(*gameMgr().notification_info());
    change(*info);
    gameMgr().setNotificationInfo(info);
  }
  // Replaces the whole mask, one bit for each FEATURE_TYPE value. -1 has every bit set and unlocks
  // everything, 0 locks everything, and 1 << n leaves just feature n open.
  static void setUnlocks(int64_t flags) {
    notify([&](auto& info) { info.unlock_feature_flag = flags; });
  }

  // Also checks that the tap closed the message, so the caller can go on pressing menu buttons
  // that it covered.
  void dismiss(std::string_view message) {
    player.sees(message);
    player.wait(0.5);
    player.tapScreen();
    player.doesNotSee(message);
  }

  // Asks for the duel through the menu from the missions, with no home notices known.
  void askForTheDuelFromTheMissions() {
    launchWithEveryScene();
    tap("HomeBtn04");
    waitForScene(SCENE_MISSION);
    // Dropped after the missions are reached, so that the menu opened next has to work without the
    // record.
    gameMgr().setNotificationInfo(nullptr);
    player.tap("MenuButton");
    for (const char* button : {"Battle", "Contests", "Duel"}) tap(button);
  }

  // For screens where the menu starts closed: MenuButton opens it first. Waiting for the scene and
  // then for the menu leaves the caller free to tap at once.
  void goHomeByTheMenu() {
    player.tap("MenuButton");
    tap("Home");
    waitForScene(SCENE_HOME);
    waitForMenu();
  }
};

TEST_F(MenuJourney, EveryEntryLeadsToItsScene) {
  launchWithEveryScene();
  for (const Route& route : kHomeEntries) {
    SCOPED_TRACE(route.buttons.back());
    // Set inside the loop, so each route starts with everything open, whatever the trip before did
    // to the record.
    setUnlocks(-1);
    // A route lists its buttons in the order they are pressed, from the home row down to the entry
    // that changes the scene.
    for (const std::string& button : route.buttons) tap(button);
    waitForScene(route.scene);
    goHomeByTheMenu();
  }
}

// Runs in two halves: first the counts and marks that a notice brings, then the answers of locked
// entries. Unlocking a single feature afterwards gives both locked and open entries side by side
// on the same page.
TEST_F(MenuJourney, LockedEntriesSaySoAndMarksFollowTheNotifications) {
  launchWithEveryScene();
  notify([](auto& info) {
    info.present_num = 12;
    info.friend_request_num = 3;
    info.is_story_main = info.is_boss_solo = info.is_gacha_new = 1;
  });
  player.sees("12");
  player.screenshot("menu_marks");
  for (const char* item : {"HomeBtn01", "Battle", "Quest", "Explore", "Knight", "Friend", "Shop"}) {
    tap(item);
    player.screenshot(fmt::format("menu_{}", item));
  }

  // One bit is left on. The present count goes although present_num is still 12, because the
  // presents' own feature is now locked.
  setUnlocks(int64_t{1} << toInt(FEATURE_TYPE::TEAMBATTLE_SOLO));
  player.doesNotSee("12");
  // An item whose every entry is locked answers as a whole.
  for (const char* item : {"Knight", "Gacha"}) {
    tap(item);
    dismiss("This part of the game is still locked.");
  }
  // The locked answers above must leave the player at home; a scene change begun behind the
  // message would show here.
  EXPECT_EQ(sceneMgr().now_scene_id(), SCENE_HOME);
  tap("Battle");
  tap("Quest");
  player.screenshot("menu_locked");
  // A single locked entry has a message of its own, shorter than the one for a whole item.
  tap("Online");
  dismiss("This is still locked.");
  // The trial answers as a whole item does.
  tap("Trial");
  dismiss("This part of the game is still locked.");
  // The one unlocked feature: its button still works after its neighbours on the page have
  // refused.
  tap("Solo");
  waitForScene(SCENE_TEAM_START_ONE);
}

TEST_F(MenuJourney, ThePresentRingsWhilePresentsWaitAndStopsWhenTheyAreGone) {
  launchHome();
  const auto ring =
      SceneObject::find("HomeItem")->findDescendant("m_present_anim")->getComponent<UI_Animation>();
  // The ring needs both this bit and a count above 0. The test takes away first the count, then
  // the bit.
  const auto has_presents = int64_t{1} << toInt(FEATURE_TYPE::HOME_PRESENT);
  setUnlocks(has_presents);
  notify([](auto& info) { info.present_num = 2; });
  EXPECT_TRUE(ring->IsPlaying());
  // Long enough to tell a ring that keeps going from one that plays a single short run.
  player.wait(5);
  EXPECT_TRUE(ring->IsPlaying());

  // The flag is shared with the callback, so it stays valid however long the animation holds on to
  // it. It turns true when the count drops to 0, which shows that a stopped animation still tells
  // its caller.
  const auto stopped = makePtr<bool>(false);
  ring->PlayAnimation([stopped] { *stopped = true; });
  notify([](auto& info) { info.present_num = 0; });
  // Checked with no wait: the ring stops within the call that sets the new record.
  EXPECT_FALSE(ring->IsPlaying());
  EXPECT_TRUE(*stopped);

  // Locked, the count goes and the ring stops with it.
  notify([](auto& info) { info.present_num = 4; });
  EXPECT_TRUE(ring->IsPlaying());
  setUnlocks(0);
  player.wait(0.2);
  EXPECT_FALSE(ring->IsPlaying());
}

// The race is one of the arena's contests: it opens with the arena, whatever the raids' state.
TEST_F(MenuJourney, TheTeamRaceOpensWithTheArena) {
  launchWithEveryScene();
  // Every bit but the arena's. If the race hung on any other feature, it would open here.
  setUnlocks(~(int64_t{1} << toInt(FEATURE_TYPE::PVP)));
  for (const char* button : {"Battle", "Contests", "Relay"}) tap(button);
  dismiss("This is still locked.");
  EXPECT_EQ(sceneMgr().now_scene_id(), SCENE_HOME);

  // The reverse mask, with the arena's bit alone. The menu still stands on the contests page, so
  // Relay can be pressed without walking the path again.
  setUnlocks(int64_t{1} << toInt(FEATURE_TYPE::PVP));
  tap("Relay");
  waitForScene(SCENE_TEAMRACE_ENTRY);
}

// The arena pages lose their third rows, so the tower is reached from home alone; the battle
// item's banners give way to its pages.
TEST_F(MenuJourney, TheArenaPagesDropTheirThirdRow) {
  launchWithEveryScene();
  setUnlocks(-1);
  for (const char* button : {"Battle", "Contests"}) tap(button);
  EXPECT_TRUE(player.canTap("Menu_Duel"));
  EXPECT_TRUE(player.canTap("Menu_Relay"));
  // The name is given without the "Menu_" prefix that the two buttons above carry.
  EXPECT_FALSE(player.canTap("Btn03"));
  const auto battle = SceneObject::find("BattleItem");
  for (const char* page : {"RaceClimb", "Climb"}) {
    SCOPED_TRACE(page);
    // activeInHierarchy() also counts a row as gone when one of its parents is switched off.
    EXPECT_FALSE(battle->findDescendant(fmt::format("{}_05", page))->activeInHierarchy());
  }
  // Search::All reaches switched-off objects too. The list is expected to be off, so a search
  // among the active ones would not find it.
  const auto banners = battle->getComponentInChildren<ui::common::BannerList>(Search::All);
  EXPECT_FALSE(banners->object()->activeSelf());
  player.screenshot("menu_arena_page");
}

// Opened over a screen, the menu covers the title with its own page and gives the title back when
// closed. The last part checks when a new title takes over: with the plate out of view at once,
// otherwise after it has slid away.
TEST_F(MenuJourney, OverAScreenItComesBackToItsPageAndRestoresTheTitle) {
  launchWithEveryScene();
  for (const char* button : {"Battle", "Contests", "Duel"}) tap(button);
  waitForScene(SCENE_PVP_START_NPC);
  const auto title = menu::Menu::Instance()->title();
  title->SetQuestTitle(menu::Title::StageSelect_Normal, true, true);
  player.wait(0.5);
  player.screenshot("menu_bar");

  player.tap("MenuButton");
  // A line of the contests page, where Duel was pressed: the menu reopens there and not at its
  // first page.
  player.sees("Face another commander");
  player.doesNotSee("Choose a Stage");
  player.wait(0.5);
  player.screenshot("menu_over_screen");
  player.back();
  player.sees("Choose a Stage");
  player.doesNotSee("Face another commander");

  // With false the plate closes. The old text must stay on it while it slides out, so now_title()
  // changes later and not within the call.
  title->SetTitle(menu::Title::Deck, false);
  EXPECT_EQ(title->now_title(), menu::Title::StageSelect_Normal);
  player.wait(0.5);
  EXPECT_EQ(title->now_title(), menu::Title::Deck);
  // The plate is already out, so there is nothing to wait for and the title changes at once.
  title->SetTitle(menu::Title::Mission, false);
  EXPECT_EQ(title->now_title(), menu::Title::Mission);
}

// A second change that comes while the plate is on its way out takes the first one's place; the
// text stays until the plate is out, and both callers hear when it is.
TEST_F(MenuJourney, TheLaterOfTwoWaitingTitlesShowsOnceThePlateIsOut) {
  launchWithEveryScene();
  for (const char* button : {"Battle", "Contests", "Duel"}) tap(button);
  waitForScene(SCENE_PVP_START_NPC);
  const auto title = menu::Menu::Instance()->title();
  // The plate must be open to begin with; from a closed one the titles below would change at once
  // and never have to wait.
  title->SetTitle(menu::Title::Profile, true);
  player.wait(0.5);

  int32_t heard = 0;
  const auto hear = [&heard] { ++heard; };
  title->SetTitle(menu::Title::Deck, false, hear);
  // Short enough to catch the plate in mid-slide, with the first change still waiting.
  player.wait(0.05);
  title->SetTitle(menu::Title::Mission, false, hear);
  EXPECT_EQ(title->now_title(), menu::Title::Profile);
  EXPECT_EQ(heard, 0);
  player.wait(0.5);
  EXPECT_EQ(title->now_title(), menu::Title::Mission);
  // Deck's caller is told too, although Deck itself is not shown: one call for each SetTitle().
  EXPECT_EQ(heard, 2);
  EXPECT_FALSE(title->is_open());
}

TEST_F(MenuJourney, AHiddenMenuButtonComesBackWithTheNextArrangement) {
  launchWithEveryScene();
  for (const char* button : {"Battle", "Contests", "Duel"}) tap(button);
  waitForScene(SCENE_PVP_START_NPC);
  const Ref<menu::Menu> menu = menu::Menu::Instance();
  // The button is hidden through an arrangement, not by switching it off, so a later SetupOpen()
  // with another arrangement has to bring it back in working order.
  menu->SetupOpen(menu::Menu::kHidden, false);
  player.wait(0.5);
  EXPECT_FALSE(player.canTap("MenuButton"));
  menu->SetupOpen(menu::Menu::kWithStatus, false);
  player.wait(0.5);
  player.tap("MenuButton");
  player.sees("Face another commander");
}

TEST_F(MenuJourney, AMainMenuHiddenWhileOpenSlidesInAgainWhenNextOpened) {
  launchWithEveryScene();
  for (const char* button : {"Battle", "Contests", "Duel"}) tap(button);
  waitForScene(SCENE_PVP_START_NPC);
  const Ref<menu::Menu> menu = menu::Menu::Instance();
  menu->OpenMainMenu(menu::ITEM::None);
  player.wait(0.5);
  // The checks follow with no wait: Hide() has to close the open row within the call. The row must
  // not keep thinking it is open, or the next OpenMainMenu() would leave it out of sight.
  menu->Hide();
  EXPECT_FALSE(menu->is_open());
  EXPECT_FALSE(player.canTap("Menu_Home"));
  menu->SetupOpen(menu::Menu::kWithStatus, false);
  menu->OpenMainMenu(menu::ITEM::None);
  player.wait(0.5);
  EXPECT_TRUE(menu->is_open());
  tap("Home");
  waitForScene(SCENE_HOME);
}

// The closed row is put away, and still follows each home event for its next opening.
TEST_F(MenuJourney, AClosedMainMenuFollowsTheHomeEventForItsNextOpening) {
  launchWithEveryScene();
  setUnlocks(-1);
  tap("HomeBtn04");
  waitForScene(SCENE_MISSION);
  // waitForMenu() would not do here: it waits for an open menu, and over the missions the menu
  // starts closed.
  player.waitFor([] { return menu::Menu::Instance() != nullptr; }, "the menu");
  player.wait(0.5);
  const Ref<menu::Menu> menu = menu::Menu::Instance();
  EXPECT_FALSE(menu->is_open());
  EXPECT_FALSE(player.canTap("Menu_Home"));

  // In event mode the event's banner takes the place of the plain buttons.
  const int64_t end = Global::UnixTime::ToUnixTime(SVTime::Instance()->GetNow().AddSeconds(3600));
  // The first round gives an event, the second takes it away. Both changes are made while the row
  // is closed, so the banner seen after opening shows whether the closed row took them in.
  for (const auto& [event, shows_event] :
       {std::pair{std::optional(proto::HomeEventInfo{.eventid = 1, .end_time = int32_t(end)}),
                  true},
        std::pair{std::optional<proto::HomeEventInfo>(), false}}) {
    SCOPED_TRACE(shows_event);
    EventPageMgr::Instance()->SetHomeEventInfo(event);
    menu->OpenMainMenu(menu::ITEM::Home);
    player.wait(0.5);
    EXPECT_EQ(player.canTap("m_mainEventTex"), shows_event);
    menu->CloseMenu();
    player.wait(0.5);
    EXPECT_FALSE(player.canTap("Menu_Home"));
  }
}

// An item left while its panels still slide in answers its buttons when it is next chosen.
TEST_F(MenuJourney, AnItemLeftInMidSlideStillAnswersWhenChosenAgain) {
  launchWithEveryScene();
  setUnlocks(-1);
  const auto row = SceneObject::find("Menu_MainBtn")->getComponent<menu::Menu_ItemMgr>();
  // The two calls come back to back with no frame between them, so the battle item is left while
  // its panels have just begun to move. A wait here would let the slide end and lose the case.
  row->SelectItem(menu::ITEM::Battle, 0);
  row->SelectItem(menu::ITEM::Home, menu::Menu_ItemMgr::kKeepPage);
  player.wait(0.5);
  // Back to the battle item the usual way; its Solo button must answer although the first slide
  // was cut short.
  tap("HomeBtn02");
  tap("Solo");
  waitForScene(SCENE_TEAM_START_ONE);
}

// Each part that is gone leaves its own step undone; the parts still there hide.
TEST_F(MenuJourney, AMenuWithoutOneOfItsPartsStillHides) {
  launchWithEveryScene();
  for (const char* button : {"Battle", "Contests", "Duel"}) tap(button);
  waitForScene(SCENE_PVP_START_NPC);
  const Ref<menu::Menu> menu = menu::Menu::Instance();
  // The scene's UI root holds the parts.
  const auto root = SceneObject::find("MenuButton")->parent()->parent();
  const std::vector<std::string> parts = {"m_menu_btn", "m_filter", "m_menu_bar", "Menu_MainBtn"};
  // Parts stay destroyed from round to round: the first round lacks one of the four, the last
  // lacks them all, and the menu must still set up, open and hide.
  for (const std::string& gone : parts) {
    SCOPED_TRACE(gone);
    menu->SetupOpen(menu::Menu::kWithStatus, false);
    menu->OpenMainMenu(menu::ITEM::None);
    player.wait(0.5);
    destroy(root->findDescendant(gone));
    // Gives the destroyed part time to leave the scene, so that Hide() really meets the gap.
    player.wait(0.1);
    menu->Hide();
    for (const std::string& part : parts) {
      // Parts destroyed in this or an earlier round are skipped; those still there must be
      // switched off.
      if (const auto left = root->tryFindDescendant(part)) {
        EXPECT_FALSE(left->activeSelf()) << part;
      }
    }
  }
  EXPECT_FALSE(menu->is_open());
}

TEST_F(MenuJourney, HoldingTheStatusPanelShowsTheRecoveryTimes) {
  launchHome();
  // 2 of 3 points with 125 seconds to go is 2:05 on the label, so seeing 2:04 shows that the
  // countdown runs.
  gameMgr().setUserInfoAp(2, 3, 125);
  gameMgr().setUserInfoBp(12, 10, 0);
  // The two purses are shown as one sum: 700 + 77 = 777.
  gameMgr().setUserInfoCoin(700, 77);
  player.sees("2:04");
  player.sees("777");
  player.press("StatusHold");
  player.sees("Full at");
  player.sees("EXP to the next level");
  player.wait(0.5);
  player.screenshot("menu_status");
  player.release();
  player.doesNotSee("Full at");
}

// The moment of a full gauge comes after the points: the pop-up waits for it, and points above the
// maximum are full too.
TEST_F(MenuJourney, TheStatusPopupTellsWhenTheNewPointsAreFull) {
  launchHome();
  // 12 of 10 is already full, so the moment looked for below can only be that of the AP.
  gameMgr().setUserInfoBp(12, 10, 0);
  gameMgr().setUserInfoAp(2, 3, 125);
  // Worked out right after the points are set, because the text is compared to the second.
  const DateTime full = SVTime::Instance()->GetNow().AddSeconds(125);
  player.press("StatusHold");
  player.sees(StrTable::format(StrTable::MENU, 100, 11, full.Month(), full.Day(), full.Hour(),
                               full.Minute(), full.Second()));
  player.release();

  gameMgr().setUserInfoAp(5, 3, 0);
  player.press("StatusHold");
  // Looked for first, so that the pop-up is known to be up before the missing line is checked.
  player.sees("EXP to the next level");
  player.doesNotSee("Full at");
  player.release();

  // Points above the maximum keep the stopped countdown; exactly at the maximum it goes.
  const auto apTime = []() -> Label* {
    // The panel holds several labels, so the one wanted is picked by its object's name. It is
    // looked up anew on each call, and null means the panel has none.
    for (const auto& label :
         SceneObject::find("StatusPanel")->getComponentsInChildren<Label>(Search::All)) {
      if (label->object()->name() == "m_ap_time_label") return label.get();
    }
    return nullptr;
  };
  ASSERT_TRUE(apTime());
  // 5 of 3 points with 0 seconds left: the label stays enabled and stands at 0:00.
  player.waitFor([&] { return apTime()->enabled() && apTime()->text() == "0:00"; },
                 "the AP countdown at 0:00");
  // 3 of 3, exactly the maximum, switches the label off.
  gameMgr().setUserInfoAp(3, 3, 0);
  player.waitFor([&] { return !apTime()->enabled(); }, "the AP countdown to go");
}

// A panel laid out with fewer AP icons fills the ones it has.
TEST_F(MenuJourney, AStatusPanelWithFewerApIconsFillsThoseItHas) {
  std::string menu = Resources::read("scenes/Menu.xml").value();
  const std::string icons = R"(<Repeat count="3"><Sprite id="m_ap_icon")";
  // Guards the next line: were the layout to change, find() would give npos and replace() would
  // throw instead of failing with a clear check.
  ASSERT_NE(menu.find(icons), std::string::npos);
  menu.replace(menu.find(icons), icons.size(), R"(<Repeat count="2"><Sprite id="m_ap_icon")");
  // Done before the launch, so that the menu is built from the changed layout.
  Resources::add("scenes/Menu.xml", menu);
  launchHome();
  // Three points for two icons: the third has no icon to fill and must be passed over.
  gameMgr().setUserInfoAp(3, 3, 0);
  const auto panel = SceneObject::find("StatusPanel");
  std::vector<std::string> shown;
  for (const auto& icon : panel->getComponentsInChildren<Sprite>(Search::All)) {
    if (icon->object()->name() == "m_ap_icon") shown.push_back(icon->spriteName());
  }
  EXPECT_THAT(shown, testing::ElementsAre("Menu_Ap_01", "Menu_Ap_01"));
}

// The menu fills the panel before it is first shown, and no record comes after.
TEST_F(MenuJourney, TheStatusBarsKeepTheValuesGivenWhileThePanelWasHidden) {
  setScene(scene::nameOf(SCENE_PVP_START_NPC), kBlankScene);
  // Starts straight in this scene instead of at home, so the panel gets its values before it is on
  // screen.
  launchInto(SCENE_PVP_START_NPC);
  player.waitFor(
      [] {
        const auto panel = SceneObject::find("StatusPanel");
        return panel && panel->activeInHierarchy();
      },
      "the status panel");
  player.wait(0.5);
  const auto panel = SceneObject::find("StatusPanel");
  for (const char* bar : {"m_exp_bar", "m_bp_bar"}) {
    // Search::All finds a gauge that is switched off as well, so a lost value fails the check
    // below by the bar's name.
    const auto gauge =
        panel->findDescendant(bar)->getComponentInChildren<ui::common::SpriteBar>(Search::All);
    EXPECT_TRUE(gauge->object()->activeSelf()) << bar;
  }
}

TEST_F(MenuJourney, TheArenaIsShutDuringItsResetAndExploringNeedsAPoint) {
  launchWithEveryScene();
  // The reset lasts 7550 seconds, 125 minutes and 50 seconds, and is told as 125. The odd 50
  // seconds leave room for the time the taps take before the figure would drop to 124.
  notify([](auto& info) { info.pvp_reset = {kStartTime, kStartTime + 125 * 60 + 50}; });
  tap("HomeBtn03");
  dismiss("about 125 min");

  // No AP at all, so setting out offers the window for using an item instead of going.
  gameMgr().setUserInfoAp(0, 3, 600);
  tap("Explore");
  tap("SetOut");
  player.waitFor([] { return bool(SceneObject::findComponent<ui::cmn::CmnWindowItemUse>()); });
}

TEST_F(MenuJourney, WithoutTheArenasScheduleTheArenaLeadsHome) {
  askForTheDuelFromTheMissions();
  dismiss("arena cannot be reached");
  // Black hides the way home until the home screen fades in.
  Color cover;
  // Gives true when the layer holds a fade and fills in its colour, so both the cover and its
  // blackness are checked.
  EXPECT_TRUE(ScreenEffectMgr::Instance()->getFadeColor(cover, Global::LAYER::FADE));
  EXPECT_EQ(cover, kBlack);
  waitForScene(SCENE_HOME);
  waitForMenu();
  // The black that hid the way home is gone with the scene change.
  tap("HomeBtn04");
  waitForScene(SCENE_MISSION);
}

TEST_F(MenuJourney, AWayHomeThatIsHeldBackLeavesNoBlackBehind) {
  askForTheDuelFromTheMissions();
  // A callback that returns false holds the scene change back. It is added after the missions are
  // reached, or it would have stopped the way there too.
  sceneMgr().before_change_scene_callback += [](auto...) { return false; };
  dismiss("arena cannot be reached");
  player.wait(0.5);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_MISSION));
  EXPECT_FALSE(ScreenEffectMgr::Instance()->isExistFade(Global::LAYER::FADE));
  // Taken off again so that it holds back no later scene change.
  sceneMgr().before_change_scene_callback.clear();
}

TEST_F(MenuJourney, HidingTheMarksKeepsTheShopAndSummonNews) {
  launchHome();
  setUnlocks(-1);
  notify([](auto& info) { info.is_trade_shop_new = info.is_gacha_new = info.is_story_main = 1; });
  const auto group = [](std::string_view item, std::string_view name) {
    return SceneObject::find(item)->findChild(name)->getComponent<menu::Menu_Pop>();
  };
  ASSERT_TRUE(group("HomeItem", "m_pop_new")->IsShow());
  // With everything unlocked the shop has no lock to hide, so one is put up by hand. Without it
  // the check below would pass whatever HideNotification() did.
  group("ShopItem", "m_pop_lock")->Show(1);
  SceneObject::findComponent<menu::Menu_ItemMgr>()->HideNotification();
  EXPECT_FALSE(group("HomeItem", "m_pop_new")->IsShow());
  EXPECT_FALSE(group("ShopItem", "m_pop_lock")->IsShow());
  // These sub marks are asked for one by one, because they are the news that must outlive the
  // hiding.
  EXPECT_TRUE(group("ShopItem", "m_pop_new")->IsShowSub(0));
  EXPECT_TRUE(group("GachaItem", "m_pop_new")->IsShowSub(0));
}

// Screens that name themselves keep the title they have; any other unlisted screen has none.
TEST_F(MenuJourney, AScreenWithoutATitleClearsThePlate) {
  launchHome();
  const auto title = menu::Menu::Instance()->title();
  // Gives the plate a title first, so that keeping it and clearing it can be told apart.
  title->SetTitle(menu::Title::Mission);
  title->SetupScene(SCENE_RESULT);
  EXPECT_EQ(title->now_title(), menu::Title::Mission);
  title->SetupScene(SCENE_STAGE);
  EXPECT_EQ(title->now_title(), menu::Title::None);
  EXPECT_EQ(title->is_open(), title->is_prev_open());
}

TEST_F(MenuJourney, MainMarksFollowFromTheSubMarks) {
  launchWithEveryScene();
  const auto group = [](std::string_view item, std::string_view name) {
    return SceneObject::find(item)->findChild(name)->getComponent<menu::Menu_Pop>();
  };
  const auto locks = group("KnightItem", "m_pop_lock");
  // The main lock is checked before each new sub lock: it is still off with three of the four
  // shown.
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_FALSE(locks->IsShowMain());
    locks->Show(i);
    EXPECT_TRUE(locks->IsShowSub(i));
  }
  // With all four shown the main lock is on, and taking one sub lock away again does not put it
  // out.
  locks->Hide(0);
  EXPECT_TRUE(locks->IsShowMain());
  locks->AllHide();
  EXPECT_FALSE(locks->IsShow());

  const auto counts = group("HomeItem", "m_pop_batch");
  // Only the counts below: the arena's ranked battles of the day count here too.
  counts->AllHide();
  // The counts are added up for the main mark: 300 + 21 = 321.
  counts->Show(0, 300);
  counts->Show(1, 21);
  player.sees("321");
  // A count of 0 takes its sub mark away, and index 9 lies outside the group and is passed over.
  // The sum is therefore 21, not 26.
  counts->Show(0, 0);
  counts->Show(9, 5);
  EXPECT_EQ(counts->GetBatchNum(), 21);
  player.doesNotSee("300");
}

}  // namespace
