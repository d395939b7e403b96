/*
 * Checks how the game talks with the web pages it shows. The first tests cover address matching
 * and message framing on their own; the rest run the app with a fake browser and the sandbox
 * server. There a test opens a page, speaks as that page with a "command:argument" message, and
 * compares the script calls the game makes in return. Faults injected into the server apply to a
 * coming request of the given name, so they are set after any request of that name that should
 * still succeed. Reading the script calls also empties their list, so a check sees just what
 * followed the previous one.
 */
#include "platform/web/web_mgr.h"

#include "app/session/stored_progress.h"
#include "app/sound/sound_mgr.h"
#include "engine/render/screen.h"
#include "net/http_mgr.h"
#include "platform/web/web_address.h"
#include "sandbox/server/handlers/rewards.h"
#include "support/app_test.h"
#include "title/device_id.h"

namespace {

using namespace testing;

TEST(WebAddress, OnlyPagesAtOrBelowTheBaseAreWithinIt) {
  // Scheme and host are compared without regard to case, and port 443 equals none for https.
  // "/information" shares the base's letters but not its path segment, encoded dots still climb
  // out of the folder, and what precedes an "@" is not the host.
  const std::pair<std::string_view, bool> cases[] = {
      {"https://game.example/info", true},
      {"HTTPS://Game.Example:443/info/news?x=1#top", true},
      {"https://game.example/information", false},
      {"https://game.example/info/%2e%2E/forum", false},
      {"http://game.example/info", false},
      {"https://game.example:8443/info", false},
      {"https://game.example.evil.example/info", false},
      {"https://game.example@evil.example/info", false},
      {"https://evil.example\\@game.example/info", false},
      {"https://evil.example/?https://game.example/info", false},
      {"javascript://game.example/info", false},
      {"", false}};
  for (const auto& [url, is_within] : cases) {
    EXPECT_EQ(WebAddress::isWithin(url, "https://game.example/info"), is_within) << url;
  }
}

TEST(WebAddress, ParametersAreAddedAndFound) {
  // The query goes in before the fragment, and joins an existing query with "&".
  EXPECT_EQ(WebAddress::withQuery("http://a/b#c", "x=1"), "http://a/b?x=1#c");
  EXPECT_EQ(WebAddress::withQuery("http://a/b?y=2", "x=1"), "http://a/b?y=2&x=1");
  // Parts with no "=" and empty parts are skipped over; a name without a value, or one that stands
  // in the path, gives an empty text.
  EXPECT_EQ(WebMgr::getGetParam("http://a/b?bare&&shop_id=7", "shop_id"), "7");
  EXPECT_EQ(WebMgr::getGetParam("http://a/b?shop_id", "shop_id"), "");
  EXPECT_EQ(WebMgr::getGetParam("http://a/shop_id=7", "shop_id"), "");
}

TEST(BrowserMessage, SurvivesSeparatorsAndArrivingInPieces) {
  // The arguments hold a tab, a line break, backslashes and an empty text, which must not be
  // mistaken for the framing.
  const BrowserMessage sent("message", {"a\tb\nc\\n\\", ""});
  const std::string line = sent.line();
  // Without its last character, the line break, the message is incomplete: take() gives nothing
  // and leaves the text there for the rest to be added.
  std::string received = line.substr(0, line.size() - 1);
  EXPECT_FALSE(BrowserMessage::take(received));
  // Completes the first message and brings a second one along; each take() removes the message
  // that it returns.
  received += "\nshow\n";
  EXPECT_EQ(BrowserMessage::take(received), sent);
  EXPECT_EQ(BrowserMessage::take(received), BrowserMessage("show"));
}

// Starts the app in a bare Home scene, with Shop as a place to go. Addresses meant for the
// player's own browser are recorded in opened.
class WebPages : public AppTest {
 protected:
  WebPages() {
    for (const std::string_view name : {"Home", "Shop"}) {
      setScene(name, R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
    }
    launchInto(SCENE_HOME);
    Device::setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The opener captures this fixture, so it must not stay installed after it.
  ~WebPages() override { Device::setUrlOpener({}); }

  // An address below the game's own information site, whose pages may give commands.
  static std::string own(std::string_view page) {
    return SettingsMgr::Instance()->settings()->info_url + std::string(page);
  }
  static bool isSoundOn() { return ServiceLocator<SoundMgr>::Instance()->is_enable_sound(); }

  // These give the page calls that follow.
  std::vector<std::string> open(const std::string& url) {
    webMgr().openWeb(url, true);
    return answers();
  }
  std::vector<std::string> say(const std::string& message) {
    browser.say(message);
    return answers();
  }
  std::vector<std::string> answers() {
    // Gives the game half a second to send a request, get its reply and call the page.
    player.wait(0.5);
    return std::exchange(browser.scripts, {});
  }

  std::vector<std::string> opened;
};

TEST_F(WebPages, AServersTextReachesThePageAsData) {
  open(own("invite"));
  // The refusal's text holds a quote, a bracket and a real line break. They must arrive escaped
  // inside one string argument, or the text would end the call and run as script.
  server.inject("InviteCodeEnter", Fault::refusal(SV_ERR::INVITECODE_BRIDGE_UNREGIST, "\");x(\n"));
  // The true belongs to this refusal code; another code, as in the next test, gives false there.
  EXPECT_THAT(say("invite:1"), ElementsAre(R"(showInviteResult("error","\");x(\n",true,false);)"));
}

// A code above 0 is a refusal too: the page is not told that the code was taken.
TEST_F(WebPages, AnInviteAnsweredWithAnyCodeButZeroIsAnError) {
  open(own("invite"));
  server.inject("InviteCodeEnter", Fault::refusal(SV_ERR(7), "Odd"));
  EXPECT_THAT(say("invite:1"), ElementsAre(R"(showInviteResult("error","Odd",false,false);)"));
}

TEST_F(WebPages, ClosingRunsTheCloseActionOnce) {
  int32_t closes = 0;
  webMgr().m_close_action = [&] { ++closes; };
  open(own(""));
  // Opening a second page over the first is not a close, "closed" is no command, and closeWeb()
  // after "close" finds nothing open: the action runs once in all.
  open(own("help"));
  EXPECT_THAT(say("closed"), IsEmpty());
  EXPECT_THAT(say("close"), ElementsAre("onWebViewClose();"));
  webMgr().closeWeb();
  EXPECT_EQ(closes, 1);
}

TEST_F(WebPages, OnlyTheGamesOwnPagesLearnWhoThePlayerIs) {
  // Holds a separator, so the key would be cut in two if it were not encoded as a%26b.
  HttpMgr::Instance()->sess_key = "a&b";
  gameMgr().user_info()->tag_name = "x y";
  const std::string query = "userid=1&tag_name=x%20y&sess_key=a%26b&type_id=1";
  open(own("news?id=3"));
  EXPECT_EQ(browser.url, own("news?id=3&") + query);
  webMgr().openWebInfo(true, true);
  EXPECT_EQ(browser.url, own("?maintenance=true&invite=true&") + query);
  // The player's details go between the page and its fragment.
  webMgr().openWebInfoChild("help", "#sounds");
  EXPECT_EQ(browser.url, own("help?") + query + "#sounds");

  // Naming the game's address in its query does not make a page the game's own, so it is opened
  // without the player's details.
  const std::string foreign = "https://evil.example/?" + own("");
  open(foreign);
  EXPECT_EQ(browser.url, foreign);
  open("file:///etc/passwd");
  // The file address was not opened: the browser still shows the page before it.
  EXPECT_EQ(browser.url, foreign);
}

TEST_F(WebPages, AForeignPageIsNotObeyed) {
  open(own(""));
  // The page was the game's own when it was opened and then moved elsewhere. Commands are judged
  // by where the browser is now, even if the path looks like the shop's.
  browser.navigate("https://evil.example/web/event_shop?shop_id=1");
  server.requests.clear();
  for (const char* command : {"trade:5", "server_request:player", "browser:https://a.example/"}) {
    EXPECT_THAT(say(command), IsEmpty());
  }
  EXPECT_THAT(server.requests, IsEmpty());
  EXPECT_THAT(opened, IsEmpty());
}

TEST_F(WebPages, TheEventShopShowsItsWaresAndTrades) {
  // Spends whatever is owned before granting 70, so the player has exactly 70 medals whatever the
  // new account started with.
  server.edit([](sandbox::Call& call) {
    if (const int32_t owned = itemCount(call, 4001)) spendItem(call, 4001, owned);
    grantReward(call, {REWARD_TYPE::ITEM, 70, 4001});
  });
  // Currencies show the pictures that the game draws them with.
  const std::string crystals =
      R"(/served/items/item10_10050.png","trade_point":60,"trade_cycle":"This event",)";
  EXPECT_THAT(open(own("event_shop?shop_id=1")),
              ElementsAre("setShopPoint(70);",
                          AllOf(HasSubstr(R"({"name":"10 Crystals","type":"ITEM","id":1,)"
                                          R"("image_url":"http://127.0.0.1:)"),
                                HasSubstr(crystals + R"("trade_count":"1 left","tradable":true,)"),
                                HasSubstr(R"("No limit","trade_count":"","tradable":true,)"),
                                HasSubstr(R"("name":"Trail Tonic","type":"ITEM","id":2,)"
                                          R"("image_url":"http://127.0.0.1:)"),
                                HasSubstr(R"(/served/items/item10_01001.png")"))));
  // The price is 60, so 70 medals become 10, and the one piece that was left is now sold out. The
  // result comes first, then the new points and wares.
  EXPECT_THAT(
      say("trade:1"),
      ElementsAre(R"(showTradeResult("success","You traded 60 medals for 10 Crystals.",false);)",
                  "setShopPoint(10);",
                  HasSubstr(crystals + R"("tradable":false,"button_text":"Sold out")")));
  EXPECT_THAT(say("trade:1"),
              ElementsAre(R"(showTradeResult("error","That is sold out.",false);)"));

  // Without a shop_id there is no shop to ask for, neither on opening nor on a reload.
  EXPECT_THAT(open(own("event_shop")), IsEmpty());
  EXPECT_THAT(say("shop_item:reload"), IsEmpty());
}

// The trade's own code refuses it only when negative; any other code is a trade made.
TEST_F(WebPages, OnlyANegativeCodeOfTheTradesOwnRefusesIt) {
  open(own("event_shop?shop_id=1"));
  // Doubled braces are literal ones for the formatter; only the code varies.
  const auto tradeAnswer = [](int32_t code) {
    return fmt::format(R"({{"res_code":{},"res_str":"Closed.",)"
                       R"("use_item":{{"exchange":{{"reward":{{}}}}}},)"
                       R"("buy_lineup_name":"Trail Tonic","buy_price":20}})",
                       code);
  };
  const std::pair<int32_t, std::string> cases[] = {
      {-1, R"(showTradeResult("error","Closed.",false);)"},
      {2, R"(showTradeResult("success","You traded 20 medals for Trail Tonic.",false);)"}};
  for (const auto& [code, shown] : cases) {
    server.inject("EventShopBuy", Fault::body(tradeAnswer(code)));
    // A trade that was made is followed by calls for the points and wares, so the result is looked
    // for among them.
    EXPECT_THAT(say("trade:2"), Contains(shown)) << code;
  }
}

// A trade whose answer lost its body is no trade made: the page is told of a failure, not of a
// nameless purchase for nothing, and is not offered to repeat it.
TEST_F(WebPages, ATradeAnsweredWithoutItsBodyIsAFailure) {
  open(own("event_shop?shop_id=1"));
  server.inject("EventShopBuy", Fault::body(""));
  EXPECT_THAT(say("trade:2"),
              ElementsAre(AllOf(StartsWith(R"(showTradeResult("error",)"), EndsWith("false);"))));
}

TEST_F(WebPages, ALostRequestIsReportedToThePageAndMayBeRepeated) {
  // Set before the page is opened, because opening it already asks for the wares.
  server.inject("EventShopShow", Fault::cut());
  EXPECT_THAT(open(own("event_shop?shop_id=1")),
              ElementsAre(AllOf(StartsWith(R"(showTradeResult("error")"), EndsWith("true);"))));
  // The final true offered a repeat. The first retry uses up the kept request, so a second one
  // does nothing.
  EXPECT_THAT(say("retry"), Contains(StartsWith("setShopItems(")));
  EXPECT_THAT(say("retry"), IsEmpty());

  server.inject("EventShopBuy", Fault::cut());
  // A purchase is not offered again: with the answer lost, it may have been made already.
  EXPECT_THAT(say("trade:5"), ElementsAre(EndsWith("false);")));
  server.inject("WebRequest", Fault::cut());
  EXPECT_THAT(say("server_request:player"), ElementsAre(StartsWith(R"(showCodeResult("error")")));
  EXPECT_TRUE(webMgr().is_open());
}

// A retry that finds the transport busy sends nothing, and the page's next try still has it.
TEST_F(WebPages, ARetryWhileAnotherRequestIsOnItsWayIsKeptForTheNextTry) {
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"invite", "invite:1", "InviteCodeEnter"},
      {"event_shop?shop_id=1", "shop_item:reload", "EventShopShow"}};
  for (const auto& [page, command, request] : cases) {
    open(own(page));
    // Set after the page is open, so for the shop it strikes the reload and not the request made
    // on opening.
    server.inject(request, Fault::cut());
    EXPECT_THAT(say(command), ElementsAre(EndsWith("true);"))) << request;
    const auto sent = [&] { return std::ranges::count(server.requests, request); };
    const auto before = sent();
    // The reply takes 1 second and say() waits half of that, so the retry meets a busy transport.
    server.inject("HomeShow", Fault::delay(1));
    gameMgr().HomeShowSend();
    EXPECT_THAT(say("retry"), IsEmpty()) << request;
    player.waitFor([] { return !HttpMgr::Instance()->isBusy(); }, "the home reply");
    EXPECT_EQ(sent(), before) << request;
    EXPECT_THAT(say("retry"), Not(IsEmpty())) << request;
    // Exactly one more was sent: the refused retry was neither lost nor queued up to go out twice.
    EXPECT_EQ(sent(), before + 1) << request;
  }
}

TEST_F(WebPages, AnotherRequestsFailureStillGetsItsDialog) {
  open(own(""));
  server.inject("HomeShow", Fault::cut());
  gameMgr().HomeShowSend();
  player.sees("The server could not be reached.");
  // The page is hidden, so that it does not cover the dialog.
  EXPECT_FALSE(browser.is_shown);
}

TEST_F(WebPages, APassedOnRequestIsDecodedAndItsAnswerIsData) {
  open(own(""));
  EXPECT_THAT(say("server_request:a%20b+c"), ElementsAre(StartsWith(R"(showCodeResult("error")")));
  // Both "%20" and "+" are decoded to a blank before the text is sent on.
  EXPECT_EQ(server.lastJson("WebRequest"), R"({"str":"a b c"})");
  server.inject("WebRequest", Fault::body(R"x({"str":"1);steal(\""})x"));
  // The server's text is handed over as a quoted string for JSON.parse, so the bracket and quote
  // inside it cannot end the call.
  EXPECT_THAT(say("server_request:x"),
              ElementsAre(R"x(jsonCallback(JSON.parse("1);steal(\""));)x"));
}

// Any code but 0 leaves the body unread, so the page is told of an error and not of blank data.
TEST_F(WebPages, ARefusalIsAnErrorAndAReplyWithoutItsListsIsEmpty) {
  open(own(""));
  server.inject("WebRequest", Fault::refusal(SV_ERR(7), "Odd"));
  EXPECT_THAT(say("server_request:x"),
              ElementsAre(StartsWith(R"(showCodeResult("error","","Odd")")));
  server.inject("EventShopShow", Fault::refusal(SV_ERR(7), "Odd"));
  EXPECT_THAT(open(own("event_shop?shop_id=1")),
              ElementsAre(StartsWith(R"(showTradeResult("error","Odd")")));
  // The reply is made of a list that may be absent, so no body means no shops.
  server.inject("EventShopShow", Fault::body(""));
  EXPECT_THAT(open(own("event_shop?shop_id=1")),
              ElementsAre("setShopPoint(0);", "setShopItems([]);"));
}

TEST_F(WebPages, APageMaySilenceTheGameOnlyWhileItIsOpen) {
  open(own(""));
  say("sound:mute");
  EXPECT_FALSE(isSoundOn());
  // Pausing the app tells the page by itself, without a message from it.
  World::notifyPause(true);
  World::notifyPause(false);
  EXPECT_THAT(answers(), ElementsAre("onWebViewPause(true);", "onWebViewPause(false);"));
  player.tap("m_close_btn_obj");
  // Closing the page lifts the mute that it asked for.
  EXPECT_TRUE(isSoundOn());

  // Here the sound was off before the page was opened, and the page's unmute must not turn it on.
  Sound::setEnableSound(false);
  open(own(""));
  say("sound:unmute");
  EXPECT_FALSE(isSoundOn());
}

TEST_F(WebPages, APageLeadsOnlyFromListedScenesToUnlockedOnes) {
  open(own(""));
  gameMgr().notification_info()->unlock_feature_flag = 0;
  // Three refusals: an unknown scene, one that is not open to pages and one that is still locked.
  for (const char* refused : {"scene:Nowhere", "scene:Home", "scene:Shop"}) say(refused);
  EXPECT_TRUE(webMgr().is_open());
  // -1 sets every bit, so every feature is unlocked.
  gameMgr().notification_info()->unlock_feature_flag = -1;
  say("scene:Shop");
  EXPECT_FALSE(webMgr().is_open());
  waitForScene(SCENE_SHOP);

  open(own(""));
  // Still refused with everything unlocked, so it is the list and not a lock that keeps Home out.
  say("scene:Home");
  EXPECT_TRUE(webMgr().is_open());
}

TEST_F(WebPages, OtherAppsAndSitesOpenInThePlayersBrowser) {
  open(own(""));
  server.requests.clear();
  // One address has a scheme that is not let through, and the other command lacks the app's name;
  // neither reaches the server.
  for (const char* bad : {"browser:file:///", "collaboration:7"}) say(bad);
  EXPECT_THAT(server.requests, IsEmpty());

  say("browser:https://a.example/");
  server.inject("TarveshOlmoCollaboPlay",
                Fault::body(R"({"res":{"res_code":0,"res_str":""},"url":"https://b.example/"})"));
  // The app is not found on this device, so the server is told 0 and the address that it answers
  // with is opened.
  say("collaboration:7:example.partner");
  EXPECT_EQ(server.lastJson("TarveshOlmoCollaboPlay"),
            R"({"collaboration_id":7,"is_installed":0})");
  EXPECT_THAT(opened, ElementsAre("https://a.example/", "https://b.example/"));

  // An id that is no number goes as 0; a refusal opens nothing.
  server.inject("TarveshOlmoCollaboPlay", Fault::refusal(SV_ERR(7), "No such collaboration."));
  say("collaboration:seven:example.partner:more");
  EXPECT_EQ(server.lastJson("TarveshOlmoCollaboPlay"),
            R"({"collaboration_id":0,"is_installed":0})");
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(WebPages, TheNewsCollaborationOpensThePartnersPage) {
  open(own(""));
  // No answer is injected: the address comes from the sandbox server itself.
  say("collaboration:1:com.example.lanternpost");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened.front().ends_with("/web/lantern_post.html")) << opened.front();
}

TEST_F(WebPages, TheBridgesResultPageIsLeftByCompletingIt) {
  DeviceId::resetUUID();
  open(SettingsMgr::Instance()->tolv_bridge_result_url());
  // This page has no close button, so that the player cannot leave before the result is taken
  // over.
  EXPECT_FALSE(player.canTap("m_close_btn_obj"));
  say("bridge_complete");
  EXPECT_TRUE(DeviceId::isConfirmed() && StoredProgress::hasJustBridged());
  EXPECT_FALSE(webMgr().is_open());
}

TEST_F(WebPages, APageKeepsItsMarginsWhenTheWindowGrows) {
  webMgr().openWebInfo(false, false, {10, 20, 30, 40});
  const auto near = [](int32_t pixels) { return AllOf(Ge(pixels - 2), Le(pixels + 2)); };
  // The third margin comes off the height and the fourth off the width. On the doubled window
  // below, 2272 - 20 - 80 = 2172 and 1280 - 40 - 60 = 1180. Two pixels either way allow for
  // rounding.
  EXPECT_THAT(browser.area, ElementsAre(near(10), near(20), near(1086), near(590)));
  Screen::setSize(2272, 1280);
  step(3);
  EXPECT_THAT(browser.area, ElementsAre(near(20), near(40), near(2172), near(1180)));
}

TEST_F(WebPages, TheGameGoesOnWhenTheBrowserDiesOrIsMissing) {
  open(SettingsMgr::Instance()->tolv_bridge_result_url());
  browser.is_alive = false;
  // The button that this page hides must appear once the browser is dead, or the player would be
  // stuck.
  player.tap("m_close_btn_obj");
  EXPECT_FALSE(webMgr().is_open());

  Browser::setStarter([] { return Browser::startProgram("/no/such/program"); });
  open(own(""));
  // A browser that never started must not leave the loading sign up, and the empty page can still
  // be closed.
  EXPECT_FALSE(SceneObject::find("m_indicator_obj"));
  player.tap("m_close_btn_obj");
  EXPECT_FALSE(webMgr().is_open());
}

}  // namespace
