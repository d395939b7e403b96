/*
 * Checks the pieces of the sphere details screen that need no window. Static functions turn
 * numbers, flags and rarities into a bar share, sprite names and a colour number. The level
 * preview button alone keeps state, so its test prepares it once and then reads the sprite after
 * each press.
 */
#include "collection/sphrinfo/sphr_info_buttons.h"
#include "collection/sphrinfo/sphr_info_panels.h"

#include <gtest/gtest.h>

namespace {

using ui::sphrinfo::SphrInfoEquipLimit;
using ui::sphrinfo::SphrInfoExpBar;
using States = ui::sphrinfo::SphrInfoLvMaxStateChangeBtn::States;
using Btn = ui::sphrinfo::SphrInfoLvMaxStateChangeBtn;

TEST(SphereInfoPanels, TheExperienceBarFillsByTheLevelsShare) {
  struct Case {
    int32_t now_exp, next_exp, lv, max_lv;
    bool deck_view;
    float expected;
  };
  // next_exp is what is still missing, not the level's total: 30 and 70 give 30 / (30 + 70) = 0.3.
  // A level at or past the maximum, or the deck view, gives a full bar, and 0 with 0 gives 0
  // although the sum to divide by is 0.
  for (const Case& c : {Case{30, 70, 5, 10, false, 0.3f}, Case{30, 70, 10, 10, false, 1},
                        Case{30, 70, 12, 10, false, 1}, Case{30, 70, 5, 10, true, 1},
                        Case{0, 0, 1, 10, false, 0}, Case{0, 100, 1, 10, false, 0}}) {
    EXPECT_FLOAT_EQ(SphrInfoExpBar::ratio(c.now_exp, c.next_exp, c.lv, c.max_lv, c.deck_view),
                    c.expected)
        << c.now_exp << " " << c.next_exp << " " << c.lv << " " << c.max_lv;
  }
}

TEST(SphereInfoPanels, EachCommanderTypeShowsWhetherItMayEquip) {
  const bool flags[] = {true, false, true, false};
  std::vector<std::string> names;
  // Types count from 1 and the flags from 0: type 3 reads flags[2], which is set and gives the
  // ending _01.
  for (int32_t type = 1; type <= 4; ++type)
    names.push_back(SphrInfoEquipLimit::spriteName(flags, type));
  EXPECT_EQ(names, (std::vector<std::string>{"TeamLo_Job01_01", "TeamLo_Job02_00",
                                             "TeamLo_Job03_01", "TeamLo_Job04_00"}));
  // A missing entry counts as unset.
  EXPECT_EQ(SphrInfoEquipLimit::spriteName(std::span(flags, 1), 3), "TeamLo_Job03_00");
  // The row's flags, by commander type.
  SphrCsvData row;
  row.is_equip_limit = {true, false, false, true};
  EXPECT_EQ(SphrInfoEquipLimit::flagsOf(row), (std::array{true, false, false, true}));
}

TEST(SphereInfoPanels, TheRarityColourIsThreeTwoOrOne) {
  EXPECT_EQ(ui::sphrinfo::rarityColor(RARITY::QUORVEXRARE), 3);
  EXPECT_EQ(ui::sphrinfo::rarityColor(RARITY::RARE), 2);
  EXPECT_EQ(ui::sphrinfo::rarityColor(RARITY::NORMAL), 1);
}

// The sprites shown after each press, from the evolution count `low` in a chain that ends at
// `limit`.
std::vector<std::string_view> presses(int32_t low, int32_t limit, int count) {
  States states;
  // prepare sets the stage that the presses start from, so it comes before the first sprite is
  // read. The list holds count + 1 names.
  states.prepare(low, limit);
  std::vector<std::string_view> shown{Btn::spriteOf(states.nowBtnState)};
  for (int i = 0; i < count; ++i) {
    states.press();
    shown.push_back(Btn::spriteOf(states.nowBtnState));
  }
  return shown;
}

TEST(SphereInfoPanels, ThePreviewStepsThroughTheStagesAndBack) {
  // From 1 with the limit 3 the cycle has four steps, so the fourth press is back at 02 and the
  // fifth shows 03.
  EXPECT_EQ(presses(1, 3, 5),
            (std::vector<std::string_view>{"SideBtn_SphrMax_02", "SideBtn_SphrMax_03",
                                           "SideBtn_SphrMax_04", "SideBtn_SphrMax_06",
                                           "SideBtn_SphrMax_02", "SideBtn_SphrMax_03"}));
  // Already at the last stage: the next stage's sprite, then the sphere as it is.
  EXPECT_EQ(presses(4, 4, 2),
            (std::vector<std::string_view>{"SideBtn_SphrMax_05", "SideBtn_SphrMax_06",
                                           "SideBtn_SphrMax_06"}));
  EXPECT_EQ(Btn::spriteOf(Btn::SphrState::Early), "SideBtn_SphrMax_06");
}

}  // namespace
