/*
 * Plays through the windows that explain a reward: the info window for items and spheres, the card
 * view, and the list of a random gift. The app runs in a bare shop scene, and a test creates the
 * windows it needs, then opens them and acts as a player would. The closings counter tells whether
 * a window's callback ran, and how often.
 */
#include "collection/cardinfo/card_info_buttons.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/cardinfo/how_to_get_card_window.h"
#include "gacha/gacha_mgr.h"
#include "gacha/windows/item_info_window.h"
#include "gacha/windows/random_gift_window.h"
#include "support/app_test.h"

namespace {

using enum REWARD_TYPE;
using ui::gacha::GachaRandomGiftWindow;

constexpr char kListText[] = "You will receive one of these.";

class RewardWindows : public AppTest {
 protected:
  RewardWindows() {
    setScene("Shop",
             R"(<Object component="SceneBaseBehaviour"><UiRoot><Backdrop/></UiRoot></Object>)");
    launchInto(SCENE_SHOP);
  }

  template <class T>
  Ref<T> create(const char* name) {
    // The manager hands the window over through a callback that writes to this local, so the wait
    // must finish before the function returns.
    Ref<T> made;
    UIMgr::create<T>(name, {Global::ANCHOR::C, Global::LAYER::N},
                     [&](Ref<T> window) { made = window; });
    player.waitFor([&] { return bool(made); });
    // The window starts inactive, so opening it has to activate it.
    made->object()->setActive(false);
    return made;
  }

  int32_t closings = 0;
};

TEST_F(RewardWindows, TheInfoWindowDescribesARewardAndCallsBackOnce) {
  const auto window = create<GachaLineupItemInfoWindow>("Gacha_WindowInfo");
  window->openItemInfo(424242);
  EXPECT_FALSE(window->isOpen());
  EXPECT_FALSE(window->object()->activeSelf());

  window->open({SPHR, 1, 40001001}, [&] { ++closings; });
  player.sees("Usable by");
  EXPECT_FALSE(player.canSee("{0}"));
  player.wait(1);
  player.screenshot("reward_info_sphere");
  player.back();
  player.doesNotSee("Usable by");

  // Only the first two commander types may equip this one: their marks light up.
  window->open({SPHR, 1, 40004001});
  // The body comes out with the window's pop.
  player.wait(0.5);
  // In these sprite names the ending _01 is a lit mark and _00 an unlit one.
  std::vector<std::string> marks;
  for (const auto& sprite : window->object()->getComponentsInChildren<Sprite>()) {
    if (sprite->spriteName().starts_with("Gacha_Equip")) marks.push_back(sprite->spriteName());
  }
  EXPECT_EQ(marks, (std::vector<std::string>{"Gacha_Equip1_01", "Gacha_Equip2_01",
                                             "Gacha_Equip3_00", "Gacha_Equip4_00"}));
  // Another reward shown while the window is open takes its place in view.
  window->open({ITEM, 1, 1001});
  player.sees("Restores all of your AP.");
  player.tap("Close");
  // The first close made this 1. The later opens passed no callback, and the old one must not run
  // again for them.
  EXPECT_EQ(closings, 1);

  window->openItemInfo(1001);
  player.sees("Restores all of your AP.");
  EXPECT_FALSE(player.canSee("Usable by"));
  player.tap("Close");
  EXPECT_EQ(closings, 1);
}

// Away from home, a card reward's details tell where to get the card.
TEST_F(RewardWindows, ACardRewardAwayFromHomeTellsWhereToGetIt) {
  using ui::cardinfo::CardInfoWindow;
  // No card window was created beforehand, so the opener has to bring one up itself.
  const auto opener = SceneObject::create("Opener")->addComponent<RewardItemInfoOpenWindow>();
  opener->OnOpenInfoWindow(proto::RewardInfo{.type = CARD, .num = 1, .reward_typeid = 10011001});
  player.waitFor(
      [] { return CardInfoWindow::getInstance() && CardInfoWindow::getInstance()->isOpenEnd(); },
      "the card's view");
  const auto how_to = ui::cardinfo::CardInfoHowToGetCardBtn::getInstance();
  EXPECT_TRUE(how_to && how_to->object()->activeInHierarchy());
}

TEST_F(RewardWindows, HoldingARandomGiftShowsItAndBringsTheListBack) {
  proto::GachaInfo gacha;
  // The draw gives three gifts. The first and last hold a single reward; the middle one offers
  // four, and its num in the row is what the list window is opened with.
  gacha.gifts = {{0, {{0, {FP, 1}}}},
                 {1, {{0, {GOLD, 500}}, {1, {}}, {0, {ITEM, 2, 1001}}, {0, {CARD, 1, 10011001}}}},
                 {0, {{0, {COIN, 1}}}}};
  const Ref<GachaMgr> gachas = ServiceLocator<GachaMgr>::Instance();
  gachas->InitGachaGift(gacha);
  const GachaMgr::GiftList row = gachas->listGachaGift.at(0);
  ASSERT_EQ(row.size(), 3u);
  EXPECT_EQ(row[1].reward_typeid, 6032);

  create<GachaRandomGiftWindow>("Gacha_WindowSetChk")->OpenWindow(row[1].num, [&] { ++closings; });
  const Target gift("Content");
  // Neither the gold nor the empty reward has details to show, and a drag that starts on the item
  // is no hold. The wait gives a window opened by mistake time to appear.
  player.hold(gift.nth(0));
  player.hold(gift.nth(1));
  player.drag(gift.nth(2), {0, 30});
  player.wait(1);
  ASSERT_TRUE(player.canSee(kListText));
  player.screenshot("reward_random_gift");

  player.hold(gift.nth(2));
  player.sees("Restores all of your AP.");
  player.doesNotSee(kListText);
  player.tap("Close");
  player.sees(kListText);
  player.wait(1);
  // Closing the details returned to the list, which did not itself close.
  EXPECT_EQ(closings, 0);

  // A card needs the card view of the scene: without one, nothing opens.
  player.hold(gift.nth(3));
  player.wait(0.5);
  EXPECT_FALSE(ui::cardinfo::CardInfoWindow::Instance());
  EXPECT_TRUE(player.canSee(kListText));

  // With it, the card is shown at the level that it comes at, over the list.
  create<ui::cardinfo::CardInfoWindow>(ui::cardinfo::CardInfoWindow::kTemplate.data());
  player.hold(gift.nth(3));
  player.waitFor([] {
    const auto info = ui::cardinfo::CardInfoWindow::Instance();
    return info && info->isOpenEnd();
  });
  // The button is expected to be hidden, so the search has to include inactive objects to find it.
  const auto to_highest =
      ui::cardinfo::CardInfoWindow::Instance()
          ->object()
          ->getComponentInChildren<ui::cardinfo::CardInfoLvMaxStateChangeBtn>(Search::All);
  ASSERT_TRUE(to_highest);
  EXPECT_FALSE(to_highest->object()->activeInHierarchy());
  EXPECT_TRUE(player.canSee(kListText));
  player.back();
  // The card view must be gone first, so that the next back reaches the list.
  player.waitFor([] { return !ui::cardinfo::CardInfoWindow::Instance()->isOpen(); });

  player.back();
  EXPECT_EQ(closings, 1);
}

}  // namespace
