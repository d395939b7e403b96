/*
 * Plays stories in the running app against the sandbox server, driving it as a player would and
 * checking the scenes, requests and manager state that follow. The fixture enters the story menu
 * and initializes StoryMgr; a test then registers scripts and talk tables as resources, injects
 * server replies where it needs them, sets story_id and sends a start. The script runs in
 * SCENE_STORY until it ends, fails or hands over to a battle, and page_data tells where the menu
 * reopens. The last two tests need no app and check the battle table and the badge rule directly.
 */
#include "engine/io/resources.h"
#include "net/api/json.h"
#include "net/proto_mgr.h"
#include "rules/tables/story_battle_table.h"
#include "sandbox/server/handlers/story.h"
#include "story/playback/story_mgr.h"
#include "story/playback/story_tables.h"
#include "story/stage/story_skip_btn.h"
#include "support/app_test.h"

namespace {

constexpr int32_t kFirstChapter = 10001;
// The sandbox refuses this id by itself, so a test that plays it injects the start reply first.
// Resource paths pad it: 00007 for a main story, 00000007 for a sub story.
constexpr int32_t kTestStory = 7;

class StoryPlayback : public AppTest {
 protected:
  StoryPlayback() {
    // These scenes are replaced by bare ones so that arriving there needs no real content.
    // SCENE_STORY is left out, since its own window, log and buttons are under test.
    for (const SCENE_ID scene :
         {SCENE_STORY_MENU, SCENE_RESULT, SCENE_TOWER_QUEST_ENTRY, SCENE_BATTLE}) {
      setScene(scene::nameOf(scene),
               R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
    }
    launchInto(SCENE_STORY_MENU);
    stories()->initialize();
  }

  static Ref<StoryMgr> stories() { return StoryMgr::Instance(); }

  // Returns once the story scene has settled, so it suits stories that stay there for a while. The
  // id must be set before the send.
  void play(int32_t story_id) {
    stories()->story_id = story_id;
    stories()->StoryMainStartSend();
    waitForScene(SCENE_STORY);
  }

  // Plays a main story of one part, which begins with a message window `msg`.
  void playScript(const std::string& lines, const std::string& talk = "1,Ann,One\n2,Ben,Two\n") {
    // The file name ends in the part number: _00 is the part that a start plays, _03 would be part
    // 3.
    Resources::add("script/story/main/00007/00007_00.txt",
                   "Fade 0,0,0,255 0,0,0,0 0.1\nMsgWindow msg CreateStory\n" + lines);
    Resources::add("story/main/00007.csv", talk);
    server.inject("StoryMainStart", Fault::body("{}"));
    play(kTestStory);
  }

  // Lets the line type itself out, and turns the page.
  void read(std::string_view ending, std::string_view picture = "") {
    // Callers pass the tail of a line, which is not on the screen until the typing has reached it.
    player.sees(ending);
    player.wait(0.1);
    if (!picture.empty()) player.screenshot(picture);
    player.tapScreen();
  }

  // Counts from the start of the test, and includes requests that the server refused.
  int64_t requests(std::string_view name) const {
    return std::ranges::count(server.requests, name);
  }
};

TEST_F(StoryPlayback, TheFirstChapterIsReadLoggedAndCleared) {
  installArchives({"cv_ep0100.cpk"});
  stories()->StoryMainShowSend();
  play(kFirstChapter);
  player.wait(2.5);
  player.screenshot("story_title");
  EXPECT_TRUE(player.canSee("The Last Lamp"));
  read("on the horizon.");
  read("having a shadow.");
  read("always night.", "story_road");
  read("blank card?");
  read("all of them.");
  // Seen but not turned: this page has to stay open while the log is tried, and is read further
  // down.
  player.sees("Run for the gate!");
  player.screenshot("story_wickeater");

  player.tap("Log");
  // This line was turned several pages ago, so seeing it means that the log is open.
  player.sees("blank card?");
  player.screenshot("story_log");
  player.tap(Target("m_voice_btn").nth(1));
  player.tapScreen();
  player.doesNotSee("blank card?");
  // The back key closes the log alone; the story goes on where it was.
  player.tap("Log");
  player.sees("blank card?");
  player.back();
  player.doesNotSee("blank card?");
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_STORY));
  read("Run for the gate!");

