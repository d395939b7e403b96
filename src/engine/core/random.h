#pragma once

#include "engine/core/standard.h"

namespace engine {

// The game's random numbers. Not for secrets. `World::reset` seeds them with a fixed value.
class Random {
 public:
  static void seed(uint32_t value);
  // From 0 to 1.
  static float value();
  // From `low` up to but not including `high`; `low` when the two are equal.
  static int32_t range(int32_t low, int32_t high);
  static float range(float low, float high);
};

}  // namespace engine
