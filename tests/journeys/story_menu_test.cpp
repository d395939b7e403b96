/*
 * Drives the story screens as a player would, by tapping labels, and checks the outcome both on
 * screen and in the sandbox server's state. The first fixture starts at home, walks to the
 * chronicle menu, reads a story to its last line and returns through an optional result screen; a
 * derived fixture stops at the window that sells an event story. Two further fixtures enter the
 * character and main story selection scenes directly. Progress, item counts and injected replies
 * live in the server, so a test that needs a special state must set it before the screen or
 * request that reads it.
 */
#include "story/menu/story_menu.h"

#include "assets/archives/cpk_mgr.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/rewards.h"
#include "sandbox/server/handlers/story.h"
#include "story/playback/story_mgr.h"
#include "story/select/st_main_sl.h"
#include "support/app_test.h"
#include "ui/lists/banner_list.h"

namespace {

// The item that event stories are paid with here. The expected balances assume that the player
// starts with 50.
constexpr int32_t kMedal = 4001;

class StoryMenuJourney : public AppTest {
 protected:
  StoryMenuJourney() { launchInto(SCENE_HOME); }

  // Home, Story, Chronicle.
  void openStoryMenu() {
    // Waits before looking, because canSee only reports the present moment: a notice that is still
    // on its way would end the loop at once and then cover the Story button. The same pause
    // follows each OK, since another notice may come after it.
    player.wait(1);
    while (player.canSee("OK")) {
      player.tap("OK");
      player.wait(1);
    }
    player.tap("Story");
    player.tap("Chronicle");
    waitForScene(SCENE_STORY_MENU);
    player.sees("Prologue");
    player.wait(1);
  }

  // Taps through a story that only speaks, until it has said its last words.
  void readToTheEnd(std::string_view last_words) {
    // Works only for a story that needs nothing but taps. The caller must pass text from the final
    // line, because the closing tap below is the one that ends the story.
    waitForScene(SCENE_STORY);
    // The text is looked for before each tap, so the loop stops with the last words still on
    // screen. The limit of 60 keeps a story that never reaches them from looping forever.
    for (int taps = 0; taps < 60 && !player.canSee(last_words); ++taps) {
      player.wait(1);
      player.tapScreen();
    }
    // If the taps ran out, the failure is reported here with the missing words.
    player.sees(last_words);
    player.wait(0.5);
    player.tapScreen();
  }

  // The result screen, if the story brought anything, and back to the menu.
  void backToTheMenu() {
    // Makes up to 30 attempts, one a second. A story that brought nothing skips the result scene,
    // so the loop may end without a tap.
    for (int taps = 0; taps < 30 && !sceneMgr().isNowSceneID(SCENE_STORY_MENU); ++taps) {
      player.wait(1);
      // During a scene change there is nothing to press yet, so this round only waits. Tapping
      // here could hit the story or the menu instead of the result.
      if (!sceneMgr().isNowSceneID(SCENE_RESULT)) continue;
      // OK is tried before Next, so where both can be seen the OK is pressed. A bare tap on the
      // screen moves on when neither is there.
      if (player.canSee("OK")) {
        player.tap("OK");
      } else if (player.canSee("Next")) {
        player.tap("Next");
      } else {
        player.tapScreen();
      }
    }
    waitForScene(SCENE_STORY_MENU);
    player.wait(1);
  }

  // The beginner quest's finger, which shows on one target at a time.
  static bool pointsAt(const std::string& target) {
    // The finger is looked up by name, so "Menu_HomeBtn01" becomes "Menu_HomeBtn01_pointer". The
    // answer is false when that object is missing, has no children, or has an inactive first
    // child; the emptiness check must stay ahead of front().
    const Ref<SceneObject> pointer = SceneObject::find(target + "_pointer");
    return pointer && !pointer->children().empty() &&
           pointer->children().front()->activeInHierarchy();
  }

