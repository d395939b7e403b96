#include "collection/cardinfo/card_info_window.h"
#include "engine/widgets/controls/button.h"
#include "gacha/lineup/gacha_lineup_window.h"
#include "support/app_test.h"

namespace {

using enum GACHA_DRAVEL_SELECT_TYPE;
using proto::GachaInfo;
using ui::gacha::GachaLineupWindow;

// A prize that is no card, sphere or buddy shows its count.
constexpr char kChestPrize[] = "×5000";

// Where the holder of the button that reads `text` stands.
Vec3 placeOfButton(const Ref<SceneObject>& root, std::string_view text) {
  for (const Ref<engine::Button>& button :
       root->getComponentsInChildren<engine::Button>(Search::All)) {
    const Ref<Label> label = button->getComponentInChildren<Label>(Search::All);
    if (label && label->text() == text) return button->object()->parent()->localPosition();
  }
  ADD_FAILURE() << "no button reads " << text;
  return {};
}

// The colour of the sprite of the button that reads `text`.
Color colourOfButton(const Ref<SceneObject>& root, std::string_view text) {
  for (const Ref<engine::Button>& button :
       root->getComponentsInChildren<engine::Button>(Search::All)) {
    const Ref<Label> label = button->getComponentInChildren<Label>(Search::All);
    if (!label || label->text() != text) continue;
    if (const Ref<Sprite> sprite = button->getComponentInChildren<Sprite>(Search::All))
      return sprite->color();
  }
  ADD_FAILURE() << "no sprite on a button that reads " << text;
  return {};
}

class LineupWindow : public AppTest {
 protected:
  LineupWindow() {
    setScene("Shop",
             R"(<Object component="SceneBaseBehaviour"><UiRoot><Backdrop/></UiRoot></Object>)");
    launchInto(SCENE_SHOP);
    UIMgr::create<GachaLineupWindow>("Gacha_WindowLineup", {Global::ANCHOR::C, Global::LAYER::N},
                                     [&](Ref<GachaLineupWindow> made) { window = made; });
    player.waitFor([&] { return bool(window); }, "the lineup window");
    window->Initialize();
  }

  // A served gacha, offered here for a commander type at a draw size.
  static GachaInfo variant(int32_t id, GACHA_DRAVEL_SELECT_TYPE type, int32_t cards) {
    return GachaInfo{.gachaid = id,
                     .gacha_name = "Crystal Summon",
                     .category_num = 1,
                     .groupid = 21,
                     .dravel_type = type,
                     .card_num = cards,
                     .card_num_max = cards};
  }

  void open(std::vector<GachaInfo> gachas) {
    GachaSelector::GroupData group(21);
    for (const GachaInfo& gacha : gachas) group.Add(makePtr<GachaInfo>(gacha));
    window->OpenAndSetData(group.gacha_info_list.front()->gachaid, group, 0);
    player.waitFor([&] { return window->isOpen(); }, "the lineup");
  }

