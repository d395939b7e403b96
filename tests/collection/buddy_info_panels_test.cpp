#include "collection/buddyinfo/buddy_info_panels.h"
#include "support/world_test.h"

namespace {

using ui::buddyinfo::BuddyInfoExpBar;

class BuddyInfoPanels : public WorldTest {};

// The share of the level's experience, full at the maximum; no experience to go is no division.
TEST_F(BuddyInfoPanels, TheExperienceBarIsTheShareOfTheLevelAndFullAtTheMaximum) {
  struct Case {
    int32_t now_exp, next_exp, lv, lv_max;
    float value;
  };
  const Case cases[] = {
      {30, 70, 5, 20, 0.3f}, {0, 100, 1, 20, 0},  {0, 0, 5, 20, 0},
      {50, 0, 20, 20, 1},    {10, 10, 25, 20, 1},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(BuddyInfoExpBar::valueOf(c.now_exp, c.next_exp, c.lv, c.lv_max), c.value)
        << c.now_exp << " " << c.next_exp << " " << c.lv;
  }
}

}  // namespace
