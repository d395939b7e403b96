#pragma once

#include "net/api/quest/explore.h"
#include "sandbox/server/call.h"

namespace sandbox {

// The explore that was started and not yet ended. A start while one is under way takes it up
// again, so that a client that was stopped mid-run neither pays twice nor loses what it found.
struct ExploreProgress {
  int8_t is_running = 0;
  proto::ExploreStartReceiveData running;
  // How many have been started, which picks the next stage.
  int32_t runs = 0;
  FIELDS(is_running, running, runs);
};

constexpr int32_t kExploreApCost = 5;

}  // namespace sandbox
