#pragma once

#include "engine/prelude.h"

namespace battle {

// How a replayed PvP battle hands back to the arena that started it: the arena's manager binds
// these. Unbound, the battle goes back to where its set-up says it was started from.
struct PvPBattle {
  // The battle has been played out on the field.
  static inline Callback<void()> battle_ended;
  // The player skips the rest of it; the result is the log's all the same.
  static inline Callback<void()> skipped;
};

}  // namespace battle
