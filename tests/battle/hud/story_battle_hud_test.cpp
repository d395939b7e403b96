#include "battle/hud/battle_hud.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/panels/cost_set.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/session/story_battle.h"
#include "battle/state/member_data.h"
#include "support/foes.h"
#include "support/story_battle_at_input.h"

namespace {

using ui::battle::HandSlotSet;

class StoryBattleHud : public StoryBattleAtInput {};

// The HUD of a real story battle, driven by the interpreter's events alone.
TEST_F(StoryBattleHud, ShowsTheCommanderTheHandAndTheEnemiesAtTheFirstInput) {
  const auto params = battle::BattleParamMgr::getInstance();
  const auto player_data = params->getPlayerMemberData();
  player.sees(player_data->name);
  for (const char* name : {"Bog Dollop", "Cinder Dollop", "Sporeling"})
    EXPECT_TRUE(fieldsFoe(name));
  EXPECT_EQ(ui::battle::EnemySet::getInstance()->_enemy_list().size(), 3u);

  const auto hand = HandSlotSet::getInstance();
  EXPECT_EQ(hand->mode(), HandSlotSet::MODE::IN);
  int32_t shown = 0;
  for (const auto& slot : hand->handslots()) {
    if (slot->hand()->object()->activeInHierarchy() && slot->hand()->icon()->isValid()) ++shown;
  }
  EXPECT_EQ(shown, 5);
  EXPECT_EQ(ui::battle::CostSet::getInstance()->maximum(),
            player_data->dravel->hands_data->cost.cost);
  player.screenshot("battle_hud_story_input");
}

// The battle's end is told to the story once, when the win's script has played: the script's end
// does not end the battle a second time, and the end told again, while it plays or after, stages
// nothing more.
TEST_F(StoryBattleHud, TheEndOfTheBattleIsToldOnceItsScriptHasPlayed) {
  using battle::StoryBattle;
  std::vector<bool> ended;
  auto story =
      std::exchange(StoryBattle::battle_ended, [&](bool is_win) { ended.push_back(is_win); });
  const Ref<battle::BattleDirectionBase> direction =
      battle::BattleDirectionMgr::Instance()->_direction();
  ASSERT_TRUE(direction);
  battle::BattleParamMgr::Instance()->setBattleEndType(battle::BATTLE_END_TYPE::USER_WIN);
  const battle::Stage end;
  direction->notify(battle::DIRECTION_NOTICE::BATTLE_END, end.hold());
  player.wait(0.1);
  // The win's script is still playing.
  EXPECT_TRUE(direction->isDirect());
  EXPECT_TRUE(ended.empty());
  const battle::Stage again;
  direction->notify(battle::DIRECTION_NOTICE::BATTLE_END, again.hold());
  player.waitFor([&] { return end.isOver(); }, "the battle's end");
  player.wait(0.1);
  EXPECT_TRUE(again.isOver()) << "the end told again while it played";
  EXPECT_FALSE(direction->isDirect()) << "the win's script played again";
  player.wait(1);
  const battle::Stage after;
  direction->notify(battle::DIRECTION_NOTICE::BATTLE_END, after.hold());
  player.wait(0.1);
  EXPECT_TRUE(after.isOver()) << "the end told again after it";
  EXPECT_FALSE(direction->isDirect()) << "the win's script played again";
  player.wait(1);
  StoryBattle::battle_ended = std::move(story);
  EXPECT_EQ(ended, std::vector<bool>{true});
  EXPECT_EQ(direction->step(), battle::BattleDirectionBase::STEP::NONE);
}

}  // namespace
