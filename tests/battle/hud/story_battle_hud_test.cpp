#include "battle/hud/battle_hud.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/panels/cost_set.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "support/story_battle_at_input.h"

namespace {

using ui::battle::HandSlotSet;

class StoryBattleHud : public StoryBattleAtInput {};

// The HUD of a real story battle, driven by the interpreter's events alone.
TEST_F(StoryBattleHud, ShowsTheCommanderTheHandAndTheEnemiesAtTheFirstInput) {
  const auto params = battle::BattleParamMgr::getInstance();
  const auto player_data = params->getPlayerMemberData();
  player.sees(player_data->name);
  for (const char* name : {"Bog Dollop", "Cinder Dollop", "Sporeling"}) player.sees(name);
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

}  // namespace
