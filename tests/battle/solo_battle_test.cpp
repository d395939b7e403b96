#include "battle/result/battle_result_cmd_mgr.h"
#include "battle/rules/battle_plugin_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "cards/box/card_mgr.h"
#include "net/api/story/story_play.h"
#include "story/playback/story_mgr.h"
#include "story/playback/story_tables.h"
#include "support/app_test.h"

namespace {

using namespace battle;
using Member = BATTLE5_MEMBER_TYPE;
using N = DIRECTION_NOTICE;

// A story battle of the player's deck against one Bog Dollop, played to its end by the rules
// stand-in. The test stages nothing: it answers each notice as the presentation would, and
// leaves every commander to the computer.
class SoloBattle : public AppTest {
 protected:
  SoloBattle() {
    launchInto(SCENE_HOME);
    cardMgr().CardShowSend(0, {}, false, false);
    player.waitFor([] { return bool(cardMgr().select_deck()); }, "the player's deck");
    const Ref<StoryMgr> stories = StoryMgr::Instance();
    stories->initialize();
    StoryBattleDataContainer::Instance()->loadNow(
        [](const std::string&) { return std::string("1,0,1,101,,,,,,3\n"); });
    stories->btl_csvdata = StoryBattleDataContainer::Instance()->getStoryBattleCsvData(1);
    stories->mode = StoryMgr::MODE::MAIN_STORY;
    stories->mainstart_data = makePtr<proto::StoryMainStartReceiveData>();
    stories->mainstart_data->seed = 77;
    stories->mainstart_data->cost_initial = 4;
    BattleDirectionHost::notify = [this](N notice) { stage(notice); };
  }
  ~SoloBattle() override { BattleDirectionHost::notify = {}; }

  void stage(N notice) {
    notices.push_back(notice);
    const auto results = BattleResultCmdMgr::getInstance();
    const auto rules = BattlePluginMgr::getInstance();
    switch (notice) {
      case N::BATTLE_START_END:
        results->notifyDirectionEnd();
        rules->TurnPhase();
        return;
      case N::INPUT_START:
        rules->CPUCardPlay();
        rules->UserAttack();
        return;
      case N::BATTLE_START:
      case N::CONTINUE:
      case N::BATTLE_END: return;
      default: results->notifyDirectionEnd();
    }
  }

  static Ptr<MemberData> member(Member type) {
    return BattleParamMgr::Instance()->getMemberData(type);
  }

  std::vector<N> notices;
};

TEST_F(SoloBattle, IsPlayedPhaseByPhaseUntilOneSideFalls) {
  sceneMgr().setNextSceneID(SCENE_BATTLE, toInt(BATTLE5_MODE::STORY), 1);
  waitForScene(SCENE_BATTLE);
  BattleMgr::Instance()->set_dravel_operate_mode(DRAVEL_OPERATE_MODE::ALL_AUTO);
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  const int64_t enemy_hp = member(Member::ENEMY1)->battle_param.hp_max.param;
  ASSERT_GT(enemy_hp, 0);
  player.waitFor([&] { return !notices.empty() && notices.back() == N::BATTLE_END; },
                 "the battle's end");
  EXPECT_TRUE(params->is_end);
  // Under the story's seed the commander needs three turns.
  EXPECT_EQ(params->turn, 3);

  const auto first = [&](N notice) { return std::ranges::find(notices, notice) - notices.begin(); };
  EXPECT_LT(first(N::TURN_PHASE), first(N::USER_PHASE));
  EXPECT_LT(first(N::USER_PHASE), first(N::INPUT_START));
  EXPECT_LT(first(N::INPUT_START), first(N::USER_ATTACK));
  EXPECT_LT(first(N::USER_ATTACK), first(N::ENEMY_PHASE));
  EXPECT_LT(first(N::ENEMY_PHASE), std::ssize(notices));
  EXPECT_EQ(std::ranges::count(notices, N::TURN_PHASE), 3);

  const Ptr<MemberData> self = member(Member::USER1);
  const Ptr<MemberData> enemy = member(Member::ENEMY1);
  if (params->end_type == BATTLE_END_TYPE::USER_WIN) {
    EXPECT_EQ(enemy->battle_param.hp, 0);
    EXPECT_TRUE(enemy->is_gameover);
    EXPECT_TRUE(enemy->enemy->is_valid_dead_bit);
  } else {
    EXPECT_EQ(params->end_type, BATTLE_END_TYPE::ENEMY_WIN);
    EXPECT_EQ(self->battle_param.hp, 0);
    EXPECT_TRUE(self->is_gameover);
    EXPECT_LT(enemy->battle_param.hp, enemy_hp);
  }
  // Each turn's cost reached the hand: one more than the turn before, from the initial 4.
  if (!self->is_gameover) {
    EXPECT_EQ(self->dravel->hands_data->cost.cost, std::min(4 + params->turn - 1, 10));
  }
  EXPECT_LT(enemy->battle_param.hp, enemy_hp);
  RecordProperty("turns", params->turn);
  EXPECT_FALSE(BattleResultCmdMgr::Instance()->isDirect() &&
               BattleResultCmdMgr::Instance()->function()->wait_direction());
}

}  // namespace
