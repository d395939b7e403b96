#pragma once

#include "battle/results/team_battle_result_function.h"

// The results of a petit raid, a solo battle scored by its damage: the score, the commander's
// gains, the members, the unlock notices and the server's pop-ups, then the screen that the server
// names.
class PetitRaidResultFunction : public TeamBattleResultFunction {
 public:
  bool _initialize() override;
  void release() override;

 private:
  Routine flow() override;
  Routine score();
  Routine commander();

  // The catcher of the score, which goes with its first tap.
  TouchLoad m_score_touch_load;
};
