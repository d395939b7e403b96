#pragma once

#include "sandbox/server/call.h"

namespace sandbox {

struct StoryProgress {
  // The main story that has been started and not ended, or 0.
  int32_t playing = 0;
  // Main stories.
  std::vector<int32_t> cleared;
  // The sub or event story that has been started and not ended, or 0.
  int32_t playing_sub = 0;
  std::vector<int32_t> sub_cleared;
  // Event stories that have been paid for.
  std::vector<int32_t> unlocked;
  FIELDS(playing, cleared, playing_sub, sub_cleared, unlocked);
};

}  // namespace sandbox
