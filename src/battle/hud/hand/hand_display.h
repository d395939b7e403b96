#pragma once

#include "engine/core/named_enum.h"

namespace ui::battle {

// What the hand row shows: the cards, the spheres, or the cards as summons. The hand slot set
// names it `HandSlotSet::DISPLAY`; it stands apart so that each slot of the row can hold it.
NAMED_ENUM(HAND_DISPLAY, int32_t, CARD, SPHERE, SUMMONS);

}  // namespace ui::battle