  static StoryMenu::PageID page() { return StoryMenu::Instance()->page(); }
  // Counts on the server rather than in the client's copy, so a test sees what was really spent.
  // The count is filled in by reference while edit runs.
  int32_t medals() {
    int32_t count = 0;
    server.edit([&](sandbox::Call& call) { count = sandbox::itemCount(call, kMedal); });
    return count;
  }
};

// The chronicle quest under way points at the home menu's story tile, and once it is read no
// longer.
TEST_F(StoryMenuJourney, TheChronicleQuestPointsAtTheStoryTileUntilItIsRead) {
  // Clears the notices here instead of calling openStoryMenu, which would leave home before the
  // finger could be checked.
  player.wait(1);
  while (player.canSee("OK")) {
    player.tap("OK");
    player.wait(1);
  }
  player.wait(1.5);
  EXPECT_TRUE(pointsAt("Menu_HomeBtn01"));
  player.screenshot("quest_guide_home");
  player.tap("Story");
  player.tap("Chronicle");
  waitForScene(SCENE_STORY_MENU);
  player.tap("Prologue");
  player.tap("Start");
  readToTheEnd("We have soup!");
  backToTheMenu();
  if (player.canSee("Back")) player.tap("Back");
  player.tap("Home");
  waitForScene(SCENE_HOME);
  // Gives a finger the same time to appear as in the first check. Without this pause the
  // expectation below could pass merely because nothing had been drawn yet.
  player.wait(1.5);
  EXPECT_FALSE(pointsAt("Menu_HomeBtn01"));
}

TEST_F(StoryMenuJourney, ChaptersLeadToEpisodesThatOpenOneAfterAnother) {
  openStoryMenu();
  player.sees("Ember Road");
  player.sees("The Drowned Bell");
  player.sees("NEW");
  player.screenshot("story_menu_chapters");

  player.tap("Prologue");
  player.sees("The Last Lamp");
  player.wait(1);
  player.screenshot("story_menu_episodes");
  player.tap("Start");
  readToTheEnd("We have soup!");
  backToTheMenu();

  // Back on the chapter's episodes: read, so no longer new.
  EXPECT_EQ(page(), StoryMenu::PageID::MainEpisode);
  player.sees("The Last Lamp");
  EXPECT_FALSE(player.canSee("NEW"));
  player.screenshot("story_menu_episode_cleared");

  player.tap("Back");
  player.tap("Ember Road");
  player.sees("Soup and Questions");
  player.sees("The Lamplighter's Map");
  player.wait(1);
  player.screenshot("story_menu_next_chapter");
  // A tap only selects a locked episode; Start on it says what opens it.
  player.tap("The Lamplighter's Map");
  // Leaves time for a message that the tap might raise; checked at once, its absence would prove
  // nothing.
  player.wait(0.5);
  player.doesNotSee("Read “Soup and Questions” first.");
  player.tap("Start");
  player.sees("Read “Soup and Questions” first.");
  player.wait(0.5);
  player.screenshot("story_menu_locked_episode");
  player.tap("Close");
  player.doesNotSee("Read “Soup and Questions” first.");
  // Zero means that no story is under way: the refused Start did not reach the server as a started
  // story.
  EXPECT_EQ(server.state<sandbox::StoryProgress>().playing, 0);

  player.tap("Soup and Questions");
  player.tap("Start");
  readToTheEnd("We leave at first light.");
  backToTheMenu();
  // The list is in reading order: 10001 from the Prologue, then 10101 for "Soup and Questions".
  // The second one is what lets the map episode start below.
  EXPECT_EQ(server.state<sandbox::StoryProgress>().cleared, (std::vector<int32_t>{10001, 10101}));
  player.tap("The Lamplighter's Map");
  player.tap("Start");
  readToTheEnd("Bring the soup.");
  backToTheMenu();
}

TEST_F(StoryMenuJourney, ACharacterStoryShowsItsLockReasonAndAnOpenOnePlays) {
  openStoryMenu();
  player.tap("Characters");
  player.sees("Orsel");
  player.sees("Vendra");
  player.wait(1);
  player.screenshot("story_menu_characters");

  player.tap("Orsel");
  player.sees("The Hearth Squire");
  player.wait(1);
  player.screenshot("story_menu_sections");
  player.tap("The Hearth Squire");
  player.sees("Six Winters of Firewood");
  player.sees("A Bigger Sword");
  player.wait(1);
  player.screenshot("story_menu_character_stories");

  // Taps the lock button itself, which gives the reason without selecting the story or pressing
  // Start.
  player.tap(Target("btn_LockInfoBtn").nth(0));
  player.sees("Read “Six Winters of Firewood” first.");
  player.screenshot("story_menu_character_locked");
  player.tap("Close");

  player.tap("Six Winters of Firewood");
  player.tap("Start");
  readToTheEnd("I was very good at hitting logs.");
  backToTheMenu();
  EXPECT_EQ(page(), StoryMenu::PageID::SubEpisode);
  // Character stories are recorded in a list of their own, apart from the main story's cleared
  // list.
  EXPECT_EQ(server.state<sandbox::StoryProgress>().sub_cleared, (std::vector<int32_t>{20010001}));
  player.sees("CLEAR");
  player.screenshot("story_menu_character_cleared");
  // Reading the first story opened the second, so no lock button is left on the page.
  EXPECT_FALSE(player.canSee("btn_LockInfoBtn"));
}

TEST_F(StoryMenuJourney, AnEventStoryIsBoughtOpenWithItsPriceOrRefusedWithout) {
  openStoryMenu();
  player.tap("Events");
  player.sees("The Lantern Fair");
  player.sees("The Frost Market");
  player.wait(1);
  player.screenshot("story_menu_events");

  player.tap("The Lantern Fair");
  player.sees("The Last Float");
  player.wait(1);
  player.screenshot("story_menu_event_stories");
  player.tap("The Last Float");
  // On a story that is not yet open, Start brings up the price window instead of playing it.
  player.tap("Start");
  player.sees("Pay the price below to open this story.");
  player.sees("You hold 50");
  player.wait(1);
  player.screenshot("story_release_window");
  player.tap("Release");
  player.doesNotSee("Pay the price below to open this story.");
  // The price is 30: 50 held less 30 leaves 20. Release only opens the story, so Start has to be
  // tapped again to play it.
  EXPECT_EQ(medals(), 20);
  player.sees("The Last Float");
  player.tap("Start");
  readToTheEnd("Then it cheers.");
  backToTheMenu();
  EXPECT_EQ(page(), StoryMenu::PageID::EventEpisode);

  // Twenty medals are too few for forty.
  player.tap("Back");
  player.tap("The Frost Market");
  player.tap("The Cold Smith's Stall");
  player.tap("Start");
  player.sees("You do not hold enough to open this story.");
  EXPECT_FALSE(player.canSee("Release"));
  player.wait(1);
  player.screenshot("story_release_window_short");
  player.tap("Cancel");
  player.doesNotSee("You do not hold enough to open this story.");
  EXPECT_EQ(medals(), 20);
}

}  // namespace

