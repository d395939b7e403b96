#include "collection/cardinfo/card_love_up_window.h"

#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/inventory/card_inventory.h"
#include "engine/core/scenes.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "journeys/fusion_journey.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/item_table.h"
#include "shop/items/item_cache.h"
#include "support/app_test.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/looks/color_change.h"
#include "ui/parts/icons/item_icons.h"
#include "ui/parts/rewards/cmn_love_max.h"
#include "ui/touch/touch_screen.h"

namespace {

using ui::cardinfo::CardInfoWindow;
using ui::cardinfo::CardLoveUpListItem;
using ui::cardinfo::CardLoveUpWindow;
using enum CardInfoWindow::DECIDEBTN_TYPE;

constexpr int32_t kCard = 10011001;
constexpr int32_t kTart = 6001;   // 10 love for 100 gold
constexpr int32_t kHeart = 6002;  // 50 love for 500 gold

class CardLoveUpJourney : public FusionJourney {
 protected:
  // An owned card in an open card info window, and the gifts and gold given first.
  Ptr<proto::CardInfo> openCard(int32_t tarts, int32_t hearts, int32_t gold) {
    createUser();
    server.edit([&](sandbox::Call& call) {
      sandbox::grantReward(call, {REWARD_TYPE::CARD, 1, kCard});
      std::erase_if(call.state<sandbox::Belongings>().items, [&](const auto& item) {
        const auto row = call.table<ItemDataContainer>().getItemCsvData(item->itemid);
        return row && row->IsLoveUpItem();
      });
      // Only the gifts of the case.
      if (tarts > 0) sandbox::grantReward(call, {REWARD_TYPE::ITEM, tarts, kTart});
      if (hearts > 0) sandbox::grantReward(call, {REWARD_TYPE::ITEM, hearts, kHeart});
      call.user()->gold = gold;
    });
    launchInto(SCENE_PRESENT);
    cardMgr().CardShowSend();
    const auto find = [] {
      for (const auto& card : cardMgr().cardshow_data().cards())
        if (card->cardid == kCard) return card;
      return Ptr<proto::CardInfo>();
    };
    player.waitFor([&] { return bool(find()); });
    Ref<CardInfoWindow> made;
    UIMgr::create<CardInfoWindow>(std::string(CardInfoWindow::kTemplate),
                                  {Global::ANCHOR::C, Global::LAYER::FX2},
                                  [&](Ref<CardInfoWindow> window) { made = window; });
    player.waitFor([&] { return bool(made); });
    made->set(find());
    EXPECT_TRUE(made->open({.decidebtn_type = OK}));
    player.wait(1);
    return find();
  }

  static int32_t loveMax() {
    return CardDataContainer::Instance()->getCardCsvData(kCard)->love_max;
  }

  // The hearts, 50 love each, that bring the card to its limit.
  static int32_t heartsToTheLimit(const proto::CardInfo& card) {
    return (loveMax() - card.love + 49) / 50;
  }

  // Chooses the first gift that many times and gives it, up to the prompt after the love rises.
  void giveTheFirstGift(const Ref<CardLoveUpWindow>& window, int32_t times) {
    for (int32_t i = 0; i < times; ++i) player.tap(row(0));
    player.tap("OK");
    player.tap("OK");
    player.waitFor([&] { return window->step() == CardLoveUpWindow::STEP::WAIT; });
    tapPrompt();
  }

  Ref<CardLoveUpWindow> openLoveUp() {
    player.tap("Gift");
    player.waitFor([] {
      const Ref<CardLoveUpWindow> window = CardLoveUpWindow::Instance();
      return window && window->isOpen();
    });
    player.wait(0.6);
    return CardLoveUpWindow::Instance();
  }

  // The prompt takes the touch once it has come in, as a player sees it.
  void tapPrompt() {
    player.wait(1);
    player.tapScreen();
  }

  // Whether the love display of that name is on screen.
  static bool loveShown(std::string_view name) {
    for (const auto& set : SceneObject::findComponents<ui::common::LoveSet>())
      if (set->object()->name() == name) return set->object()->activeInHierarchy();
    return false;
  }

