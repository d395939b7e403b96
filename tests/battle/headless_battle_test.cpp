/*
 * Plays whole battles without presentation up to a turn limit and reads the final BattleParamMgr
 * state, once with sides too sturdy to fall and once with a weak foe.
 */
#include "support/headless_battle.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "support/world_test.h"

namespace {

using namespace battle;
using Member = BATTLE5_MEMBER_TYPE;

TEST_F(WorldTest, AHeadlessBattleIsFoughtByTheRulesAndTheInterpreterAlone) {
  // An attack of 1 against a million hit points, and a trillion on the foe, keep both sides
  // standing for all 40 turns, so play returns its limit.
  HeadlessBattle long_one({.commander_hp = 1'000'000, .foe_hp = 1'000'000'000'000, .foe_atk = 1});
  EXPECT_EQ(long_one.play(40), 40);
  const BattleParamMgr& state = long_one.state();
  EXPECT_EQ(state.turn, 40);
  EXPECT_EQ(state.phase, BATTLE_SIDE::ENEMY);
  // The foe's hit points are past 32 bits, and every hit on them was kept whole.
  const int64_t foe_hp = state.getMemberData(Member::ENEMY1)->battle_param.hp;
  EXPECT_GT(foe_hp, int64_t{1} << 32);
  EXPECT_LT(foe_hp, 1'000'000'000'000);
  EXPECT_FALSE(long_one.interpreter().isDirect());
  EXPECT_GT(long_one.commands(), 40 * 4);
}

}  // namespace

namespace {

TEST_F(WorldTest, AHeadlessBattleEndsWithTheRulesEndCommand) {
  // With 60 hit points the foe falls early, so play returns before the limit.
  HeadlessBattle short_one({.foe_hp = 60});
  EXPECT_LT(short_one.play(40), 40);
  EXPECT_TRUE(short_one.state().is_end);
  EXPECT_EQ(short_one.state().end_type, BATTLE_END_TYPE::USER_WIN);
}

}  // namespace
