#pragma once

#include "battle/presentation/battle_direction_pvp.h"

namespace battle {

// The presentation of a live battle against another player through the arena's room server. It
// stages as a replay does; the players' names, ranks and commanders come from the room, and the
// opponent's rank is shown as the room sent it.
class BattleDirectionPvPOnline : public BattleDirectionPvP {
 public:
  // The opponent's name, as the room gives it; empty while the room holds no opponent.
  std::string getEnemyName() const override;

 protected:
  void setStartValues(ScriptorBase& scriptor) const override;

 private:
  COMPONENT(BattleDirectionPvPOnline, BattleDirectionPvP);
};

}  // namespace battle