  // Whether all that `front` shows is drawn nearer the camera than anything of the card info
  // window, which the love-up window lies in.
  static bool drawnInFrontOfTheCardWindow(const Ref<SceneObject>& front) {
    float nearest_behind = std::numeric_limits<float>::max();
    for (const auto& widget : CardInfoWindow::Instance()->getComponentsInChildren<Widget>())
      nearest_behind = std::min(nearest_behind, widget->object()->position().z);
    const auto widgets = front->getComponentsInChildren<Widget>();
    return !widgets.empty() && std::ranges::all_of(widgets, [&](const auto& widget) {
      return widget->object()->position().z < nearest_behind;
    });
  }

  Target row(int32_t index) {
    for (const auto& item : SceneObject::findComponents<CardLoveUpListItem>())
      if (item->object()->activeInHierarchy() && item->index() == index) return Target(item);
    ADD_FAILURE() << "no row " << index;
    return Target("no row");
  }
};

TEST_F(CardLoveUpJourney, GiftsChosenByTouchRaiseTheLoveAndCostTheirGold) {
  const Ptr<proto::CardInfo> card = openCard(3, 1, 1000);
  const int32_t love = card->love;
  ASSERT_LT(love + 70, loveMax());
  const Ref<CardLoveUpWindow> window = openLoveUp();
  ASSERT_TRUE(window);
  player.sees("Gifts for " + CardDataContainer::Instance()->getCardCsvData(kCard)->name);
  ASSERT_EQ(window->itemdata_list().size(), 2u);

  player.tap(row(0));
  player.tap(row(0));
  player.tap(row(1));
  EXPECT_EQ(window->getTotalMoney(), 700);
  player.sees("700");
  player.screenshot("card_love_up_chosen");

  player.tap("OK");
  player.sees("Give the chosen gifts for 700 gold?");
  player.tap("OK");
  player.waitFor([&] { return window->step() == CardLoveUpWindow::STEP::LOVE_UP; });
  EXPECT_TRUE(ScreenEffectMgr::Instance()->findEvent("CreateWall")) << "while the love counts up";
  player.waitFor([&] { return window->step() == CardLoveUpWindow::STEP::WAIT; });
  const auto prompts = SceneObject::findComponents<ui::common::TouchScreen>();
  EXPECT_TRUE(std::ranges::any_of(prompts, [](const auto& prompt) {
    return prompt->is_touch_screen();
  })) << "the screen's touch prompt asks for the touch";
  player.sees("Tap to continue");
  player.screenshot("card_love_up_counted");
  tapPrompt();
  player.waitFor([&] { return window->step() == CardLoveUpWindow::STEP::NONE; });
  EXPECT_FALSE(ScreenEffectMgr::Instance()->findEvent("CreateWall")) << "the screen takes touches";

  // The card box's own record was changed in place, and what was spent is gone on both sides.
  EXPECT_EQ(card->love, love + 70);
  EXPECT_EQ(cardMgr().GetCardInfoFromUniqID(card->uniqid)->love, love + 70);
  EXPECT_EQ(itemCache().GetHaveItemNumFromID(kTart), 1);
  EXPECT_EQ(itemCache().GetHaveItemNumFromID(kHeart), 0);
  EXPECT_EQ(gameMgr().user_info()->gold, 300);
  server.edit([&](sandbox::Call& call) { EXPECT_EQ(call.user()->gold, 300); });
  EXPECT_EQ(window->itemdata_list().size(), 1u) << "the spent heart leaves the list";
  EXPECT_TRUE(window->useiteminfo_list().empty());
}

TEST_F(CardLoveUpJourney, ATapPastTheOwnedCountStartsAgainAndShortGoldIsRefused) {
  openCard(2, 0, 150);
  const Ref<CardLoveUpWindow> window = openLoveUp();
  ASSERT_TRUE(window);
  player.tap(row(0));
  player.tap(row(0));
  player.tap(row(0));
  EXPECT_TRUE(window->useiteminfo_list().empty()) << "a third tap of two tarts wraps to none";
  player.tap("OK");
  player.sees("Choose at least one gift.");
  player.tapScreen();
  player.tap(row(0));
  player.tap(row(0));
  player.tap("OK");
  player.sees("You do not have enough gold.");
  player.screenshot("card_love_up_short");
  player.tapScreen();
  EXPECT_EQ(window->step(), CardLoveUpWindow::STEP::NONE);
  EXPECT_EQ(itemCache().GetHaveItemNumFromID(kTart), 2);

  // Outside fusion too the chooser of the automatic settings stands over the card's window.
  player.tap("Automatic");
  player.tap("Automatic Love-Up");
  player.doesNotSee("Automatic Love-Up");
  EXPECT_EQ(window->useiteminfo_list().size(), 1u) << "the choice stays";
}

TEST_F(CardLoveUpJourney, ReachingTheLimitClosesTheWindowAndTheNextTapIsRefused) {
  const Ptr<proto::CardInfo> card = openCard(0, 6, 5000);
  const int32_t hearts = heartsToTheLimit(*card);
  ASSERT_LE(hearts, 5);
  Ref<CardLoveUpWindow> window = openLoveUp();
  ASSERT_TRUE(window);
  for (int32_t i = 0; i < hearts; ++i) player.tap(row(0));
  EXPECT_TRUE(window->isAfterLoveMax());
  player.tap(row(0));
  EXPECT_TRUE(window->useiteminfo_list().empty()) << "past the limit a tap takes the gift back";
  giveTheFirstGift(window, hearts);
  // The card says so in its own presentation, and the window closes once that has been touched.
  player.waitFor([&] { return window->step() == CardLoveUpWindow::STEP::LOVE_MAX; });
  player.sees(CardDataContainer::Instance()->getCardCsvData(kCard)->name);
  player.wait(1.5);
  player.screenshot("card_love_up_max");
  EXPECT_TRUE(CardLoveUpWindow::Instance());
  player.tapScreen();
  player.waitFor([] { return !CardLoveUpWindow::Instance(); });
  EXPECT_FALSE(SceneObject::findComponent<ui::cmn::CmnLoveMax>()) << "it goes with the window";
  EXPECT_FALSE(ScreenEffectMgr::Instance()->findEvent("CreateWall"));
  EXPECT_EQ(card->love, loveMax());
  EXPECT_EQ(itemCache().GetHaveItemNumFromID(kHeart), 6 - hearts);

  player.tap("Gift");
  player.sees("Its love is already at the limit.");
}

// The touch prompt and the love-max presentation come in front of the card info window, on
// whatever layer that window lies; the dialog and the chooser show it by taking their taps.
TEST_F(CardLoveUpJourney, ThePromptAndTheLimitShowStandInFrontOfTheCardWindow) {
  const Ptr<proto::CardInfo> card = openCard(0, 6, 5000);
  const int32_t hearts = heartsToTheLimit(*card);
  const Ref<CardLoveUpWindow> window = openLoveUp();
  ASSERT_TRUE(window);
  for (int32_t i = 0; i < hearts; ++i) player.tap(row(0));
  player.tap("OK");
  player.tap("OK");
  player.waitFor([&] { return window->step() == CardLoveUpWindow::STEP::WAIT; });
  player.wait(1);
  int32_t prompts = 0;
  for (const auto& prompt : SceneObject::findComponents<ui::common::TouchScreen>()) {
    if (!prompt->is_touch_screen()) continue;
    ++prompts;
    EXPECT_TRUE(drawnInFrontOfTheCardWindow(prompt->object())) << "the prompt";
  }
  EXPECT_GT(prompts, 0);
  player.tapScreen();
  player.waitFor([&] { return window->step() == CardLoveUpWindow::STEP::LOVE_MAX; });
  player.wait(1);
  const auto presentation = SceneObject::findComponent<ui::cmn::CmnLoveMax>();
  ASSERT_TRUE(presentation);
  EXPECT_TRUE(drawnInFrontOfTheCardWindow(presentation->object())) << "the love-max presentation";
}

// Should the presentation be missing, the card at its limit still leaves the window: it does not
// go back to choosing gifts that the card can no longer take.
TEST_F(CardLoveUpJourney, WithoutItsPresentationTheLimitStillClosesTheWindow) {
  const Ptr<proto::CardInfo> card = openCard(0, 6, 5000);
  const int32_t hearts = heartsToTheLimit(*card);
  ASSERT_LE(hearts, 5);
  Ref<CardLoveUpWindow> window = openLoveUp();
  ASSERT_TRUE(window);
  // As if its template had failed to load: the presentation waits hidden, so look for it there.
  Ref<ui::cmn::CmnLoveMax> presentation;
  for (const Ref<SceneObject>& root : engine::Scenes::allRoots())
    if (!presentation)
      presentation = root->getComponentInChildren<ui::cmn::CmnLoveMax>(Search::All);
  ASSERT_TRUE(presentation);
  destroy(presentation->object());
  player.wait(0.1);
  giveTheFirstGift(window, hearts);
  player.waitFor([] { return !CardLoveUpWindow::Instance(); });
  EXPECT_FALSE(ScreenEffectMgr::Instance()->findEvent("CreateWall"));
  EXPECT_EQ(card->love, loveMax());
  EXPECT_EQ(itemCache().GetHaveItemNumFromID(kHeart), 6 - hearts);
}

// Past the limit the gifts not chosen grey out, badge and all, and take no tap; a chosen one stays
// as it was.
TEST_F(CardLoveUpJourney, PastTheLimitTheGiftsNotChosenGreyOut) {
  const Ptr<proto::CardInfo> card = openCard(2, 6, 5000);
  const int32_t hearts = heartsToTheLimit(*card);
  ASSERT_LE(hearts, 5);
  const Ref<CardLoveUpWindow> window = openLoveUp();
  ASSERT_TRUE(window);
  const auto tint = [&](int32_t index) {
    for (const auto& item : SceneObject::findComponents<CardLoveUpListItem>()) {
      if (!item->object()->activeInHierarchy() || item->index() != index) continue;
      for (const auto& each : item->getComponentsInChildren<WidgetChildColorChange>(Search::All))
        if (each->object()->name() == "m_colorchange") return each->color;
    }
    ADD_FAILURE() << "no tint on row " << index;
    return Color{};
  };
  // The gift's picture has a tint of its own, which the row's does not reach.
  const auto icon_tint = [&](int32_t index) {
    for (const auto& item : SceneObject::findComponents<CardLoveUpListItem>()) {
      if (!item->object()->activeInHierarchy() || item->index() != index) continue;
      const auto icon = item->getComponentInChildren<ui::common::ItemIcon10_00>(Search::All);
      if (!icon) break;
      const auto each = icon->getComponentInChildren<WidgetChildColorChange>(Search::All);
      if (each) return each->color;
    }
    ADD_FAILURE() << "no icon tint on row " << index;
    return Color{};
  };
  EXPECT_EQ(tint(0), CardLoveUpListItem::ENABLE_COLOR);
  EXPECT_EQ(icon_tint(0), kWhite);
  for (int32_t i = 0; i < hearts; ++i) player.tap(row(1));
  ASSERT_TRUE(window->isAfterLoveMax());
  player.wait(0.2);
  EXPECT_EQ(tint(0), CardLoveUpListItem::DISABLE_COLOR) << "the tarts can add nothing more";
  EXPECT_NE(icon_tint(0), kWhite) << "their picture greys with the row";
  EXPECT_EQ(tint(1), CardLoveUpListItem::ENABLE_COLOR) << "the hearts can still be taken back";
  EXPECT_EQ(icon_tint(1), kWhite);
  player.screenshot("card_love_up_greyed");
  player.tap(row(0));
  ASSERT_EQ(window->useiteminfo_list().size(), 1u);
  EXPECT_EQ(window->useiteminfo_list().at(0).itemid, kHeart);
}

// A total past what a number holds stays the largest one: four gifts at a quarter of it each do
// not come to nothing, and no purse pays for them.
TEST_F(CardLoveUpJourney, ATotalTooLargeToCountIsStillRefused) {
  openCard(4, 0, 1000);
  const std::string bundles = joinPath(Paths::content(), "bundles");
  ItemDataContainer::Instance()->loadNow([&](const std::string& path) -> std::string {
    if (path.ends_with("card_loveup_price.csv"))
      return std::to_string(kTart) + "," + std::to_string(1 << 30) + "\n";
    return readFile(joinPath(bundles, path));
  });
  const Ref<CardLoveUpWindow> window = openLoveUp();
  ASSERT_TRUE(window);
  for (int32_t i = 0; i < 4; ++i) player.tap(row(0));
  ASSERT_EQ(window->useiteminfo_list().size(), 1u);
  EXPECT_EQ(window->getTotalMoney(), INT32_MAX);
  player.tap("OK");
  player.sees("You do not have enough gold.");
  player.tapScreen();
  EXPECT_EQ(window->step(), CardLoveUpWindow::STEP::NONE);
  EXPECT_EQ(itemCache().GetHaveItemNumFromID(kTart), 4);
}

TEST_F(CardLoveUpJourney, HoldingAGiftChoosesMoreUpToWhatIsOwned) {
  openCard(9, 0, 5000);
  const Ref<CardLoveUpWindow> window = openLoveUp();
  ASSERT_TRUE(window);
  player.hold(row(0), 0.2);
  ASSERT_EQ(window->useiteminfo_list().size(), 1u);
  EXPECT_EQ(window->useiteminfo_list().at(0).num, 1) << "a short hold is a tap";
  player.hold(row(0), 1.5);
  ASSERT_EQ(window->useiteminfo_list().size(), 1u);
  EXPECT_EQ(window->useiteminfo_list().at(0).num, 9)
      << "the hold stops at the owned count, and letting go adds none";
  EXPECT_TRUE(loveShown("m_after_love_set")) << "the love after the choice stands for the love now";
  EXPECT_FALSE(loveShown("m_love_set"));
  player.screenshot("card_love_up_held");
}

TEST_F(CardLoveUpJourney, WithoutGiftsTheWindowDoesNotOpenAndSaysWhy) {
  openCard(0, 0, 1000);
  player.tap("Gift");
  player.sees("You have no gifts for this card.");
  player.waitFor([] { return !CardLoveUpWindow::Instance(); });
}

// In experience fusion the window offers the automatic settings; a choice only closes the chooser,
// and the gifts and the card box stay as they were.
TEST_F(CardLoveUpJourney, TheAutomaticChoiceOnlyClosesTheChooser) {
  createUser();
  server.edit([](sandbox::Call& call) {
    sandbox::grantReward(call, {REWARD_TYPE::CARD, 1, kCard});
    sandbox::grantReward(call, {REWARD_TYPE::ITEM, 3, kTart});
  });
  openFusion();
  const auto box = card_inve::CardInventory::getInstance();
  ASSERT_TRUE(box);
  const card_inve::InventoryStateKind kind = box->CurrentInventoryStateKind();
  Ptr<proto::CardInfo> card;
  player.waitFor([&] {
    for (const auto& each : cardMgr().cardshow_data().cards())
      if (each->cardid == kCard) card = each;
    return static_cast<bool>(card) && static_cast<bool>(CardInfoWindow::Instance());
  });
  const Ref<CardInfoWindow> info = CardInfoWindow::Instance();
  info->set(card);
  ASSERT_TRUE(info->open({.decidebtn_type = OK}));
  player.wait(1);
  openLoveUp();
  player.sees("Automatic");
  player.wait(0.3);
  player.screenshot("card_love_up_automatic");
  player.tap("Automatic");
  player.sees("Automatic Love-Up");
  player.wait(0.5);
  player.screenshot("card_love_up_chooser");
  player.tap("Automatic Love-Up");
  player.doesNotSee("Automatic Love-Up");
  player.wait(0.5);
  EXPECT_TRUE(loveShown("m_love_set")) << "nothing is chosen";
  EXPECT_TRUE(CardLoveUpWindow::Instance());
  EXPECT_FALSE(info->isClose());
  EXPECT_EQ(box->CurrentInventoryStateKind(), kind);
  player.screenshot("card_love_up_automatic_chosen");
}

}  // namespace

