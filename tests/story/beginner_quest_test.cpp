/*
 * Runs QuestExecutor over a hand-built home reply in a launched story menu and plays its windows
 * by taps and waits. A test fills home.quests through addCleared, passes home to ExecQuest, and
 * then watches the counter that OnEndedQuestProcessFunc raises. That counter has to stand at 1
 * after a whole run, however many quests were shown.
 */
#include "assets/file_loader.h"
#include "engine/io/resources.h"
#include "platform/tracking/ad_tracking_kit.h"
#include "story/tutorial/quest_executor.h"
#include "support/app_test.h"

namespace {

class BeginnerQuests : public AppTest {
 protected:
  BeginnerQuests() {
    setScene("StoryMenu",
             R"(<Object component="SceneBaseBehaviour"><UiRoot><Backdrop/></UiRoot></Object>)");
    launchInto(SCENE_STORY_MENU);
    quests.OnEndedQuestProcessFunc += [this] { ++ended; };
  }

  void addCleared(std::string description, std::vector<std::string> comments, int32_t questid = 0) {
    home.quests.emplace_back().clear_quest = {
        {.questid = questid,
         .reward = {{.reward = {.type = REWARD_TYPE::GOLD, .num = 3000}}},
         .description = std::move(description),
         .clear_comment = std::move(comments)}};
  }

  QuestExecutor quests;
  proto::HomeShowReceiveData home;
  int32_t ended = 0;
};

TEST_F(BeginnerQuests, ClearedOnesShowInTurnAndATouchFinishesACommentBeforeItGoesOn) {
  addCleared("Reach the citadel.",
             {"Well done. That makes you a commander at last.", "Here is your pay."});
  // This entry has no cleared quest; the run has to pass over it and still reach the third one.
  home.quests.emplace_back();
  addCleared("Read the chronicle.", {});
  quests.ExecQuest(home);

  player.sees("Well");
  // This tap lands while the comment is still being written out and only completes it; the tap
  // after the screenshot moves on.
  player.tapScreen();
  EXPECT_TRUE(player.canSee("at last."));
  player.wait(1);
  // The button comes with her last word, not before.
  EXPECT_FALSE(player.canTap("OK"));
  player.screenshot("beginner_quest");
  player.tapScreen();
  player.sees("Here is your pay.");
  player.sees("OK");
  player.screenshot("beginner_quest_last_word");
  EXPECT_FALSE(player.canSee("Read the chronicle."));
  player.tap("OK");

  player.sees("Read the chronicle.");
  EXPECT_EQ(ended, 0);
  player.tap("OK");
  player.wait(1);
  EXPECT_EQ(ended, 1);
}

// The partner's kit hears of the quests that the quest table marks, and of no other.
TEST_F(BeginnerQuests, AMarkedQuestClearedIsToldToTheAdvertisingKit) {
  struct Kit : AdTrackingKit {
    std::vector<std::string> events;
    void trackEvent(std::string_view event) override { events.emplace_back(event); }
  };
  const auto kit = makePtr<Kit>();
  AdTrackingKit::current = kit;
  addCleared("Save a deck.", {"A fine deck."}, 102);
  addCleared("Read the chronicle.", {"Well read."}, 7);
  quests.ExecQuest(home);
  player.sees("A fine deck.");
  EXPECT_THAT(kit->events, testing::ElementsAre("BEGINNER_QUEST"));
  // Finishes comments by touching the screen and closes windows with OK, for at most 20 rounds of
  // half a second, so a run that never ends fails below instead of hanging.
  for (int taps = 0; taps < 20 && ended == 0; ++taps) {
    player.canTap("OK") ? player.tap("OK") : player.tapScreen();
    player.wait(0.5);
  }
  EXPECT_EQ(ended, 1);
  EXPECT_THAT(kit->events, testing::ElementsAre("BEGINNER_QUEST"));
  // The kit is held in a static, which would otherwise carry over into later tests.
  AdTrackingKit::current = nullptr;
}

TEST_F(BeginnerQuests, AWindowThatFailsToLoadIsPassedOver) {
  fileLoader().clearCatalog();
  Resources::add("03_UI_Assets/Home/Home_TutorialWindow.xml", "<Broken/>");
  expectError("Broken");
  addCleared("Lost", {"Unheard"});
  quests.ExecQuest(home);
  player.waitFor([&] { return ended == 1; });
}

}  // namespace
