#pragma once

#include "fx/runtime/file_format.h"

namespace packer {

// Values over a span from 0 to 1, as an effect source writes them: "0, 0.2 out: 1~0.5, 0". A key
// without a time is spaced evenly, its easing leads up to it, "~" adds a random range, and a colour
// stands for three numbers.
struct Curve {
  struct Key {
    float time = 0;
    zorbe::EASING easing = zorbe::EASING::LINEAR;
    std::vector<float> values;
    std::vector<float> ranges;
  };

  // A single number serves for all the components, with one random draw. Otherwise those that are
  // left out are `missing`.
  Curve(std::string_view text, size_t width, float missing = 0);

  // From degrees to radians. A lone angle is the one about z.
  Curve& asAngles();
  Curve& scale(float factor);
  bool isRandom() const;
  // With further keys in place of easing.
  Curve linearized() const;

  std::vector<Key> keys;
  bool isUniform = true;
};

}  // namespace packer
