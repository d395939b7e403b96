#pragma once

#include "engine/prelude.h"

namespace ui::common {

// The one value that a list icon shows under its picture.
NAMED_ENUM(IconViewMode, int32_t, Skill, Level, Hp, Atk, Int, Mnd, Rarity, Fame, Cost, Love,
           ExSkill, Abiruty, Burst, None);

// Whether a card's values are those that it has in the main deck, or as a support card.
NAMED_ENUM(IconViewTarget, int32_t, Normal, Support);

}  // namespace ui::common
