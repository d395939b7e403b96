#pragma once

#include "battle/presentation/battle_direction_pvp.h"

namespace battle {

// The presentation of a live battle against another player through the arena's room server. It
// stages as a replay does; the players' names, ranks and commanders come from the room, and the
// opponent's rank is shown as the room sent it. The room tells the opponent's plans and plays
// while the player still chooses: they go onto the opponent's panel face hidden, and are shown
// when the attack begins. The input's end script holds nothing back, so that what the room sends
// meanwhile is staged at once.
class BattleDirectionPvPOnline : public BattleDirectionPvP {
 public:
  // The input's end script plays beside the staging: what the room sends while it plays is staged
  // at once.
  void notifyInputEnd() override { deliverInputEnd(InputEndScript::BESIDE); }
  // The opponent's name, as the room gives it; empty while the room holds no opponent.
  std::string getEnemyName() const override;

 protected:
  // The start names the players, their ranks and commanders as the room and the arena's top
  // screen gave them.
  void notifyBattleStartEnd() override;
  // The opponent's plays and plans are placed on its panel face hidden, with no script.
  void popActionDirectCardPlay(BATTLE5_MEMBER_TYPE member, BATTLE5_CARD_TYPE card,
                               BATTLE5_SPHR_SLOT sphr_slot, int32_t handslotstate_flags,
                               int32_t state_flags, Ptr<ScriptorBase>& scriptor) override;
  void popActionDirectCardPlayPlan(BATTLE5_MEMBER_TYPE member, BATTLE5_CARD_TYPE card,
                                   BATTLE5_SPHR_SLOT sphr_slot, int32_t handslotstate_flags,
                                   int32_t state_flags) override;

 private:
  COMPONENT(BattleDirectionPvPOnline, BattleDirectionPvP);
};

}  // namespace battle
