#pragma once

#include "engine/widgets/sprite.h"

namespace menu {

// Shows the `_01` or the `_00` of the family that the sprite's picture belongs to.
inline void showVariant(Ref<Sprite> sprite, bool is_on) {
  const std::string& name = sprite->spriteName();
  sprite->set_spriteName(name.substr(0, name.size() - 2) + (is_on ? "01" : "00"));
}

}  // namespace menu
