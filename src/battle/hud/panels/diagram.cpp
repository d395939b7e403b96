#include "battle/hud/panels/diagram.h"

namespace ui::battle {

REGISTER_COMPONENT(Diagram);

void Diagram::inout(bool b) {
  const std::string_view clip = b ? IN_ANIM_NAME : OUT_ANIM_NAME;
  if (m_anim->isPlaying(clip)) return;
  m_anim->stop();
  m_anim->play(clip);
}

}  // namespace ui::battle
