#pragma once

#include "engine/anim/animation.h"
#include "shared/singleton/ozm_component.h"

namespace Explore {

NAMED_ENUM(EXPLORE_STAGE_ACTION, int32_t, Tutorial, Start, Run, Dash, Treasure, End, Result, None);
// The kinds of sliding parts: the explore display, its buttons, the talk and the treasure parts.
NAMED_ENUM(IN_OUT_TYPE, int32_t, Explore, Button, Talk, Treasure);
NAMED_ENUM(IN_OUT_ANIMATION, int32_t, In, Out, None);
NAMED_ENUM(EXPLORE_CAMERA_ANIM, int32_t, fld, btlin, btlwait, btlatk, btldmg, btlout, dashin,
           dashout, none);
NAMED_ENUM(EXPLORE_TREASURE_RANK, int32_t, NORMAL, RARE);
NAMED_ENUM(EXPLORE_TREASURE_ANIM, int32_t, Entry, Wait, Open, Close, sizeof_ANIM);

// Maps the members before `last` to the first clip, in the animation's order, whose name
// contains the member's name. One clip may serve several members.
template <NamedEnum E>
std::map<E, std::string> clipsByMember(const Ref<Animation>& animation, E last) {
  std::map<E, std::string> clips;
  if (!animation) return clips;
  for (const Ref<AnimationState>& state : animation->states()) {
    for (int32_t member = 0; member < toInt(last); ++member) {
      const E key = static_cast<E>(member);
      if (state->name().find(enumName(key)) != std::string::npos)
        clips.try_emplace(key, state->name());
    }
  }
  return clips;
}

// A step that runs once its object's animation has stopped, or at once without one.
class PendingStep {
 public:
  void set(Action step) { m_step = std::move(step); }
  void clear() { m_step = {}; }
  bool pending() const { return bool(m_step); }
  void poll(const Ref<Animation>& animation) {
    if (!m_step || (animation && animation->isPlaying())) return;
    std::exchange(m_step, {})();
  }

 private:
  Action m_step;
};

}  // namespace Explore
