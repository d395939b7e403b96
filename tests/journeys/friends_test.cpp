/*
 * Plays the friend screens through taps against the sandbox server and checks both what the player
 * reads and what the server holds. FriendsJourney supplies the steps that the tests share:
 * openFriends reaches the follow list from home, search submits an id, and waitForProfile follows
 * the profile as it opens or closes. RefusedFriendList reuses that fixture with a server call's
 * name as its parameter, and has that call refused before the launch.
 */
#include "home/friends/friend.h"
#include "home/friends/friend_mgr.h"

#include "home/profile/profile.h"
#include "sandbox/server/handlers/players.h"
#include "support/app_test.h"

namespace {

// Maelis, who follows everyone, and whose invite id is made from her user id.
constexpr char kMaelisId[] = "204825101";

class FriendsJourney : public AppTest {
 protected:
  void openFriends() {
    launchInto(SCENE_HOME);
    player.tap("Menu_Friend");
    player.wait(0.4);
    player.tap("Menu_FriendList");
    waitForScene(SCENE_FRIEND);
    // The poll tests Instance() first, so a frame without a Friend counts as not ready instead of
    // being dereferenced.
    player.waitFor(
        [] { return Friend::Instance() && Friend::Instance()->tab() == Friend::TAB::Follow; },
        "the follow list");
    player.wait(0.5);
  }

  // Ends at the press of Find and leaves the outcome to the caller. The typed text is not preceded
  // by any clearing, so a second try in the open window has to delete the old id itself.
  void search(std::string_view id) {
    player.tap("Search");
    player.sees("Find a Player");
    player.tap("m_input");
    player.type(id);
    player.tap("Find");
  }

  void waitForProfile(bool open) {
    player.waitFor([open] { return profile::Profile::Instance()->is_open() == open; },
                   "the profile");
    player.wait(0.5);
  }
};

TEST_F(FriendsJourney, AFoundPlayerIsFollowedListedAndUnfollowed) {
  openFriends();
  player.sees("You are not following anyone yet. Search for players by their ID.");
  player.sees("0/20");
  player.screenshot("friends_empty");

  search(kMaelisId);
  player.sees("204,825,101");
  player.sees("Maelis");
  player.wait(0.5);
  player.screenshot("friends_search_result");
  player.tap("See Profile");
  waitForProfile(true);
  player.sees("Glad to help!");
  player.screenshot("friends_other_profile");
  player.tap("Follow");
  player.sees("You are now following them.");
  player.back();
  waitForProfile(false);

  player.sees("1/20");
  player.sees("Maelis");
  player.sees("Glad to help!");
  // The server keeps the user id, 9101, and not the nine-digit id that was typed.
  EXPECT_EQ(server.state<sandbox::Follows>().userids, std::vector<int32_t>{9101});
  player.wait(1);
  player.screenshot("friends_following");

  player.tap("Maelis");
  waitForProfile(true);
  player.tap("Unfollow");
  player.sees("Stop following this player?");
  player.tap("OK");
  player.sees("You have stopped following them.");
  player.back();
  waitForProfile(false);
  player.sees("0/20");
  EXPECT_TRUE(server.state<sandbox::Follows>().userids.empty());

  player.tap("Followers");
  player.sees("Orrin Vale");
  player.sees("Lyrra");
  player.wait(0.5);
  player.screenshot("friends_followers");
}

TEST_F(FriendsJourney, AnIdThatNobodyHasIsTold) {
  openFriends();
  search("12345");
  player.sees("A player ID has 9 characters.");
  player.wait(0.5);
  player.tapScreen();
  player.doesNotSee("A player ID has 9 characters.");
  player.tap("m_input");
  // Nine backspaces more than cover the five characters of 12345, so the field holds exactly nine
  // digits and the answer is about the id, not its length.
  player.type(std::string(9, '\b') + "999999999");
  player.tap("Find");
  player.sees("No player has that ID.");
  player.wait(0.5);
  player.screenshot("friends_not_found");
  player.tapScreen();
  player.doesNotSee("No player has that ID.");
  // The search stays open for another try.
  player.sees("Find a Player");
}

TEST_F(FriendsJourney, APlayerFoundFromTheMenuIsShownOnTheProfileScreenAndBackGoesHome) {
  launchInto(SCENE_HOME);
  player.tap("Menu_Friend");
  player.wait(0.4);
  player.tap("Menu_FriendSearch");
  player.sees("Find a Player");
  player.tap("m_input");
  player.type("204825107");
  player.tap("Find");
  player.tap("See Profile");
  // From the menu the result leads to a scene of its own, unlike the friend list's, so the scene
  // is awaited before its profile is read.
  waitForScene(SCENE_PROFILE_BG);
  waitForProfile(true);
  player.sees("Lyrra");
  player.sees("A song for the road.");
  player.tap("Home");
  waitForScene(SCENE_HOME);
}

// A list that the server refuses is told, and the screen that cannot show it gives way to home.
class RefusedFriendList : public FriendsJourney, public testing::WithParamInterface<const char*> {};

TEST_P(RefusedFriendList, IsToldAndLeadsHome) {
  constexpr char kRefusal[] = "The list could not be read.";
  server.inject(GetParam(), sandbox::Fault::refusal(SV_ERR::GENERIC, kRefusal));
  launchInto(SCENE_HOME);
  player.tap("Menu_Friend");
  player.wait(0.4);
  player.tap("Menu_FriendList");
  player.sees(kRefusal);
  const Ref<FriendMgr> friends = ServiceLocator<FriendMgr>::getInstance();
  ASSERT_TRUE(friends);
  // Only one of the two calls is refused in each run, so the other list may have arrived; what
  // must not hold is both.
  EXPECT_FALSE(friends->has_follow_data() && friends->has_follower_data());
  player.tapScreen();
  waitForScene(SCENE_HOME);
}

INSTANTIATE_TEST_SUITE_P(FriendsJourney, RefusedFriendList,
                         testing::Values("FollowoFollowShow", "FollowFollowerShow"));

}  // namespace
