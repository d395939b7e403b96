#include "sandbox/server/handlers/rewards.h"
#include "sandbox/server/handlers/story.h"
#include "story/menu/story_menu.h"
#include "story/playback/story_mgr.h"
#include "support/app_test.h"

namespace {

class StoryMenuJourney : public AppTest {
 protected:
  StoryMenuJourney() { launchInto(SCENE_HOME); }

  void openStoryMenu() {
    player.wait(1);
    while (player.canSee("OK")) {
      player.tap("OK");
      player.wait(1);
    }
    player.tap("Story");
    player.wait(0.5);
    player.screenshot("story_menu_entry");
    player.tap("Chronicle");
    waitForScene(SCENE_STORY_MENU);
    player.sees("Prologue");
  }

  // Reads a story whose script only speaks, to its end.
  void readToTheEnd(std::string_view last_words) {
    waitForScene(SCENE_STORY);
    for (int taps = 0; taps < 20 && !player.canSee(last_words); ++taps) {
      player.wait(1.5);
      player.tapScreen();
    }
    player.sees(last_words);
    player.wait(0.5);
    player.tapScreen();
  }

  void leaveTheResult() {
    waitForScene(SCENE_RESULT);
    for (int taps = 0; taps < 30 && !sceneMgr().isNowSceneID(SCENE_STORY_MENU); ++taps) {
      player.wait(1);
      player.tapScreen();
    }
    waitForScene(SCENE_STORY_MENU);
  }
};

TEST_F(StoryMenuJourney, ChaptersLeadToEpisodesThatOpenOneAfterAnother) {
  openStoryMenu();
  player.sees("Ember Road");
  player.sees("The Drowned Bell");
  player.wait(1);
  player.screenshot("story_menu_chapters");

  player.tap("Prologue");
  player.sees("The Last Lamp");
  player.wait(1);
  player.screenshot("story_menu_episodes");
  player.tap("Start");
  readToTheEnd("We have soup!");
}

}  // namespace