  read("Both of you!", "story_gate");
  EXPECT_EQ(stories()->m_log_list.front().name, "Corvane");
  read("the others from.");
  read("hoped for ten.");
  read("raise it high.", "story_card");
  read("that colour.", "story_dawn");
  read("Commander.");
  read("stand with us?");
  read("your name.", "story_farewell");
  waitForScene(SCENE_RESULT);
  EXPECT_EQ(stories()->mainexit_data->clear_rewards.size(), 4u);
}

TEST_F(StoryPlayback, SkippingStopsAtATouchAndAReplayReturnsToItsSection) {
  server.inject("StoryMainShow",
                Fault::body(R"({"parts":[{"sections":[{"story_main_sectionid":102},)"
                            R"({"story_main_sectionid":101,"stories":[{"story_mainid":9},)"
                            R"({"story_mainid":7,"state_flag":2}]}]}]})"));
  stories()->StoryMainShowSend();
  playScript(
      "Wait 1000\nmsg SetStoryTalk 1\nmsg Open\nWait 1\nWait msg\nWait\nWait\nWait\nTouch\n"
      "Wait 1\nIF is_clear == 1\n msg SetStoryTalk 2\nWait msg\nStoryEnd\n");
  // Skipping has to cut the Wait 1000 short, and also pass the first message without a tap. The
  // single tap below then answers Touch.
  player.tap("Skip");
  player.sees("One");
  player.wait(1);
  player.tapScreen();
  player.sees("Two");
  // Nobody taps during these five seconds. Were skipping still on, the script would run through
  // the second message to StoryEnd and send StoryMainEnd.
  player.wait(5);
  EXPECT_FALSE(ui::story::StorySkipBtn::isSkipping());
  EXPECT_EQ(requests("StoryMainEnd"), 0);

  // The injected start never reached the sandbox's own handler, so the story being played is
  // recorded by hand before the end request goes out.
  server.edit(
      [](sandbox::Call& call) { call.state<sandbox::StoryProgress>().playing = kTestStory; });
  player.tapScreen();
  waitForScene(SCENE_STORY_MENU);
  // The high 32 bits hold the menu page and the low 32 bits the section: page 1 and section 101
  // give 4294967296 + 101 = 4294967397.
  EXPECT_EQ(sceneMgr().page_data(), int64_t{1} << 32 | 101);
}

TEST_F(StoryPlayback, AutoTurnsThePageTwoSecondsAfterItIsTyped) {
  // 4294967298 is 2^32 + 2. An id cut to 32 bits would become 2 and show "Two", so "Far" proves
  // that the full width is kept.
  playScript("msg SetStoryTalk 1\nmsg SetStoryTalk 4294967298\nmsg Open\nWait msg\n",
             "1,Ann,One\n2,Ben,Two\n4294967298,Ben,Far\n");
  player.sees("One");
  // Time spent on the page before Auto is switched on does not count: 1.7 seconds after the tap
  // the page still stands, and by 2.4 seconds it has turned.
  player.wait(3);
  player.tap("Auto");
  player.wait(1.7);
  EXPECT_TRUE(player.canSee("One"));
  player.wait(0.7);
  EXPECT_TRUE(player.canSee("Far"));
}

TEST_F(StoryPlayback, AScriptThatFailsToLoadIsAnErrorAndNoClear) {
  // The server accepts the start, but no script is registered for the story, so the failure comes
  // from loading.
  server.inject("StoryMainStart", Fault::body("{}"));
  play(kTestStory);
  player.sees("This story could not be loaded.");
  player.wait(1);
  player.tapScreen();
  waitForScene(SCENE_STORY_MENU);
  EXPECT_EQ(requests("StoryMainEnd"), 0);
}

TEST_F(StoryPlayback, ARefusedStartStaysOnTheScreen) {
  stories()->story_id = kTestStory;
  stories()->StoryMainStartSend();
  // Sent while the start is still unanswered. It is dropped rather than queued, which the count of
  // zero at the end confirms.
  stories()->StoryEventUnlockSend(1);
  player.sees("There is no such story.");
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_STORY_MENU));
  EXPECT_FALSE(stories()->is_busy);
  EXPECT_EQ(requests("StoryEventUnlock"), 0);
}

// A battle start that the server refuses is told as an error, and the menu stays.
TEST_F(StoryPlayback, ABattleStartThatTheServerRefusesIsShownAsAnError) {
  // Goes straight through api() with no story started beforehand, which is the reason for the
  // refusal.
  api().StoryStartSend({.story_battleid = 1, .deck_dravel_type = DRAVEL_TYPE::THIEF});
  player.sees("No story is being played.");
  EXPECT_EQ(requests("StoryStart"), 1);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_STORY_MENU));
}

