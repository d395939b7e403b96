/*
 * Plays a team race's result from the server's reply to the return home, and checks the reward
 * list's lookups. The fixture launches into a bare story menu and initializes the result manager.
 * A test writes its facts into temp_info first and then calls answer, which queues the reply,
 * sends the request and comes back when the result scene is up.
 */
#include "battle/results/parts/member_windows.h"
#include "battle/results/result_mgr.h"
#include "raid/race/team_race_result_list.h"
#include "support/app_test.h"

namespace {

// A team race's result, answered by hand: the race panel, then the racers, then home.
class RaceResult : public AppTest {
 protected:
  RaceResult() {
    // The bare scene has to be registered before the launch that enters it.
    setScene(scene::nameOf(SCENE_STORY_MENU),
             R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
    launchInto(SCENE_STORY_MENU);
    ResultMgr::Instance()->initialize();
  }

  // Four racers, the player second; `rewards` as the reply's list.
  void answer(std::string_view rewards) {
    // The second racer carries the session's own user id, which marks the player among the others,
    // 600, 602 and 603.
    const int32_t self = gameMgr().user_id();
    std::string members;
    for (int32_t i = 0; i < 4; ++i) {
      const int32_t userid = i == 1 ? self : 600 + i;
      members +=
          fmt::format(R"({}{{"userid":{},"name":"Racer {}","dravel_type":{},"lv":9,"state":{},)"
                      R"("leader_cardid":10005001,"leader_card_lv":5}})",
                      i ? "," : "", userid, i, i + 1, i == 1 ? 4 : 0);
    }
    // Queued before the send below, which it answers. The rating goes from 2 to 1, shown as Silver
    // Relay and Bronze Relay.
    server.inject(
        "TeamRaceResult",
        Fault::body(fmt::format(R"({{"user":{{"userid":{},"lv":1,"gold":777,"next_lv_exp":100}},)"
                                R"("old_rating":2,"new_rating":1,"members":[{}],"rewards":[{}]}})",
                                self, members, rewards)));
    ResultMgr::Instance()->TeamRaceResultSend();
    waitForScene(SCENE_RESULT);
  }

  static Ref<ui::common::TeamRaceResultList> list() {
    return SceneObject::findComponent<ui::common::TeamRaceResultList>();
  }
};

TEST_F(RaceResult, ALostRaceWithoutRewardsSaysSoThenShowsTheRacersAndGoesHome) {
  ResultMgr::Instance()->temp_info().is_win = false;
  answer("");
  player.sees("Race Lost");
  player.sees("Rating: Silver Relay » Bronze Relay");
  player.sees("No rewards this time.");
  // The list may be absent or merely inactive; either counts as hidden.
  EXPECT_FALSE(list() && list()->object()->activeInHierarchy());
  EXPECT_EQ(gameMgr().user_info()->gold, 777);
  player.wait(1);
  player.screenshot("race_result_lost");
  player.tap("Next");
  // Looked up anew at each poll, since the window may not exist yet when the wait begins.
  const auto window = [] {
    return SceneObject::findComponent<ui::result::TeamBattleMemberWindow>();
  };
  player.waitFor([&] { return window() && window()->is_open(); }, "the racers' window");
  player.sees("Racer 3");
  player.tap("Close");
  waitForScene(SCENE_HOME);
}

TEST_F(RaceResult, TheRewardListAnswersOnlyForItsRows) {
  // One reward makes 0 the sole valid index: 1 lies just past the end and -1 before the start.
  answer(R"({"type":2,"reward":{"type":9,"num":50}})");
  player.sees("Every racer");
  const auto shown = list();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->getPointInfo(0));
  EXPECT_FALSE(shown->getPointInfo(1));
  EXPECT_FALSE(shown->getPointInfo(-1));
  // Without a list the rows go; the rewards shown stay known.
  shown->setPointInfo(nullptr);
  EXPECT_EQ(shown->item_count(), 0);
  EXPECT_TRUE(shown->getPointInfo(0));
}

}  // namespace