  Ref<GachaLineupWindow> window;
};

TEST_F(LineupWindow, TheTypeButtonsAndTheSizeSwitchChooseTheLineupShown) {
  // The chest's prizes stand for the thief's lineup.
  open({variant(201, MERCENARY, 1), variant(221, THIEF, 1), variant(202, MERCENARY, 10)});
  // The largest size comes first, and one type at a size gets no buttons.
  player.sees("Summon ×10");
  EXPECT_FALSE(player.canSee("Thief"));
  EXPECT_FALSE(player.canSee(kChestPrize));

  player.tap("Summon ×10");
  player.sees("Summon ×1");
  player.sees("Mercenary");
  // Each type keeps its own place in the row, whichever others show.
  EXPECT_FLOAT_EQ(placeOfButton(window->object(), "Mercenary").x, -276);
  EXPECT_FLOAT_EQ(placeOfButton(window->object(), "Thief").x, 0);
  EXPECT_FALSE(player.canSee(kChestPrize));
  player.tap("Thief");
  player.sees(kChestPrize);
  player.wait(0.5);
  player.screenshot("gacha_lineup_types");
  player.tap("Mercenary");
  player.doesNotSee(kChestPrize);

  // Switching back picks the default type of that size again.
  player.tap("Thief");
  player.tap("Summon ×1");
  player.sees("Summon ×10");
  EXPECT_FALSE(player.canSee("Mercenary"));
  EXPECT_FALSE(player.canSee(kChestPrize));
}

TEST_F(LineupWindow, AMixedSummonIsShownFirstAndALoneGachaHasNoButtons) {
  open({variant(201, MERCENARY, 1), variant(221, MIX, 1)});
  player.sees(kChestPrize);
  player.sees("Mercenary");
  // The type shown is lit and the others greyed, also once the buttons have settled.
  player.wait(0.5);
  EXPECT_EQ(colourOfButton(window->object(), "Mercenary"), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(colourOfButton(window->object(), "Alchemist"), Color(1, 1, 1, 1));
  // A press that slides off a greyed button leaves it grey.
  player.press("Mercenary");
  player.moveBy({0, -200}, 5);
  player.release();
  player.wait(0.5);
  EXPECT_EQ(colourOfButton(window->object(), "Mercenary"), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_FALSE(player.canSee("Summon ×1"));
  player.tap("Close");

  open({variant(221, NULL_, 1)});
  player.sees(kChestPrize);
  EXPECT_FALSE(player.canSee("Mercenary"));
  EXPECT_FALSE(player.canSee("Alchemist"));
}

// A lineup that the server refuses is not stood in for by the one of a group opened before.
TEST_F(LineupWindow, ARefusedLineupShowsNoneOfAnEarlierGroup) {
  open({variant(221, NULL_, 1)});
  player.sees(kChestPrize);
  // The chest is no new prize to the player: it carries the acquired mark.
  int marked = 0;
  for (const Ref<ui::gacha::GachaLineupWindowListItem>& item :
       window->object()->getComponentsInChildren<ui::gacha::GachaLineupWindowListItem>(
           Search::All)) {
    const auto labels = item->object()->getComponentsInChildren<Label>();
    if (std::ranges::none_of(labels, [](const Ref<Label>& l) { return l->text() == kChestPrize; }))
      continue;
    for (const Ref<Sprite>& sprite : item->object()->getComponentsInChildren<Sprite>(Search::All)) {
      if (sprite->spriteName() == "Cmn_CheckMark_00") {
        EXPECT_TRUE(sprite->object()->activeSelf());
        ++marked;
      }
    }
  }
  EXPECT_GT(marked, 0);
  player.tap("Close");
  player.waitFor([&] { return !window->isOpen(); }, "the lineup closed");

  server.inject("GachaLineupShow2", sandbox::Fault::refusal(SV_ERR::GENERIC, "No lineup today."));
  GachaSelector::GroupData group(22);
  group.Add(makePtr<GachaInfo>(variant(301, NULL_, 1)));
  window->OpenAndSetData(301, group, 0);
  player.sees("No lineup today.");
  player.wait(0.5);
  EXPECT_FALSE(window->isOpen());
  EXPECT_FALSE(player.canSee(kChestPrize));
}

// A card looked at from far down the list gives the lineup back at its first entry.
TEST_F(LineupWindow, ALineupBackFromADetailStartsAtItsFirstEntry) {
  using ui::cardinfo::CardInfoWindow;
  CardInfoWindow::make();
  player.waitFor([] { return bool(CardInfoWindow::Instance()); }, "the card window");
  open({variant(201, NULL_, 1)});
  const Ref<ui::common::DynamicList> list =
      window->object()->getComponentInChildren<ui::common::DynamicList>();
  player.flick(Target("LineupPrize").nth(0), {0, 400});
  player.waitFor([&] { return list->isScrollStop(); }, "the list at rest");
  ASSERT_GT(list->getScrollPos().y, 0);

  player.hold(Target("LineupPrize").nth(0), 0.6);
  player.waitFor([&] { return player.canTap("CardInfoBtn"); }, "CardInfoBtn");
  player.waitFor([&] { return !window->isOpen(); }, "the lineup closed");
  player.tap("BackBtn");
  player.waitFor([&] { return window->isOpen(); }, "the lineup again");
  EXPECT_EQ(list->getScrollPos().y, 0);
  EXPECT_EQ(list->item_index(), 0);
}

// A touch that scrolled the list, left it and came back onto a prize opens nothing there: the hold
// that opens a detail begins on the prize.
TEST_F(LineupWindow, AScrollThatLeavesTheListAndComesBackOpensNoDetail) {
  using ui::cardinfo::CardInfoWindow;
  CardInfoWindow::make();
  player.waitFor([] { return bool(CardInfoWindow::Instance()); }, "the card window");
  open({variant(201, NULL_, 1)});
  player.press(Target("LineupPrize").nth(0));
  player.moveBy({0, 40}, 8);
  player.moveBy({0, 200}, 8);
  player.wait(0.5);
  player.moveBy({0, -200}, 1);
  player.wait(0.5);
  EXPECT_TRUE(window->isOpen());
  EXPECT_FALSE(player.canTap("CardInfoBtn"));
  player.release();
}

}  // namespace
