#include "home/profile/profile.h"
#include "home/profile/profile_parts.h"

#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "decks/deck_utility.h"
#include "home/honors/honor_mgr.h"
#include "sandbox/server/handlers/honors.h"
#include "sandbox/server/handlers/rewards.h"
#include "support/app_test.h"
#include "ui/gauges/bar_base.h"
#include "ui/parts/menu/menu.h"

namespace {

class ProfileJourney : public AppTest {
 protected:
  void openProfile() {
    if (!hasUser) {
      createUser();
      // Titles won since: a second of slot B and a special one.
      server.edit([](sandbox::Call& call) {
        std::ranges::copy(std::array{2003, 4001},
                          std::back_inserter(call.state<sandbox::Belongings>().honorids));
      });
      hasUser = true;
    }
    launchInto(SCENE_HOME);
    player.tap("Explore");
    player.tap("Profile");
    waitForScene(SCENE_PROFILE_BG);
    player.waitFor([] { return profile::Profile::Instance()->is_open(); }, "the profile");
    player.wait(0.5);
  }

  void enter(const char* button, std::string_view text) {
    player.tap(button);
    player.wait(0.5);
    typeIn(text);
  }
  void typeIn(std::string_view text) {
    player.type(std::string(100, '\b'));
    player.type(text);
    player.tap("OK");
  }

  bool hasUser = false;

