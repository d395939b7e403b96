#include "battle/results/parts/dravel_result_set.h"
#include "battle/results/result_mgr.h"
#include "cards/box/card_mgr.h"
#include "collection/buddyinfo/buddy_info_buttons.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "engine/io/resources.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/story.h"
#include "story/playback/story_mgr.h"
#include "support/app_test.h"
#include "ui/gauges/bar_base.h"

namespace {

constexpr int32_t kStory = 7;
constexpr int32_t kDroppedCard = 10005001;

class StoryResultJourney : public AppTest {
 protected:
  StoryResultJourney() {
    setScene(scene::nameOf(SCENE_STORY_MENU),
             R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
    launchInto(SCENE_STORY_MENU);
    StoryMgr::Instance()->initialize();
  }

  // A story of one line, which the player reads to its end; `end_reply` answers its end instead
  // of the server.
  void playToTheEnd(std::string_view end_reply = "") {
    if (!end_reply.empty()) server.inject("StoryMainEnd", Fault::body(std::string(end_reply)));
    Resources::add("script/story/main/00007/00007_00.txt",
                   "Fade 0,0,0,255 0,0,0,0 0.1\nMsgWindow msg CreateStory\nmsg SetStoryTalk 1\n"
                   "msg Open\nWait msg\nWait\nStoryEnd\n");
    Resources::add("story/main/00007.csv", "1,Corvane,The lamp is lit. The road home is open.\n");
    server.inject("StoryMainStart", Fault::body("{}"));
    server.edit([](sandbox::Call& call) {
      call.state<sandbox::StoryProgress>().playing = kStory;
      // A card that this player has never met.
      std::erase(call.state<sandbox::Collection>().found_cardids, kDroppedCard);
    });
    StoryMgr::Instance()->story_id = kStory;
    StoryMgr::Instance()->StoryMainStartSend();
    waitForScene(SCENE_STORY);
    player.sees("The road home is open.");
    player.wait(0.5);
    player.tapScreen();
    waitForScene(SCENE_RESULT);
  }
};

TEST_F(StoryResultJourney, AClearedStoryShowsItsGainsANewLevelAndItsDrops) {
  const int32_t level = gameMgr().user_info()->lv;
  playToTheEnd();
  player.sees("+1000");
  player.sees("+150");
  player.wait(0.6);
  player.screenshot("result_story_gains");

  // The bar fills past the level's end, and the level-up window waits for a touch.
  player.sees("LEVEL UP!");
  player.wait(1.2);
  player.screenshot("result_story_level_up");
  EXPECT_EQ(gameMgr().user_info()->lv, level + 1);
  player.tapScreen();
  player.doesNotSee("LEVEL UP!");

  // The new card is revealed a second after its cover opens, then its info window follows.
  player.waitFor([] { return ResultMgr::Instance()->res_data()->drop.is_opens.at(0); },
                 "the card's cover to open");
  player.wait(1.8);
  player.screenshot("result_story_new_card");
  player.tapScreen();
  player.waitFor([&] { return player.canTap("CardInfoDecideBtn"); }, "the card's OK");
  player.screenshot("result_story_card_info");
  EXPECT_TRUE(cardMgr().cardshow_data().card_list.first(
      [](const proto::CardInfo& card) { return card.cardid == kDroppedCard; }));
  player.tap("CardInfoDecideBtn");

  player.sees("Next");
  player.wait(0.5);
  const auto& drop = ResultMgr::Instance()->res_data()->drop;
  EXPECT_EQ(drop.rewards.size(), 2u);
  EXPECT_TRUE(drop.is_opens.at(1));
  player.sees("Spoils");
  // The catcher beside the button shows its prompt while it waits.
  player.sees("Tap to continue");
  player.screenshot("result_story_drops");
  player.tap("Next");
  waitForScene(SCENE_STORY_MENU);
  EXPECT_FALSE(ResultMgr::getInstance());
}

// Touching during the fill shows the final bar at once, and the drops follow the level-up window.
TEST_F(StoryResultJourney, ATouchSkipsTheFillToTheLevelUpWindow) {
  playToTheEnd();
  player.sees("+150");
  player.wait(0.5);
  player.tapScreen();
  player.sees("LEVEL UP!");
  const auto& panel = ui::result::DravelResultSet::Instance()->direction();
  EXPECT_EQ(panel.expper_value, 0);
}

// An opened chapter is announced after the buttons, and its window leads to the story menu.
// A gain that ends exactly where the next level begins leaves the bar empty under its level-up.
TEST_F(StoryResultJourney, ALevelReachedExactlyStartsFromAnEmptyBar) {
  server.edit([](sandbox::Call& call) {
    call.user()->now_lv_exp = 50;
    call.user()->next_lv_exp = 150;
  });
  playToTheEnd();
  player.sees("+150");
  player.sees("LEVEL UP!");
  const Ref<ui::result::DravelResultSet> panel = ui::result::DravelResultSet::Instance();
  player.waitFor([&] { return panel->direction().expper_value == 0; }, "the bar filled");
  player.wait(0.2);
  EXPECT_EQ(panel->exp_bar()->val(), 0);
}

TEST_F(StoryResultJourney, AnOpenedChapterIsAnnouncedAndLeadsToTheStories) {
  playToTheEnd(
      R"({"user":{"lv":1,"next_lv_exp":100,"gold":100},)"
      R"("clear_rewards":[{"reward":{"type":4,"num":100}}],)"
      R"("unlock_notice":[{"story":[{"story_mainid":10102,"title":"The Lantern Road"}]}]})");
  player.sees("+100");
  player.tap("Next");
  player.sees("Part 1-2: The Lantern Road is now open.");
  player.sees("New Story");
  player.wait(0.5);
  player.screenshot("result_story_unlock");
  player.tap("Go there");
  waitForScene(SCENE_STORY_MENU);
  EXPECT_EQ(sceneMgr().page_data(), 0);
}

// A new buddy among the drops is revealed, and its view then closes with its OK button.
TEST_F(StoryResultJourney, ANewBuddyIsRevealedAndItsViewClosesWithItsOkButton) {
  playToTheEnd(R"({"user":{"lv":1,"next_lv_exp":100,"gold":100},)"
               R"("clear_rewards":[{"reward":{"type":18,"num":1,"reward_typeid":30001001},)"
               R"("is_new":1}]})");
  player.waitFor([] { return ResultMgr::Instance()->res_data()->drop.is_opens.at(0); },
                 "the buddy's cover to open");
  player.wait(1.8);
  player.tapScreen();
  const Ref<ui::buddyinfo::BuddyInfoScene> scene = ui::buddyinfo::BuddyInfoScene::Instance();
  player.waitFor([&] { return scene->isOpen(); }, "the buddy's view");
  const auto button = ui::buddyinfo::BuddyInfoDecideBtn::getInstance();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->mode(), ui::buddyinfo::BuddyInfoDecideBtn::MODE::OK);
  player.wait(0.5);
  player.screenshot("result_story_new_buddy_info");
  player.tap(button);
  player.waitFor([&] { return !scene->isOpen(); }, "the view closed");
  player.sees("Next");
}

// A story that drops nothing shows no spoils heading over an empty list.
TEST_F(StoryResultJourney, AStoryWithoutDropsShowsNoSpoilsHeading) {
  playToTheEnd(R"({"user":{"lv":1,"next_lv_exp":100,"gold":100},"clear_rewards":[]})");
  player.sees("Next");
  player.wait(0.5);
  EXPECT_TRUE(ResultMgr::Instance()->res_data()->drop.rewards.empty());
  player.sees("Gold");
  player.doesNotSee("Spoils");
  player.screenshot("result_story_no_drops");
}

// A boss that a story opens has no screen to lead to from here: its button leaves the notice up,
// and the notice shows once more after it is closed.
TEST_F(StoryResultJourney, ABossNoticeWhoseButtonLeadsNowhereShowsAgain) {
  playToTheEnd(
      R"({"user":{"lv":1,"next_lv_exp":100,"gold":100},)"
      R"("clear_rewards":[{"reward":{"type":4,"num":100}}],)"
      R"("unlock_notice":[{"battle":[{"bossid":5,"name":"Hollow King","difficulty":"Hard",)"
      R"("start_rule":"NORMAL"}]}]})");
  player.sees("+100");
  player.tap("Next");
  player.sees("Hollow King (Hard) is now open.");
  player.wait(0.5);
  player.tap("Go there");
  player.wait(0.5);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_RESULT));
  player.back();
  player.wait(1);
  player.sees("Hollow King (Hard) is now open.");
  player.back();
  waitForScene(SCENE_STORY_MENU);
}

}  // namespace
