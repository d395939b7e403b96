#pragma once

#include "sandbox/server/call.h"

namespace sandbox {

// The titles that an account shows, and those that it has seen.
struct WornHonors {
  // By `HONOR_SLOT_TYPE`.
  std::vector<int32_t> deck{0, 0, 0, 0};
  // Those that the player has been shown are new no longer.
  std::vector<int32_t> seen;
  FIELDS(deck, seen);
};

}  // namespace sandbox
