#include "platform/web/web_mgr.h"
#include "shared/settings/settings_mgr.h"
#include "support/app_test.h"

namespace {

using testing::ElementsAre, testing::HasSubstr, testing::StartsWith;

using WebPageJourney = AppTest;

// platform/real_browser_test.cpp goes the same way with the real pages.
TEST_F(WebPageJourney, APageSendsAnInviteCodeGetsItsResultAndCloses) {
  launchInto(SCENE_HOME);
  const std::string friend_code = sandbox::inviteIdOf(server.createUser("another device"));
  const int32_t crystals = gameMgr().coin();
  const auto answerTo = [&](const std::string& message) {
    browser.scripts.clear();
    browser.say(message);
    player.waitFor([&] { return !browser.scripts.empty(); }, "the game's answer");
    return browser.scripts.front();
  };

  player.tap("News");
  player.wait(1);
  EXPECT_TRUE(browser.is_shown);
  EXPECT_THAT(browser.url, HasSubstr("userid=1"));
  EXPECT_EQ(browser.agent, "velarian-zq-app_android");
  EXPECT_THAT(browser.area, ElementsAre(0, 0, 1056, 640));
  EXPECT_FALSE(player.canTap("Options"));
  player.screenshot("web_frame");

  browser.navigate(SettingsMgr::Instance()->settings()->info_url + "invite");
  EXPECT_EQ(answerTo("vexin:invite:" + sandbox::inviteIdOf(1)),
            R"(showInviteResult("error","That is your own code.",false,false);)");
  EXPECT_THAT(answerTo("vexin:invite:" + friend_code), StartsWith(R"(showInviteResult("success")"));
  EXPECT_THAT(answerTo("vexin:invite:" + friend_code), HasSubstr("entered a code already"));
  EXPECT_EQ(server.state<sandbox::Account>().user->coin_free, crystals + 30);

  EXPECT_EQ(answerTo("vexin:close"), "onWebViewClose();");
  EXPECT_FALSE(webMgr().is_open() || browser.is_alive);
  player.tap("Options");
}

// In a window the keyboard follows the pointer onto the page, whose back key is still the game's:
// it reaches the screen beneath, and only a screen that closes pages on it closes the page.
TEST_F(WebPageJourney, TheBackKeyOnThePageReachesTheScreenBeneath) {
  launchInto(SCENE_HOME);
  player.tap("News");
  player.wait(1);
  ASSERT_TRUE(browser.is_shown);
  browser.pressBack();
  player.wait(0.5);
  EXPECT_TRUE(webMgr().is_open() && browser.is_alive) << "the home screen leaves its page open";
  webMgr().closeWeb();
  // The press closed the menu beneath the page; the next one asks to leave.
  player.doesNotSee("Missions");
  player.back();
  player.sees("Return to the title screen?");
  player.tap("Cancel");
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_HOME));
}

}  // namespace
