#pragma once

#include <regex>

#include "engine/prelude.h"
#include "engine/widgets/sprite.h"

class UISpriteEx {
 public:
  // The text before a run of digits, and the run.
  static inline const std::regex regex{R"((.*?)([\d]+))"};

  // Puts `index` in place of every run of digits in the sprite's name, with at least as many digits
  // as the run had; a minus sign comes before them.
  static void ChangeSuffix(Ref<Sprite> sprite, int32_t index);
};
