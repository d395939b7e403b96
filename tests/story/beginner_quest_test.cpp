#include "assets/file_loader.h"
#include "engine/io/resources.h"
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

  void addCleared(std::string description, std::vector<std::string> comments) {
    home.quests.emplace_back().clear_quest = {
        {.reward = {{.reward = {.type = REWARD_TYPE::GOLD, .num = 3000}}},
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
  home.quests.emplace_back();
  addCleared("Read the chronicle.", {});
  quests.ExecQuest(home);

  player.sees("Well");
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

TEST_F(BeginnerQuests, AWindowThatFailsToLoadIsPassedOver) {
  fileLoader().clearCatalog();
  Resources::add("03_UI_Assets/Home/Home_TutorialWindow.xml", "<Broken/>");
  expectError("Broken");
  addCleared("Lost", {"Unheard"});
  quests.ExecQuest(home);
  player.waitFor([&] { return ended == 1; });
}

}  // namespace