  void restart() {
    quit();
    openProfile();
  }
};

TEST_F(ProfileJourney, NameCommentAndHonorsAreKeptAcrossVisitsAndRestarts) {
  openProfile();
  player.sees("Tester");
  player.sees("Fledgling Dawn Commander");
  player.screenshot("profile_own");

  enter("Rename", "Captain Wren");
  player.sees("Captain Wren");
  player.doesNotSee("Change Your Name");
  EXPECT_EQ(gameMgr().user_info()->name, "Captain Wren");

  enter("Comment", "Looking for raid partners!");
  player.sees("Looking for raid partners!");

  player.tap("Honors");
  player.sees("Choose a title for each slot. A special title stands alone.");
  player.wait(0.5);
  player.screenshot("profile_honor_editor");
  player.tap("B");
  player.tap("Frost");
  player.tap("Save");
  player.doesNotSee("Choose a title for each slot. A special title stands alone.");
  player.sees("Fledgling Frost Commander");
  EXPECT_EQ(server.state<sandbox::WornHonors>().deck, (std::vector<int32_t>{1001, 2003, 3001, 0}));

  player.tap("Honors");
  player.tap("Special");
  player.tap("Friend of the Citadel");
  player.wait(0.5);
  player.screenshot("profile_honor_special");
  player.tap("Save");
  player.doesNotSee("Choose a title for each slot. A special title stands alone.");
  player.sees("Friend of the Citadel");
  EXPECT_EQ(server.state<sandbox::WornHonors>().deck, (std::vector<int32_t>{0, 0, 0, 4001}));

  // Back home and in again.
  player.tap("Home");
  waitForScene(SCENE_HOME);
  player.tap("Explore");
  player.tap("Profile");
  waitForScene(SCENE_PROFILE_BG);
  player.sees("Captain Wren");
  player.sees("Looking for raid partners!");

  restart();
  player.sees("Captain Wren");
  player.sees("Looking for raid partners!");
  player.sees("Friend of the Citadel");
  player.wait(0.5);
  player.screenshot("profile_after_restart");
}

// Part of the way to the next level, the bar is filled that far.
TEST_F(ProfileJourney, TheExperienceBarShowsHowFarTheLevelHasCome) {
  createUser();
  hasUser = true;
  // A first level of 100, and 60 into the second.
  server.edit([](sandbox::Call& call) {
    sandbox::grantReward(call, {.type = REWARD_TYPE::EXP, .num = 160});
  });
  openProfile();
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  ASSERT_EQ(user->now_lv_exp, 60);
  player.sees(std::to_string(user->next_lv_exp));
  const auto info = SceneObject::findComponent<profile::Profile_Info>();
  const auto bar = info->getComponentInChildren<ui::common::SpriteBar>(Search::All);
  player.wait(0.5);
  EXPECT_NEAR(bar->per(), 60.0 / (60 + user->next_lv_exp), 0.01);
  player.screenshot("profile_experience");
}

// The status is that of the active deck, as the deck screen sums it: the leader's share raised and
// what the support cards lend, on top of the job's.
TEST_F(ProfileJourney, TheStatusIsTheActiveDecksAsTheDeckScreenShowsIt) {
  openProfile();
  // The deck screen's figures, from the box with its decks.
  cardMgr().CardShowSend({.deck_info_type = 1});
  player.waitFor([] { return !cardMgr().is_busy(); }, "the box");
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  // A commander whose decks are none of them marked active goes with the first.
  Ptr<proto::DeckInfo> deck = cardMgr().GetActiveDeckInfo(user->active_dravel_type);
  if (!deck) deck = cardMgr().GetDeckInfo(user->active_dravel_type, 0);
  ASSERT_TRUE(deck);
  ASSERT_FALSE(deck->support_card_uniqid.empty());
  const auto [hp, atkp, intp, mndp] = DeckUtility::GetDeckParam(*deck);
  const auto status = SceneObject::findComponent<profile::Profile_Status>();
  const auto shown = [&](const char* name) {
    return status->object()->findDescendant(name)->getComponent<Label>()->text();
  };
  EXPECT_EQ(shown("m_hp_label"), std::to_string(hp));
  EXPECT_EQ(shown("m_atk_label"), std::to_string(atkp));
  EXPECT_EQ(shown("m_int_label"), std::to_string(intp));
  EXPECT_EQ(shown("m_mnd_label"), std::to_string(mndp));
}

TEST_F(ProfileJourney, ARefusedNameKeepsTheFieldOpenWithTheReason) {
  openProfile();
  enter("Rename", "Official Wren");
  player.sees("That name holds a word that cannot be used.");
  player.wait(0.5);
  player.screenshot("profile_name_refused");
  player.tapScreen();
  // The field stays for another try, and says why.
  player.sees("Change Your Name");
  player.sees("That name holds a word that cannot be used.");
  player.tap("input");
  typeIn(std::string(21, 'w'));
  player.sees("That name is too long.");
  player.tapScreen();
  player.back();
  player.sees("Tester");
  EXPECT_EQ(gameMgr().user_info()->name, "Tester");
}

TEST_F(ProfileJourney, ACommentOverTheLimitIsRefusedWithoutAsking) {
  openProfile();
  // 91 units of UTF-16: 182 bytes, over the limit of 180.
  enter("Comment", std::string(91, 'a'));
  player.sees("入力文字数が最大数を超えています");
  player.back();
  player.doesNotSee(std::string(91, 'a'));
}

// Without an honor of a kind, its slot stays empty rather than taking one of another kind.
TEST_F(ProfileJourney, AnHonorSlotWithoutHonorsOfItsKindStaysEmpty) {
  createUser();
  server.edit([](sandbox::Call& call) {
    call.state<sandbox::Belongings>().honorids = {1001};
    call.state<sandbox::WornHonors>() = {.deck = {1001, 0, 0, 0}, .seen = {1001}};
  });
  hasUser = true;
  openProfile();
  player.tap("Honors");
  player.sees("Choose a title for each slot. A special title stands alone.");
  player.tap("Special");
  player.tap("Save");
  player.doesNotSee("Choose a title for each slot. A special title stands alone.");
  EXPECT_EQ(server.state<sandbox::WornHonors>().deck, (std::vector<int32_t>{0, 0, 0, 0}));
}

// A title that this version does not know yet is left out of the lists, and those after it stay.
TEST_F(ProfileJourney, AnUnknownHonorLeavesTheOthersToChooseFrom) {
  createUser();
  server.edit([](sandbox::Call& call) {
    call.state<sandbox::Belongings>().honorids = {1001, 99999, 2003};
    call.state<sandbox::WornHonors>() = {.deck = {1001, 0, 0, 0}, .seen = {1001, 99999, 2003}};
  });
  hasUser = true;
  openProfile();
  player.tap("Honors");
  player.tap("B");
  player.tap("Frost");
  player.tap("Save");
  player.doesNotSee("Choose a title for each slot. A special title stands alone.");
  EXPECT_EQ(server.state<sandbox::WornHonors>().deck, (std::vector<int32_t>{1001, 2003, 0, 0}));
}

// Over someone else's profile the menu shows the player's own again, and stays open.
TEST_F(ProfileJourney, TheMenusProfileEntryComesBackToTheOwnProfile) {
  openProfile();
  profile::Profile::OpenUser(9107);
  player.sees("Lyrra");
  player.wait(0.5);
  player.tap("MenuButton");
  player.tap("Menu_Explore");
  player.wait(0.4);
  player.tap("Menu_Profile");
  player.sees("Tester");
  player.doesNotSee("Lyrra");
  EXPECT_EQ(sceneMgr().now_scene_id(), SCENE_PROFILE_BG);
  EXPECT_TRUE(menu::Menu::Instance()->is_open());
}

// A profile opened from a screen without its own, such as a raid's ranking, leads back there.
TEST_F(ProfileJourney, AProfileOpenedFromAnotherScreenLeadsBackThere) {
  setScene("Shop", R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
  launchInto(SCENE_SHOP);
  profile::Profile::OpenUser(9107);
  waitForScene(SCENE_PROFILE_BG);
  player.waitFor([] { return profile::Profile::Instance()->is_open(); }, "the profile");
  player.sees("Lyrra");
  player.wait(0.5);
  player.screenshot("profile_from_elsewhere");
  EXPECT_FALSE(player.canSee("Home"));
  player.tap("Back");
  waitForScene(SCENE_SHOP);
  EXPECT_FALSE(sceneMgr().isStack());
}

}  // namespace
