#pragma once

#include "sandbox/server/call.h"

namespace sandbox {

struct StoryProgress {
  // The main story that has been started and not ended, or 0.
  int32_t playing = 0;
  std::vector<int32_t> cleared;
  FIELDS(playing, cleared);
};

}  // namespace sandbox
