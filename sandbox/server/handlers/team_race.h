#pragma once

#include "engine/prelude.h"

namespace sandbox {

// A player's standing in the team races. A closed season holds no race until it reopens.
struct RaceStanding {
  int8_t rating = 1;
  bool is_season_closed = false;
  std::vector<int64_t> raced_floorids;
  FIELDS(rating, is_season_closed, raced_floorids);
};

}  // namespace sandbox
