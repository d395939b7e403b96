#pragma once

#include "engine/prelude.h"

class ScriptorBase;

namespace battle {

// The scripted events that a battle plays at its steps: the story's side binds it, app/ connects
// them. Unbound, a battle has none.
struct NpcEvents {
  // A story battle's own event, or else a mini story of the battle; loaded, not yet started.
  static inline Callback<Ptr<ScriptorBase>(bool is_story, const std::vector<int32_t>& args)> play;

  static Ptr<ScriptorBase> playFor(bool is_story, const std::vector<int32_t>& args) {
    return play ? play(is_story, args) : nullptr;
  }
  // An event script is held, and what the battle waits on waits for it too.
  static inline Callback<bool()> is_held;

  static bool isHeld() { return is_held && is_held(); }
};

}  // namespace battle
