#pragma once

#include "engine/prelude.h"

namespace Utility {

// Two 32-bit values in the one parameter that a scene change carries.
struct Param {
  static constexpr int64_t Make(int32_t high, int32_t low) {
    return int64_t{high} << 32 | static_cast<uint32_t>(low);
  }
  static constexpr int32_t High(int64_t val) { return static_cast<int32_t>(val >> 32); }
  static constexpr int32_t Low(int64_t val) { return static_cast<int32_t>(val); }
};

}  // namespace Utility
