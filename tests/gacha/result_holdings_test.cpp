/*
 * Checks the parts of the result screen that follow a draw: the holdings panel, the sprite tier of
 * a sphere, the fading backdrop and the reward grid. Each window test builds its part from a small
 * markup template, drives it through its public calls and reads back labels, active flags, clip
 * times or cell positions. The panel is fed in two ways, directly by UpdateDisp and through the
 * game manager's callbacks, and it must remember the payment type and the chosen boxes between
 * them.
 */
#include "app/session/game_mgr.h"
#include "gacha/result/gacha_re_have_info.h"
#include "gacha/result/gacha_re_parts.h"
#include "gacha/result/gacha_result.h"
#include "shared/text/str_table.h"
#include "support/window_test.h"
#include "ui/lists/dynamic_picker.h"

namespace {

using testing::ElementsAre;
using ui::gacha::GachaRe_HaveInfo;
using ui::gacha::GachaRe_RewardPicker;
using ui::gacha::GachaRe_RewardPickerItem;

// A cell that draws any index, so that only the grid's placement is under test.
class PlainCell : public ui::common::DynamicPickerItem {
  bool updateItem() override { return true; }
  COMPONENT(PlainCell, DynamicPickerItem);
};
// The grid's markup names its cell type by a string, so the type has to be registered under that
// name.
REGISTER_COMPONENT(PlainCell);

// The holdings panel as the result scene lays it out: the currency row and three box rows.
constexpr char kPanel[] = R"(
<Object component="GachaRe_HaveInfo">
  <Set field="gachapoint_grp" obj="PointRow" name_lbl="PointName" num_lbl="PointNum"/>
  <Set field="have_grps">
    <Repeat count="3"><Item obj="HaveRow{i}" name_lbl="HaveName{i}" num_lbl="HaveNum{i}"/></Repeat>
  </Set>
  <Object name="PointRow">
    <Label name="PointName" text="Kept"/>
    <Label name="PointNum" text="0" y="-30"/>
  </Object>
  <Repeat count="3">
    <Object name="HaveRow{i}" y="{-60-i*30}" active="false">
      <Label name="HaveName{i}" x="-100"/>
      <Label name="HaveNum{i}" x="100"/>
    </Object>
  </Repeat>
</Object>)";

class ResultHoldings : public WindowTest {
 protected:
  std::string text(std::string_view name) const {
    return panel->object()->findDescendant(name)->getComponent<Label>()->text();
  }
  // Expected texts come from the same string table as the panel's, so a change of wording breaks
  // nothing here. Text 10 is the plain count, 11 the marked one.
  static std::string count(int32_t text_id, int32_t num, int32_t limit) {
    return StrTable::format(StrTable::CARD_FUSION, 50, text_id, num, limit);
  }
  bool shown(std::string_view name) const {
    return panel->object()->findDescendant(name)->activeSelf();
  }

  Ref<GachaRe_HaveInfo> panel = show<GachaRe_HaveInfo>(kPanel);
  // The numbers sit on the edges: cards one below their limit, spheres exactly at it, buddies far
  // below. Paid and free crystals differ, so 30 + 12 = 42 cannot be mistaken for the paid 30.
  proto::UserInfo user = [] {
    proto::UserInfo made;
    made.coin = 30;
    made.coin_free = 12;
    made.fp = 700;
    made.card_num = 119;
    made.card_max = 120;
    made.sphr_num = 9;
    made.sphr_max = 9;
    made.buddy_num = 2;
    made.buddy_max = 50;
    return made;
  }();
};

TEST_F(ResultHoldings, TheCurrencyRowShowsWhatPaidForTheDraw) {
  struct Case {
    PAY_TYPE pay;
    std::string name;
    std::string num;
  };
  const Case cases[] = {{PAY_TYPE::COIN, "Crystals", "42"},
                        {PAY_TYPE::SECURE_COIN, "Paid Crystals", "30"},
                        {PAY_TYPE::FP, "Bond Points", "700"}};
  for (const Case& each : cases) {
    panel->UpdateDisp(user, each.pay, 0);
    EXPECT_EQ(text("PointName"), each.name) << each.name;
    EXPECT_EQ(text("PointNum"), each.num) << each.name;
  }
  panel->UpdateDisp(user, PAY_TYPE::GOLD, 0);
  EXPECT_EQ(text("PointName"), "Bond Points") << "a gold payment leaves the row as it was";
}

TEST_F(ResultHoldings, OnlyTheBoxesThatTheDrawFilledAreListedInOrder) {
  // The flags stand for cards, spheres and buddies. Rows are filled from the top without gaps, so
  // buddies alone take row 0.
  panel->SetDispHaveType(false, false, true);
  panel->UpdateDisp(user, PAY_TYPE::COIN, 0);
  EXPECT_TRUE(shown("HaveRow0"));
  EXPECT_FALSE(shown("HaveRow1"));
  EXPECT_FALSE(shown("HaveRow2"));
  EXPECT_EQ(text("HaveName0"), "Buddies");

  panel->SetDispHaveType(true, true, false);
  panel->UpdateDisp(user);
  EXPECT_EQ(text("HaveName0"), "Cards");
  EXPECT_EQ(text("HaveName1"), "Spheres");
  EXPECT_FALSE(shown("HaveRow2"));
  // Below its limit a count is plain; at its limit it is marked.
  EXPECT_EQ(text("HaveNum0"), count(10, 119, 120));
  EXPECT_EQ(text("HaveNum1"), count(11, 9, 9));
  // If both texts read the same, the two checks above could not tell a marked count from a plain
  // one.
  ASSERT_NE(count(10, 9, 9), count(11, 9, 9));
}