// The back key answers as the cancel button: while a love-up is presented it does nothing, and
// the card's window behind stays open either way.
TEST_F(CardLoveUpJourney, TheBackKeyCancelsOnlyWhileChoosing) {
  openCard(3, 0, 1000);
  const Ref<CardInfoWindow> info = CardInfoWindow::Instance();
  Ref<CardLoveUpWindow> window = openLoveUp();
  ASSERT_TRUE(window);
  player.tap(row(0));
  player.tap("OK");
  player.tap("OK");
  player.waitFor([&] { return window->step() == CardLoveUpWindow::STEP::LOVE_UP; });
  player.back();
  player.wait(0.5);
  ASSERT_TRUE(CardLoveUpWindow::Instance()) << "a love-up on show is not cancelled";
  EXPECT_TRUE(info->isOpen());
  player.waitFor([&] { return window->step() == CardLoveUpWindow::STEP::WAIT; });
  tapPrompt();
  player.waitFor([&] { return window->step() == CardLoveUpWindow::STEP::NONE; });
  EXPECT_FALSE(ScreenEffectMgr::Instance()->findEvent("CreateWall"));

  player.back();
  player.waitFor([] { return !CardLoveUpWindow::Instance(); });
  player.wait(0.5);
  EXPECT_TRUE(info->isOpen()) << "the key closes the window in front, not the one behind";
  EXPECT_FALSE(ScreenEffectMgr::Instance()->findEvent("CreateWall"));
}
