#include "support/headless_pvp.h"

#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "support/world_test.h"

namespace {

using namespace battle;
using Member = BATTLE5_MEMBER_TYPE;

// Thirty turns of four commanders a side, replayed from their log by the interpreter alone: every
// member ends where the log left it, and the battle with it.
TEST_F(WorldTest, AThirtyTurnArenaLogOfEightMembersIsReplayedWithoutPresentation) {
  const auto log = pvpDuelLog(30);
  const PvPBattleLog split = PvPBattleLog::fromReply(log);
  ASSERT_EQ(split.pvpTrunLogDataList.size(), 31u);
  EXPECT_EQ(split.pvpTrunLogDataList.front().cpuCardPlayCmds.size(), 8u);

  HeadlessPvPReplay replay(log);
  EXPECT_EQ(replay.play(), 30);
  const BattleParamMgr& state = replay.state();
  EXPECT_EQ(state.turn, 31);
  // Out of turns with every commander standing, the side with the larger share of its hit points
  // left wins.
  EXPECT_TRUE(state.is_end);
  std::array<int64_t, 2> hp{};
  std::array<int64_t, 2> hp_max{};
  for (int32_t type = toInt(Member::USER1); type <= toInt(Member::ENEMY4); ++type) {
    const auto& param = state.getMemberData(static_cast<Member>(type))->battle_param;
    const size_t side = type >= toInt(Member::ENEMY1) ? 1 : 0;
    hp[side] += param.hp;
    hp_max[side] += param.hp_max.param;
  }
  ASSERT_NE(hp[0] * hp_max[1], hp[1] * hp_max[0]);
  EXPECT_EQ(state.end_type, hp[0] * hp_max[1] > hp[1] * hp_max[0] ? BATTLE_END_TYPE::USER_WIN
                                                                  : BATTLE_END_TYPE::ENEMY_WIN);
  // Each side plays at the first of the other's that stands, who takes every blow.
  for (const Member member : {Member::USER1, Member::ENEMY1}) {
    EXPECT_LT(state.getMemberData(member)->battle_param.hp, 1'000'000) << enumName(member);
  }
  for (int32_t type = toInt(Member::USER1); type <= toInt(Member::ENEMY4); ++type) {
    const auto data = state.getMemberData(static_cast<Member>(type));
    ASSERT_TRUE(data->dravel) << type;
    EXPECT_GT(data->battle_param.hp, 0) << type;
  }
  EXPECT_GT(replay.commands(), 30 * 8 * 4);
}

}  // namespace
