#pragma once

#include "engine/prelude.h"
#include "engine/widgets/sprite.h"

class UISpriteEx {
 public:
  // Puts `index` in place of every run of digits in the sprite's name, padded to the run's length.
  static void ChangeSuffix(Ref<Sprite> sprite, int32_t index) {
    constexpr std::string_view kDigits = "0123456789";
    std::string name = sprite->spriteName();
    for (size_t start = 0; (start = name.find_first_of(kDigits, start)) != std::string::npos;) {
      const size_t length = std::min(name.find_first_not_of(kDigits, start), name.size()) - start;
      const std::string number = fmt::format("{:0{}}", index, length);
      name.replace(start, length, number);
      start += number.size();
    }
    sprite->set_spriteName(name);
  }
};
