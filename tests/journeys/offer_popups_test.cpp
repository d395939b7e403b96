/*
 * Follows the pop-ups that offer a summon or an item, from the sandbox server's board to the
 * purchase. A test posts them while the player stands in a blank shop, then goes home, where they
 * come up one after another. A purchase carries the pop-up's id and so settles the offer by
 * itself, while passing on a summon sends PopupExec; the tests count these requests to see that an
 * offer is settled once. The purse starts with a known sum, so the price shows in what is left.
 */
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "gacha/lineup/gacha_lineup_window.h"
#include "gacha/lineup/gacha_ratio_windows.h"
#include "net/api/core/popup.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/popups.h"
#include "sandbox/server/handlers/rewards.h"
#include "support/app_test.h"
#include "ui/parts/popups/popup_mgr.h"
#include "ui/parts/popups/popup_model.h"
#include "ui/parts/popups/popup_windows.h"

namespace {

using testing::HasSubstr;

// The request texts checked below spell these ids out as numbers, so a change here has to be made
// there too.
constexpr int32_t kCrystalSummon = 201;
constexpr int32_t kTonicOffer = 101;
// The item itself, as counted in the player's bag; the offer that sells it has the id above.
constexpr int32_t kTonic = 1001;

// The pop-ups that sell a draw or an item, against the sandbox's own summons and shop.
class OfferPopupsJourney : public AppTest {
 protected:
  OfferPopupsJourney() {
    // The user has to exist before the edit below can set its purse.
    createUser();
    server.edit([](sandbox::Call& call) {
      // 120 paid crystals and no free ones, so the price comes off one sum: 70 are left after the
      // summon at 50, 110 after the tonic at 10.
      call.user()->coin = 120;
      call.user()->coin_free = 0;
    });
    setScene("Shop", R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
    launchInto(SCENE_SHOP);
  }

  // Posting order matters: the pop-ups are shown in it, and the first one posted has the id 1 that
  // the requests below name.
  void post(std::vector<proto::PopupInfo> popups) {
    server.edit([&](sandbox::Call& call) {
      for (proto::PopupInfo& popup : popups) sandbox::postPopup(call, std::move(popup));
    });
  }
  void goHome() {
    sceneMgr().setNextSceneID(SCENE_HOME);
    waitForScene(SCENE_HOME);
  }
  // Clears one bit of the account's mask and leaves the others. It is called before goHome(), so
  // that the app meets the lock together with the offer.
  void lock(FEATURE_TYPE feature) {
    server.edit([feature](sandbox::Call& call) {
      call.state<sandbox::Account>().unlock_feature_flag &= ~(int64_t{1} << toInt(feature));
    });
  }
  // Counts what the server still holds, which shows whether an offer was settled there and not
  // just closed on the screen.
  size_t waitingOnServer() { return server.state<sandbox::PopupBoard>().waiting.size(); }

  // The sandbox fills in the rest of the offer.
  static proto::PopupInfo summon() {
    return {.popup_type = POPUP_TYPE::GACHA,
            .title_text = "A Starry Summon",
            .body_text = "Call an ally from the starry circle today.",
            .gacha = {{.gachaid = kCrystalSummon}}};
  }
  static proto::PopupInfo tonic() {
    return {.popup_type = POPUP_TYPE::ITEM_SHOP,
            .title_text = "A Tonic for the Road",
            .body_text = "Restores all of your AP.",
            .item_lineup = {{.item_shop_lineupid = kTonicOffer}}};
  }
  static proto::PopupInfo notice(std::string body) {
    return {.popup_type = POPUP_TYPE::INFOMATION, .title_text = "Notice", .body_text = body};
  }
};

TEST_F(OfferPopupsJourney, ASummonOfferShowsItsLineupAsksBeforeItGoesAndDraws) {
  // The longest path through an offer: lineup, card window, the question before passing, the draw,
  // and the way back from the result.
  post({summon()});
  goHome();
  player.sees("Call an ally from the starry circle today.");
  player.sees("50 crystals");
  player.sees("120");
  player.wait(1);
  player.screenshot("popup_summon");

  player.tap("Lineup");
  player.waitFor(
      [] {
        const auto window = SceneObject::findComponent<ui::gacha::GachaLineupWindow>();
        return window && window->isOpen();
      },
      "the lineup");
  player.wait(1);
  player.screenshot("popup_summon_lineup");
  // The request names the pop-up along with the summon, so the server can tell which offer the
  // lineup belongs to.
  EXPECT_EQ(server.lastJson("GachaLineupShow2"), R"({"gachaids":[201],"popupid":1})");

  // A card of the lineup opens its window in place of the lineup.
  player.hold(Target("LineupPrize").nth(0), 0.6);
  player.waitFor([&] { return player.canTap("CardInfoBtn"); }, "CardInfoBtn");
  player.sees("Garrow");
  player.wait(0.5);
  EXPECT_TRUE(player.canTap("CardInfoBtn"));
  player.screenshot("popup_summon_lineup_card");
  // Closing the card brings the lineup back, which the back key then closes in its turn.
  player.tap("BackBtn");
  player.waitFor([&] { return !player.canTap("CardInfoBtn"); }, "no CardInfoBtn");
  player.back();
  player.waitFor(
      [] { return !SceneObject::findComponent<ui::gacha::GachaLineupWindow>()->isOpen(); },
      "the lineup to close");

  // The back key asks first; a second one, with the question open, only closes the question.
  player.back();
  player.sees("Pass on this offer? It will not be shown again.");
  player.wait(0.5);
  player.screenshot("popup_summon_cancel");
  player.back();
  player.doesNotSee("Pass on this offer? It will not be shown again.");
  player.sees("Call an ally from the starry circle today.");
  // Neither asking nor thinking better of it may tell the server: the offer is still open.
  EXPECT_EQ(std::ranges::count(server.requests, "PopupExec"), 0);

  // The first tap opens the draw's window, known by its Odds button. The second presses the price
  // there, and that one draws.
  player.tap("50 crystals");
  player.sees("Odds");
  player.tap("50 crystals");
  waitForScene(SCENE_GACHARESULT);
  EXPECT_THAT(server.lastJson("GachaPlay2"), HasSubstr(R"("popupid":1)"));
  EXPECT_EQ(gameMgr().user_info()->coin, 70);
  // The draw has taken the offer off the board by itself, so no PopupExec has to follow.
  EXPECT_EQ(waitingOnServer(), 0u);
  EXPECT_EQ(std::ranges::count(server.requests, "PopupExec"), 0);

  // The result returns to where the offer was.
  player.wait(2);
  // Two taps with pauses take the result through to its buttons.
  player.tapScreen();
  player.wait(0.5);
  player.tapScreen();
  player.wait(0.5);
  player.sees("Summon Again");
  player.wait(1);
  player.screenshot("popup_summon_result");
  player.tap("Back");
  waitForScene(SCENE_HOME);
  EXPECT_FALSE(player.canSee("Call an ally from the starry circle today."));
}

// Away from the summon screen nothing has asked about the summons yet: the offer's draw and its
// odds still go. The back key closes the draw's window on top, and leaves the offer as it was.
// The lineup stays out of sight while its prizes are on their way.
TEST_F(OfferPopupsJourney, ASummonOffersLineupShowsOnlyWithItsPrizes) {
  post({summon()});
  goHome();
  player.sees("Call an ally from the starry circle today.");
  // The reply is held for a second, so the look taken 0.3 seconds after the window appears falls
  // while it is still out.
  server.inject("GachaLineupShow2", sandbox::Fault::delay(1));
  // The search starts from the topmost parent of the pop-up, so that the window can be found
  // wherever it hangs and while it is still hidden.
  Ref<SceneObject> root = SceneObject::findComponent<PopupModel>()->object();
  while (root->parent()) root = root->parent();
  player.tap("Lineup");
  const auto window = [&] {
    return root->getComponentInChildren<ui::gacha::GachaLineupWindow>(Search::All);
  };
  player.waitFor([&] { return static_cast<bool>(window()); }, "the lineup's window");
  player.wait(0.3);
  // The window exists by now, but nothing of it may show before its prizes are there.
  EXPECT_FALSE(window()->object()->activeInHierarchy());
  player.waitFor([&] { return window()->isOpen(); }, "the lineup");
  EXPECT_TRUE(window()->object()->activeInHierarchy());
}

// Opens and leaves the draw's window twice over, once directly and once through the odds, before
// drawing. After each back key the question about passing must stay away, since the key belongs to
// the window on top.
TEST_F(OfferPopupsJourney, ASummonOfferDrawsStraightAwayFromHome) {
  post({summon()});
  goHome();
  player.sees("Call an ally from the starry circle today.");
  player.tap("50 crystals");
  player.sees("Odds");
  player.wait(0.5);
  player.back();
  player.doesNotSee("Odds");
  player.wait(0.5);
  player.doesNotSee("Pass on this offer? It will not be shown again.");

  player.tap("50 crystals");
  player.tap("Odds");
  // The window may not have been made yet, so a null one counts as closed. The same check serves
  // for waiting until it opens and until it closes.
  const auto odds_open = [] {
    const auto window = SceneObject::findComponent<ui::gacha::GachaUnitRatioWindow>();
    return window && window->isOpen();
  };
  player.waitFor(odds_open, "the odds");
  EXPECT_THAT(server.lastJson("GachaOddsShow"), HasSubstr(R"("popupid":1)"));
  player.wait(0.5);
  player.back();
  player.waitFor([&] { return !odds_open(); }, "the odds to close");
  // Back in the draw's window, not at the offer: one press closes one window.
  player.sees("Odds");
  player.doesNotSee("Pass on this offer? It will not be shown again.");

  player.tap("50 crystals");
  waitForScene(SCENE_GACHARESULT);
  EXPECT_THAT(server.lastJson("GachaPlay2"), HasSubstr(R"("popupid":1)"));
  EXPECT_EQ(gameMgr().user_info()->coin, 70);
  EXPECT_EQ(std::ranges::count(server.requests, "PopupExec"), 0);
}

TEST_F(OfferPopupsJourney, ConfirmingTheCancelOfASummonOfferTellsTheServerOnce) {
  // The notice behind the summon shows that the line moves on once the offer is turned down.
  post({summon(), notice("The fields are golden this week.")});
  goHome();
  player.sees("Call an ally from the starry circle today.");
  player.tap("Close");
  player.sees("Pass on this offer? It will not be shown again.");
  player.tap("OK");
  player.sees("The fields are golden this week.");
  // The text of the last request alone would not show a second one, so the number is checked as
  // well.
  EXPECT_EQ(std::ranges::count(server.requests, "PopupExec"), 1);
  EXPECT_EQ(server.lastJson("PopupExec"), R"({"popupid":1,"is_system":0})");
}

TEST_F(OfferPopupsJourney, AnItemOfferIsBoughtWithItsIdAndTheNextPopUpFollows) {
  // The tonic is to be bought, and the notice has to follow it without the player leaving home.
  post({tonic(), notice("The fields are golden this week.")});
  goHome();
  player.sees("A Tonic for the Road");
  player.sees("10 crystals");
  player.wait(1);
  player.screenshot("popup_item_offer");
  int32_t tonics = 0;
  // Counted beforehand, because the sandbox may already have given the player some.
  server.edit([&](sandbox::Call& call) { tonics = sandbox::itemCount(call, kTonic); });

  // The back key leaves the question, and keeps the offer.
  player.tap("10 crystals");
  player.sees("Buy this item?");
  player.wait(0.5);
  player.back();
  player.wait(0.5);
  player.doesNotSee("Buy this item?");
  player.sees("A Tonic for the Road");
  // Leaving the question is not a refusal of the offer, so the server hears nothing.
  EXPECT_EQ(std::ranges::count(server.requests, "PopupExec"), 0);
  player.tap("10 crystals");
  player.sees("Buy this item?");
  // More than one thing on the screen may answer to "Buy"; the first is taken.
  player.tap(Target("Buy").nth(0));
  player.sees("You bought Trail Tonic ×1.");
  player.tap("Close");
  player.sees("The fields are golden this week.");
  EXPECT_FALSE(player.canSee("A Tonic for the Road"));
  // The pop-up's id travels with the purchase, which settles the offer in the same request. That
  // is why no PopupExec is counted below.
  EXPECT_EQ(server.lastJson("ItemShopBuy"),
            R"({"item_shop_lineupid":101,"buy_num":1,"popupid":1})");
  EXPECT_EQ(gameMgr().user_info()->coin, 110);
  server.edit(
      [&](sandbox::Call& call) { EXPECT_EQ(sandbox::itemCount(call, kTonic), tonics + 1); });
  EXPECT_EQ(std::ranges::count(server.requests, "PopupExec"), 0);
  // The notice alone is left on the board.
  EXPECT_EQ(waitingOnServer(), 1u);
}

TEST_F(OfferPopupsJourney, ALockedFeatureIsToldAndTheOfferStays) {
  // Locked on the server's side, one feature for each of the two offers.
  lock(FEATURE_TYPE::SHOP);
  lock(FEATURE_TYPE::GACHA_BUY);
  post({tonic(), summon()});
  goHome();
  // In the order they were posted: closing the first offer brings up the second for the next
  // round.
  const std::pair<const char*, const char*> cases[] = {
      {"A Tonic for the Road", "10 crystals"},
      {"Call an ally from the starry circle today.", "50 crystals"}};
  for (const auto& [text, button] : cases) {
    player.sees(text);
    player.tap(button);
    player.sees("This part of the game is still locked.");
    player.tapScreen();
    player.doesNotSee("This part of the game is still locked.");
    // A refused purchase must not use the offer up: it is still there once the message is gone.
    player.sees(text);
    // The lock is met before anything is sent, so no purchase reaches the server.
    EXPECT_EQ(std::ranges::count(server.requests, "ItemShopBuy"), 0);
    EXPECT_EQ(std::ranges::count(server.requests, "GachaPlay2"), 0);
    // The item offer closes at once; the summon asks first.
    player.tap("Close");
    // Wrapped in a string_view to compare the text; two plain char pointers would compare
    // addresses.
    if (std::string_view(button) == "50 crystals") player.tap("OK");
    player.doesNotSee(text);
  }
}

}  // namespace
