#pragma once

#include "sandbox/server/call.h"

namespace sandbox {

// What missions count because it leaves no other trace in a player's state.
enum class Deed { PresentTaken };

// Moves on every mission that counts this, and reports those with the reply.
void countDeed(Call& call, Deed deed);

}  // namespace sandbox
