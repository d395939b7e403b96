/*
 * Plays the end of a room battle against a scripted server and checks who can be followed from the
 * member window. playResult() prepares the reply, sends the request and taps through to the open
 * window; a test then prepares the FollowAdd reply before it taps, because the tap sends the
 * request at once. Rows keep the order of the reply, with the player at index 2, and a row counts
 * as followable when its button can really be tapped.
 */
#include "battle/results/parts/member_windows.h"
#include "battle/results/result_mgr.h"
#include "support/app_test.h"

namespace {

using ui::result::Member;
using ui::result::TeamBattleMemberWindow;

// A room battle's result, answered by hand, up to its member window.
class MemberWindows : public AppTest {
 protected:
  MemberWindows() {
    // The story menu is replaced by a bare UI root, so the launch needs nothing of the real menu.
    // ResultMgr is initialized after the launch, before any result is asked for.
    setScene(scene::nameOf(SCENE_STORY_MENU),
             R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
    launchInto(SCENE_STORY_MENU);
    ResultMgr::Instance()->initialize();
  }

  // Four members: `states` of the three others, and the player third.
  void playResult(std::array<int, 3> states, int32_t fp = 30) {
    // The reply has to carry the id the game is logged in with, both for the user and for the
    // third member, or no row would be recognized as the player's.
    const int32_t self = gameMgr().user_id();
    server.inject("TeamBattleResult",
                  Fault::body(fmt::format(
                      R"({{"user":{{"userid":{},"lv":1,"next_lv_exp":100}},)"
                      R"("result_rewards":[{{"reward":{{"type":9,"num":{}}}}}],"members":[)"
                      R"({{"userid":501,"name":"Orrin Vale","dravel_type":1,"lv":42,"state":{},)"
                      R"("leader_cardid":10005001,"leader_card_lv":30,"leader_card_fame":12}},)"
                      R"({{"userid":502,"name":"Mirel Ashdown","dravel_type":2,"lv":17,"state":{},)"
                      R"("leader_cardid":10005001,"leader_card_lv":12,"leader_card_fame":3,)"
                      R"("is_first_matching":1}},)"
                      R"({{"userid":{},"name":"Tester","dravel_type":3,"lv":8,"state":4,)"
                      R"("leader_cardid":10005001,"leader_card_lv":5}},)"
                      R"({{"userid":504,"name":"Quill Sorrow","dravel_type":4,"lv":63,"state":{},)"
                      R"("leader_cardid":10005001,"leader_card_lv":50,"leader_card_fame":88}}]}})",
                      self, fp, states[0], states[1], self, states[2])));
    // The reply was put in place above, since this call sends the request that it answers.
    ResultMgr::Instance()->TeamBattleResultSend();
    waitForScene(SCENE_RESULT);
    player.tap("Next");
    player.waitFor([] { return window() && window()->is_open(); }, "the member window");
    player.wait(0.5);
  }

  // Looks the window up anew at each call and gives null when there is none, so the waits test it
  // before asking whether it is open.
  static Ref<TeamBattleMemberWindow> window() {
    return SceneObject::findComponent<TeamBattleMemberWindow>();
  }
  static Ref<SceneObject> button(const Ref<Member>& row) {
    return row->object()->findDescendant("m_req_btn_lbl");
  }
  static std::string buttonText(const Ref<Member>& row) {
    return button(row)->getComponent<Label>()->text();
  }
  // Asks whether a tap would reach the button, and not what the row's state says, so a button that
  // is shown but switched off counts as not followable.
  bool followable(const Ref<Member>& row) const { return player.canTap(button(row)); }
};

TEST_F(MemberWindows, FollowingAllListsTheOthersAndMarksThoseAccepted) {
  playResult({0, 6, 0});
  player.sees("You earned 30 friend points with your team!");
  player.screenshot("result_team_members");
  const auto rows = window()->members();
  ASSERT_EQ(rows.size(), 4U);
  EXPECT_TRUE(rows[2]->is_player());
  EXPECT_FALSE(followable(rows[2]));
  EXPECT_TRUE(followable(rows[1]));  // a follower can still be followed
  EXPECT_EQ(buttonText(rows[2]), "You");

  // The server accepts two of the three players asked for and leaves out 504, which is what brings
  // up the message about a partial success.
  server.inject("FollowAdd", Fault::body(R"({"request_userids":[501,502]})"));
  player.tap("Follow All");
  player.sees("Some of the players could not be followed.");
  // The list has ten places and keeps the row positions: the player's own place, the third, is 0
  // and not closed up, and the unused places at the end are 0 as well.
  EXPECT_EQ(server.lastJson("FollowAdd"), R"({"userids":[501,502,0,504,0,0,0,0,0,0]})");
  player.tap("OK");
  player.waitFor([] { return !window() || !window()->is_open(); }, "the window to close");
  // The rows were fetched while the window was open, so their labels can still be read after it
  // has closed.
  EXPECT_EQ(buttonText(rows[0]), "Followed");
  EXPECT_EQ(buttonText(rows[1]), "Followed");
  waitForScene(SCENE_HOME);
}

TEST_F(MemberWindows, ARefusedFollowLeavesTheRowFollowable) {
  // No friend points were earned, so their message must be absent. State 3 makes the second member
  // a friend already.
  playResult({0, 3, 0}, 0);
  player.doesNotSee("friend points");
  server.inject("FollowAdd",
                Fault::refusal(SV_ERR::FOLLOW_ALREADY_FOLLOW_MAX, "You follow too many players."));
  const auto rows = window()->members();
  player.tap(button(rows[0]));
  player.sees("You follow too many players.");
  player.tapScreen();
  // is_send() turns true for a refused request too: it tells that the reply has come, not that the
  // follow succeeded. The button shows the outcome.
  player.waitFor([&] { return rows[0]->is_send(); }, "the follow reply");
  EXPECT_TRUE(followable(rows[0]));
  EXPECT_FALSE(followable(rows[1]));  // already a friend

  // A new reply takes the place of the refusal, which shows that one refused row does not keep
  // another from being followed.
  server.inject("FollowAdd", Fault::body(R"({"request_userids":[504]})"));
  player.tap(button(rows[3]));
  player.sees("You are now following them.");
  player.waitFor([&] { return rows[3]->is_send(); }, "the follow reply");
  EXPECT_FALSE(followable(rows[3]));
  player.tap("Close");
  waitForScene(SCENE_HOME);
}

TEST_F(MemberWindows, WithNobodyLeftToFollowFollowAllIsOff) {
  // None of the states 3, 5 and 1 leaves anything to follow, though the window does list players
  // other than the user.
  playResult({3, 5, 1});
  EXPECT_FALSE(window()->is_all_self());
  EXPECT_FALSE(player.canTap("Follow All"));
  for (const auto& row : window()->members()) EXPECT_FALSE(followable(row));
  player.tap("Close");
  waitForScene(SCENE_HOME);
  // Counted after the return home, so a request sent while the window closed would be noticed too.
  EXPECT_EQ(std::ranges::count(server.requests, "FollowAdd"), 0);
}

}  // namespace
