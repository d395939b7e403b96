#pragma once

#include "engine/widgets/sprite.h"

namespace ui::story {

// Shows another member of the sprite's family, whose names end in two digits.
inline void setSpriteNumber(Sprite& sprite, int32_t number) {
  constexpr size_t kDigits = 2;
  const std::string_view name = sprite.spriteName();
  sprite.set_spriteName(fmt::format("{}{:02}", name.substr(0, name.size() - kDigits), number));
}

}  // namespace ui::story
