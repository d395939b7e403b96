#pragma once

#include "engine/prelude.h"
#include "engine/widgets/sprite.h"

class UISpriteEx {
 public:
  // Puts `index` in place of every run of digits in the sprite's name, with at least as many digits
  // as the run had; a minus sign comes before them.
  static void ChangeSuffix(Ref<Sprite> sprite, int32_t index) {
    constexpr std::string_view kDigits = "0123456789";
    const std::string_view sign = index < 0 ? "-" : "";
    const uint32_t magnitude = index < 0 ? 0u - static_cast<uint32_t>(index) : index;
    std::string name = sprite->spriteName();
    for (size_t start = 0; (start = name.find_first_of(kDigits, start)) != std::string::npos;) {
      const size_t length = std::min(name.find_first_not_of(kDigits, start), name.size()) - start;
      const std::string number = fmt::format("{}{:0{}}", sign, magnitude, length);
      name.replace(start, length, number);
      start += number.size();
    }
    sprite->set_spriteName(name);
  }
};
