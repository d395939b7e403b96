#pragma once

#include "battle/session/battle_function_base.h"

namespace battle {

// Battles against another player's decks, replayed by the rules on the device.
class BattlePvPFunction : public BattleFunctionBase {
 public:
  bool initialize(BATTLE5_MODE mode, bool is_2d) override;

 protected:
  void cbBattleSetup() override;
  void _battleStart() override;
};

// Live battles against another player through the PvP room server.
class BattlePvPOnlineFunction : public BattlePvPFunction {
 protected:
  void _battleStart() override;
};

}  // namespace battle
