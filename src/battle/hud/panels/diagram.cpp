/*
 * Plays the chart's in or out clip on its own object's animation, stopping another clip first.
 */
#include "battle/hud/panels/diagram.h"

namespace ui::battle {

REGISTER_COMPONENT(Diagram);

void Diagram::inout(bool b) {
  const std::string_view clip = b ? IN_ANIM_NAME : OUT_ANIM_NAME;
  const Ref<Animation> anim = getComponent<Animation>();
  if (anim->isPlaying(clip)) return;
  anim->stop();
  anim->play(clip);
}

}  // namespace ui::battle