TEST_F(ResultHoldings, ALaterChangeOfTheUserRecordIsFollowedWithTheStoredPayment) {
  panel->SetDispHaveType(true, false, false);
  panel->UpdateDisp(user, PAY_TYPE::SECURE_COIN, 0);
  const std::string below = text("HaveNum0");
  auto changed = makePtr<proto::UserInfo>(user);
  changed->coin = 5;
  changed->card_num = 120;
  // UpdateDisp is not called again: the panel hears of the change by itself. The 5 is the paid
  // amount alone; adding the 12 free crystals would give 17 and mean that the payment type was
  // lost.
  gameMgr().onUserInfoCoinReceiveCallback(changed);
  EXPECT_EQ(text("PointName"), "Paid Crystals");
  EXPECT_EQ(text("PointNum"), "5");
  EXPECT_EQ(below, count(10, 119, 120));
  EXPECT_EQ(text("HaveNum0"), count(11, 120, 120));

  destroy(panel->object());
  step();
  // The panel is gone by now, so this call must no longer reach it; the test passes by getting
  // through it.
  gameMgr().onUserInfoReceiveCallback(changed);
}

TEST_F(ResultHoldings, ASphereRarityGivesTheTierOfItsSprite) {
  const std::pair<RARITY, int32_t> cases[] = {
      {RARITY::NORMAL, 1}, {RARITY::RARE, 2}, {RARITY::QUORVEXRARE, 3}, {RARITY::SUPERRARE, 0}};
  for (const auto& [rarity, tier] : cases)
    EXPECT_EQ(GachaRe_RewardPickerItem::sphereTier(rarity), tier) << toInt(rarity);
}

// The backdrop of a template that has only its fade-in: fading out plays nothing, and a skip or a
// set time leaves the fade-in where the stop put it.
class RevealParts : public WindowTest {};

TEST_F(RevealParts, APartWithoutTheClipLeavesTheOneBeforeAlone) {
  const auto black = show<ui::gacha::GachaRe_Black>(
      R"(<Object component="GachaRe_Black" clips="Cmn_Fade_In_00"/>)");
  const Ref<AnimationState> fade_in =
      black->object()->getComponent<Animation>()->state(ui::gacha::GachaRe_Black::ANIM_IN_NAME);
  ASSERT_TRUE(fade_in);
  black->inout(true, true);
  EXPECT_FLOAT_EQ(fade_in->time, fade_in->length());
  expectError("no clip \"Cmn_Fade_Out_00\"");
  // The part stops and rewinds the fade-in before it looks for the missing clip, hence time 0. The
  // set time below then has no clip to act on and must not move the old one.
  black->inout(false, true);
  EXPECT_FLOAT_EQ(fade_in->time, 0);
  black->setAnimCurrentTime(0.1f);
  EXPECT_FLOAT_EQ(fade_in->time, 0);
  EXPECT_FALSE(black->isAnim());
}

}  // namespace

class RewardGrid : public WindowTest {};

// The results stand from the top left corner of the grid's view, however few they are.
TEST_F(RewardGrid, ResultsStandFromTheCornerOfTheView) {
  // Four columns of 100 leave 100 of the view's width unused, so a centred grid would start at x
  // 50 and fail.
  const auto grid = show<GachaRe_RewardPicker>(
      R"(<List type="GachaRe_RewardPicker" size="500 400" gap="0" gapX="0" columns="4">
           <ListItem type="PlainCell" size="100 100"/>
         </List>)");
  const auto places = [&](int32_t count) {
    grid->setItemCount(count, true);
    grid->setItemIndex(0, false);
    step();
    std::vector<Vec2> placed;
    for (const auto& cell : grid->getComponentsInChildren<PlainCell>()) {
      if (cell->object()->activeSelf()) placed.emplace_back(Vec2(cell->pos()));
    }
    // Components need not come in grid order. Y falls going down, so the key is (-y, x): (300, 0)
    // sorts before (0, -100).
    std::ranges::sort(placed, {}, [](Vec2 at) { return std::pair(-at.y, at.x); });
    return placed;
  };
  EXPECT_THAT(places(1), ElementsAre(Vec2(0, 0)));
  EXPECT_THAT(places(2), ElementsAre(Vec2(0, 0), Vec2(100, 0)));
  EXPECT_THAT(places(6), ElementsAre(Vec2(0, 0), Vec2(100, 0), Vec2(200, 0), Vec2(300, 0),
                                     Vec2(0, -100), Vec2(100, -100)));
  // Twenty results make five rows, 500 high in a view of 400. Just the first is compared, since
  // the grid need not keep a cell for rows out of view.
  EXPECT_EQ(places(20).front(), Vec2(0, 0));
}
