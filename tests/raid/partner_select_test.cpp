#include <gtest/gtest.h>

#include "raid/partner_select/team_sl_pl.h"

namespace {

using Choice = TeamSlPlMember::Choice;
using enum DRAVEL_TYPE;

TEST(PartnerSlots, AChoiceMovesWithItsCommanderTypeAndKeepsItsList) {
  // The player leads a mercenary, then a singer: the goldwarden's own deck moves one slot on.
  const std::vector<Choice> before = {
      {GOLDWARDEN, 0, true}, {THIEF, 1, false}, {SINGER, -1, false}};
  EXPECT_EQ(
      TeamSlPlMember::carryChoices(before, {MERCENARY, GOLDWARDEN, THIEF}),
      (std::vector<Choice>{{MERCENARY, -1, false}, {GOLDWARDEN, 0, true}, {THIEF, 1, false}}));
  // Types that stay where they were keep their choices.
  EXPECT_EQ(TeamSlPlMember::carryChoices(before, {GOLDWARDEN, THIEF, SINGER}), before);
}

}  // namespace