namespace {

class StoryReleaseJourney : public StoryMenuJourney {
 protected:
  // Ends with the price window open and nothing paid yet, so a test can still change how the
  // server will answer Release.
  void openTheLastFloat() {
    openStoryMenu();
    player.tap("Events");
    player.tap("The Lantern Fair");
    player.tap("The Last Float");
    player.tap("Start");
    player.sees("Pay the price below to open this story.");
  }
};

// A refused unlock leaves the window open and usable: it closes, and opens again.
TEST_F(StoryReleaseJourney, ARefusedUnlockLeavesTheWindowUsable) {
  openTheLastFloat();
  // Answers the next unlock request in place of the server's own handler, which is why no medals
  // are spent. It serves one request: the second Release below goes through and pays.
  server.inject("StoryEventUnlock", Fault::refusal(SV_ERR::ITEM_NOTENOUGH, "Not today."));
  player.tap("Release");
  player.sees("Not today.");
  player.screenshot("story_release_refused");
  player.tapScreen();
  player.doesNotSee("Not today.");
  player.tap("Cancel");
  player.doesNotSee("Pay the price below to open this story.");
  EXPECT_EQ(medals(), 50);

  // The episode is still selected after Cancel, so Start alone brings the window back.
  player.tap("Start");
  player.tap("Release");
  player.doesNotSee("Pay the price below to open this story.");
  EXPECT_EQ(medals(), 20);
}

// The server pays all of a price or none of it, and says why.
TEST_F(StoryReleaseJourney, TheServerRefusesAPriceThatIsNotHeldAndSpendsNothing) {
  // Leaves 50 - 15 = 35 medals, too few for the story requested below.
  server.edit([](sandbox::Call& call) { sandbox::spendItem(call, kMedal, 15); });
  const int32_t gold = gameMgr().user_info()->gold;
  openStoryMenu();
  // Sends the request directly, because the window offers no Release button when the player holds
  // too little. This reaches the server's own check of the price.
  StoryMgr::Instance()->StoryEventUnlockSend(30020001);
  player.sees("You do not have enough of that item.");
  EXPECT_EQ(medals(), 35);
  // Gold is compared as well as medals, so a price taken in part before the refusal would show.
  EXPECT_EQ(server.state<sandbox::Account>().user->gold, gold);
  EXPECT_TRUE(server.state<sandbox::StoryProgress>().unlocked.empty());
}

TEST_F(StoryMenuJourney, TheMainStoryBannerAtHomeLeadsToTheStories) {
  player.wait(1);
  while (player.canSee("OK")) {
    player.tap("OK");
    player.wait(1);
  }
  // Looks the list up afresh on each call, since home may not have built it yet; the wait below
  // tests for null before it asks for the index.
  const auto banners = [] { return SceneObject::findComponent<ui::common::BannerList>(); };
  // After the quest's banner comes the story's.
  player.waitFor([&] { return banners() && banners()->item_index() == 1; }, "the story's banner");
  player.tap(banners());
  waitForScene(SCENE_STORY_MENU);
  player.sees("Prologue");
}

}  // namespace