// A request that the transport gives up has no reply; the next one can still go.
TEST_F(StoryPlayback, ARequestThatTheTransportGaveUpLeavesTheNextFree) {
  server.inject("StoryEventUnlock", Fault::cut());
  ASSERT_TRUE(stories()->StoryEventUnlockSend(1));
  player.sees("could not be reached");
  EXPECT_FALSE(stories()->is_busy);
  // The count is taken here instead of being assumed to be 1, so the check holds however often the
  // transport tried.
  const auto sent = requests("StoryEventUnlock");
  EXPECT_TRUE(stories()->StoryEventUnlockSend(1));
  player.waitFor([&] { return requests("StoryEventUnlock") > sent; }, "the request again");
}

TEST_F(StoryPlayback, ASubStoryReturnsToWhereItCameFrom) {
  // No tap is needed to get through this script: it passes the battle command and reaches StoryEnd
  // at once.
  Resources::add("script/story/sub/00000007/00000007_00.txt", "StoryBattle 404\nStoryEnd\n");
  const struct {
    StoryMgr::MODE list;
    bool is_tower;
    size_t notices;
    SCENE_ID scene;
    int64_t page;
  } cases[] = {
      {StoryMgr::MODE::SUB_STORY, false, 0, SCENE_STORY_MENU, 4},
      {StoryMgr::MODE::EVENT_STORY, false, 0, SCENE_STORY_MENU, 6},
      {StoryMgr::MODE::SUB_STORY, true, 0, SCENE_TOWER_QUEST_ENTRY, 0},
      {StoryMgr::MODE::SUB_STORY, false, 1, SCENE_RESULT, 0},
  };
  for (const auto& one : cases) {
    server.inject("StorySubStart", Fault::body("{}"));
    proto::StorySubEndReceiveData reply;
    // A single unlock notice, even a default one, is enough to lead to the result scene instead of
    // the list.
    reply.unlock_notice.resize(one.notices);
    server.inject("StorySubEnd", Fault::body(toJson(reply)));
    stories()->story_id = kTestStory;
    stories()->StorySubStartSend(one.list, one.is_tower);
    // Checks the id alone, unlike waitForScene, because this story may leave the scene again
    // before the transition has settled.
    player.waitFor([] { return sceneMgr().isNowSceneID(SCENE_STORY); });
    waitForScene(one.scene);
    // The section half is zero here, so page 4 is 4 << 32 = 17179869184.
    EXPECT_EQ(sceneMgr().page_data(), one.page << 32);
  }
}

// An event story and a team-battle story read their own state, whatever the sub list's selection.
TEST_F(StoryPlayback, AStoryReadsWhetherItIsClearedFromItsOwnList) {
  // StoryEnd runs only if is_clear is 1. Otherwise the script runs out without ending the story,
  // so the number of end requests shows what is_clear was.
  Resources::add("script/story/sub/00000007/00000007_00.txt",
                 "Wait 0.1\nIF is_clear == 1\n StoryEnd\n");
  proto::StorySubInfo cleared;
  cleared.state_flag = 1 << toInt(STORY_STATE_BIT::CLEARED);
  stories()->chara_storyinfo = makePtr<proto::StorySubShowReceiveData>();
  stories()->chara_storyinfo->characters.push_back({.sections = {{.stories = {cleared}}}});
  server.inject("StorySubEnd", Fault::body(toJson(proto::StorySubEndReceiveData{})));
  server.inject("StoryTeamBattleEnd", Fault::body(toJson(proto::StoryTeamBattleEndReceiveData{})));
  // The uncleared pass comes first, while the sub list already holds a cleared story: reading the
  // wrong list would send an end request where none is expected. Counts add up over both passes,
  // hence 0 and then 1.
  for (const bool is_clear : {false, true}) {
    stories()->event_storyinfo = makePtr<proto::StoryEventShowReceiveData>();
    proto::StorySubEventInfo event_story;
    event_story.sub.state_flag = is_clear ? cleared.state_flag : 0;
    stories()->event_storyinfo->events.push_back({.stories = {event_story}});
    server.inject("StorySubStart", Fault::body("{}"));
    stories()->story_id = kTestStory;
    stories()->StorySubStartSend(StoryMgr::MODE::EVENT_STORY);
    waitForScene(SCENE_STORY);
    player.wait(1);
    EXPECT_EQ(requests("StorySubEnd"), is_clear ? 1 : 0) << is_clear;

    stories()->return_info = nullptr;
    stories()->teambattle_story_clear = is_clear;
    server.inject("StoryTeamBattleStart", Fault::body("{}"));
    stories()->StoryTeamBattleStartSend(1);
    // In the uncleared pass the event story still holds SCENE_STORY, so waiting for the scene
    // would return at once. The mode shows that the new start was taken.
    player.waitFor([] { return stories()->mode == StoryMgr::MODE::TEAMBATTLE_STORY; });
    player.wait(1);
    EXPECT_EQ(requests("StoryTeamBattleEnd"), is_clear ? 1 : 0) << is_clear;
    if (is_clear) waitForScene(SCENE_STORY_MENU);
  }
}

