/*
 * Shows either the turn number or the dash, never both, and plays the in and out clips; turn 0 is
 * still shown as a number.
 */
#include "battle/hud/clocks/limit_turn_display.h"

namespace ui::battle {

REGISTER_COMPONENT(LimitTurnDisplay);

void LimitTurnDisplay::setTurn(int32_t turn) {
  const bool is_over = turn < 0;
  m_turn->object()->setActive(!is_over);
  m_line_obj->setActive(is_over);
  if (!is_over) m_turn->updateNumber(turn);
}

void LimitTurnDisplay::inout(bool is_in) {
  m_anim->stop();
  m_anim->play(is_in ? IN_ANIM_NAME : OUT_ANIM_NAME);
}

}  // namespace ui::battle
