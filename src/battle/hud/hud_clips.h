#pragma once

#include "engine/anim/animation.h"

namespace ui::battle {

// Puts the object where the clip leaves it, as if it had played: a part that starts slid out.
inline void jumpToEnd(Animation& anim, std::string_view clip) {
  anim.play(clip);
  if (const auto state = anim.state(clip)) state->set_normalizedTime(1);
  anim.sample();
}

}  // namespace ui::battle