TEST_F(StoryPlayback, AWonBattleLeadsToItsNextPartAndALostOneBackToTheMenu) {
  // The tenth column is the part that follows a win. Only battle 2 has one, so reaching part 3
  // below shows that battle 2 was fought, although the script names battle 1 first.
  StoryBattleDataContainer::Instance()->loadNow(
      [](const std::string&) { return "1,0,0,404\n2,0,0,101,,,,,,3\n"; });
  // One row fills USER1 alone, with a card at level 7; asking for USER2 gives null.
  Resources::add("story/deck/00000002.csv", "Ann,THIEF,,900,,,,10001001,7\n");
  Resources::add("script/story/main/00007/00007_03.txt", "StoryBattle 2\n");
  playScript("StoryBattle 1\nStoryBattle 2\n");
  waitForScene(SCENE_BATTLE);
  EXPECT_EQ(sceneMgr().page_data(), 1);
  const auto deck = stories()->getDeckCsvData(BATTLE5_MEMBER_TYPE::USER1);
  EXPECT_EQ(deck->dravel_type, DRAVEL_TYPE::THIEF);
  EXPECT_EQ(deck->card_infos.at(0)->lv, 7);
  EXPECT_GT(deck->card_infos.at(0)->hp, 0);
  EXPECT_FALSE(stories()->getDeckCsvData(BATTLE5_MEMBER_TYPE::USER2));

  // The battle scene is a bare one, so the test reports the outcome itself.
  stories()->onStoryBattleResult(true);
  waitForScene(SCENE_STORY);
  EXPECT_EQ(stories()->part_id, 3);
  waitForScene(SCENE_BATTLE);
  stories()->onStoryBattleResult(false);
  waitForScene(SCENE_STORY_MENU);
  EXPECT_EQ(requests("StoryMainEnd"), 0);
  // Nothing is on its way, so the menu takes a start again.
  EXPECT_FALSE(stories()->is_busy);
}

TEST(StoryTables, ABattleRowHasItsDefaultsAndTheFirstOfAnIdWins) {
  StoryBattleDataContainer battles;
  // The first row has nothing but its id and takes the defaults. The second repeats id 1 with
  // zeros, and would turn both flags off if it won.
  battles.loadNow([](const std::string&) { return "1\n1,0,0\n2,0,0,5,,,3,,,4,,,,,,ENEMY5,,1\n"; });
  const auto bare = battles.getStoryBattleCsvData(1);
  EXPECT_TRUE(bare->is_tutorial && bare->is_3d);
  EXPECT_EQ(bare->cost_initial, -1);
  const auto full = battles.getStoryBattleCsvData(2);
  EXPECT_EQ(full->next_part_id, 4);
  EXPECT_EQ(full->helpcard_info.target, BATTLE5_HELP_CARD_TARGET_TYPE::ENEMY_RANDOM);
  EXPECT_TRUE(full->helpcard_info.is_skill_exec_turn[1]);
}

TEST(StoryBadges, AnyNewStoryCountsAndOtherwiseOnlyTheLast) {
  using enum StoryMgr::BADGE;
  constexpr int32_t kCleared = 2;
  constexpr int32_t kLocked = 4;
  // A flag of 0 means new and wins wherever it stands. Without one the last story decides: {4, 2}
  // ends in a cleared story and gives CLEAR, while {2, 4} ends in a locked one and gives NONE.
  const std::pair<std::vector<int32_t>, StoryMgr::BADGE> cases[] = {
      {{}, NONE}, {{0, kCleared}, NEW}, {{kLocked, kCleared}, CLEAR}, {{kCleared, kLocked}, NONE}};
  for (const auto& [flags, badge] : cases) {
    proto::StorySubSectionInfo section;
    for (const int32_t flag : flags) section.stories.push_back({.state_flag = flag});
    EXPECT_EQ(StoryMgr::subStoryChrState(section), badge);
  }
}

}  // namespace
