/*
 * Checks that a stage runs its callback once, when the last hold is released, or at once if none
 * is left.
 */
#include "battle/commands/battle_events.h"

#include <gtest/gtest.h>

namespace battle {
namespace {

TEST(Stage, IsOverOnceEveryHoldIsDoneAndReportsItOnce) {
  Stage stage;
  int over = 0;
  auto first = stage.hold();
  auto second = stage.hold();
  stage.whenOver([&over] { ++over; });
  first.done();
  // Repeating done on one hold counts once, so the second hold still keeps the stage open.
  first.done();
  EXPECT_EQ(over, 0);
  EXPECT_FALSE(stage.isOver());
  second.done();
  EXPECT_EQ(over, 1);
  EXPECT_TRUE(stage.isOver());
}

TEST(Stage, WithNoHoldOrAHoldDroppedUndoneItEndsAtOnce) {
  Stage stage;
  int over = 0;
  stage.whenOver([&over] { ++over; });
  EXPECT_EQ(over, 1);

  Stage dropped;
  { auto hold = dropped.hold(); }
  dropped.whenOver([&over] { ++over; });
  EXPECT_EQ(over, 2);
}

}  // namespace
}  // namespace battle
