#pragma once

#include "engine/prelude.h"

namespace sandbox {

// Where the player stands in the tower, and how their last battle there ended.
struct TowerProgress {
  enum Result { NONE, WIN, RANK_UP, LOSS };
  int32_t floor = 5;
  // A new player has fought no battle here yet.
  int32_t last_battle_floor = 0;
  int32_t lose_count_now = 0;
  int32_t last_result = NONE;
  FIELDS(floor, last_battle_floor, lose_count_now, last_result);
};

// The challenges that a player has met, for each boss.
struct ChallengeProgress {
  std::vector<int32_t> met;  // boss id * 10 + the challenge's number from 1
  FIELDS(met);
};

}  // namespace sandbox