namespace {

class SubStorySelectJourney : public AppTest {
 protected:
  SubStorySelectJourney() { launchInto(SCENE_SUBSTORY_SELECT); }
};

// It opens on the sections of the first character, and starts the chosen story.
TEST_F(SubStorySelectJourney, ASectionLeadsToItsStoriesAndAnOpenOnePlays) {
  player.sees("The Hearth Squire");
  player.wait(1);
  player.screenshot("sub_story_select_sections");
  player.tap("The Hearth Squire");
  player.sees("A Bigger Sword");
  player.wait(1);
  player.screenshot("sub_story_select_stories");
  // From the stories, this button goes back to the sections rather than out of the scene.
  player.tap("BackHome");
  player.sees("The Hearth Squire");
  EXPECT_FALSE(player.canSee("A Bigger Sword"));
  player.tap("The Hearth Squire");
  // No story is tapped first: the page already has one selected, and the server's record below
  // shows it to be 20010001.
  player.tap("Start");
  waitForScene(SCENE_STORY);
  EXPECT_EQ(server.state<sandbox::StoryProgress>().playing_sub, 20010001);
}

}  // namespace

namespace {

class MainStorySelectJourney : public AppTest {
 protected:
  MainStorySelectJourney() { launchInto(SCENE_HOME); }
  // Kept out of the constructor so that a test can change the server's progress before the scene
  // reads it.
  void enter() {
    sceneMgr().setNextSceneID(SCENE_STORY_SELECT);
    waitForScene(SCENE_STORY_SELECT);
  }
};

// With every episode read, the navigator waits for the next one with the player.
TEST_F(MainStorySelectJourney, WithEverythingReadTheNavigatorWaits) {
  server.edit([](sandbox::Call& call) {
    call.state<sandbox::StoryProgress>().cleared = {10001, 10101, 10102, 10103,
                                                    10201, 10202, 10203, 10301};
  });
  enter();
  player.waitFor(
      [] { return ui::story::StMainSl_Waiting::Instance()->object()->activeInHierarchy(); },
      "the navigator");
  player.wait(1);
  player.screenshot("main_story_select_waiting");
  EXPECT_FALSE(player.canSee("Start"));
  player.sees("Recollections");
}

// The newest episode waits behind its lock; the recollection replays what has been reached.
TEST_F(MainStorySelectJourney, TheNewestEpisodeShowsItsLockAndTheRecollectionReplays) {
  enter();
  player.sees("A Whelp in the Belfry");
  player.sees("Read “The Bell Tower” first.");
  player.wait(1);
  player.screenshot("main_story_select_new");
  player.tap("Recollections");
  player.sees("The Long Night · Chapter 3");
  player.wait(1);
  player.screenshot("main_story_select_chapters");
  player.tap(Target("The Long Night · Chapter 0").nth(0));
  player.sees("The Last Lamp");
  player.wait(1);
  player.screenshot("main_story_select_episodes");
  player.tap("Start");
  waitForScene(SCENE_STORY);
  EXPECT_EQ(server.state<sandbox::StoryProgress>().playing, 10001);
}

// Back from the downloads, the recollection opens at the chapter whose voices were fetched.
TEST_F(MainStorySelectJourney, TheRecollectionReopensAtTheChapterItLeftFor) {
  constexpr int64_t kRecollection = 1;
  constexpr int32_t kChapter = 1;
  // The page data carries the page in its low byte and the chapter index above it: 1 << 8 | 1
  // gives 257. The shift binds tighter than the or, and the widening to 64 bits comes before it.
  sceneMgr().setNextSceneID(SCENE_STORY_SELECT,
                            {.page_data = int64_t{kChapter} << 8 | kRecollection});
  waitForScene(SCENE_STORY_SELECT);
  player.sees("The Long Night · Chapter 2");
  player.wait(1);
  EXPECT_EQ(StoryMgr::Instance()->select_chapter_idx, kChapter);
  player.sees("Ember Road");
}

}  // namespace

namespace {

// A chapter's voices download in place, behind a wall, and can be deleted again.
TEST_F(StoryMenuJourney, AChaptersVoicesAreFetchedAndDeletedInPlace) {
  // Starts with no archives installed, so the chapter's voices have to be downloaded. This comes
  // before the menu opens, which shows the download size only while the file is absent.
  installArchives({});
  openStoryMenu();
  player.sees("0.68 MB");
  player.tap(Target("voiceDLObject").nth(0));
  player.sees("The voices have arrived.");
  player.wait(0.5);
  player.screenshot("story_menu_voices_arrived");
  EXPECT_TRUE(CPKMgr::isExistCpkFile("cv_ep0100.cpk"));
  player.doesNotSee("0.68 MB");

  player.wait(3);
  // The same button now deletes, because the file is present. The size label returning at the end
  // shows that the chapter can be fetched again.
  player.tap(Target("voiceDLObject").nth(0));
  player.sees("The voices have been deleted.");
  EXPECT_FALSE(CPKMgr::isExistCpkFile("cv_ep0100.cpk"));
  player.sees("0.68 MB");
}

}  // namespace
