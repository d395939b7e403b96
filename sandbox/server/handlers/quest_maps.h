#pragma once

#include "engine/prelude.h"

namespace sandbox {

// Where the player stands in the tower, and how their last battle there ended.
struct TowerProgress {
  enum Result { NONE, WIN, RANK_UP, LOSS };
  int32_t floor = 5;
  int32_t last_battle_floor = 4;
  int32_t lose_count_now = 1;
  int32_t last_result = WIN;
  FIELDS(floor, last_battle_floor, lose_count_now, last_result);
};

}  // namespace sandbox
