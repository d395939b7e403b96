#pragma once

#include "net/api/core/home.h"
#include "sandbox/server/call.h"

namespace sandbox {

// The beginner quests are cleared in order.
struct BeginnerQuests {
  int32_t cleared = 0;
  FIELDS(cleared);
};

// Rewards and reports the quests that have been met since the last home screen, and names the one
// under way.
void addQuests(Call& call, proto::HomeShowReceiveData& reply);

}  // namespace sandbox
