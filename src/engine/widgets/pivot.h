#pragma once

#include "engine/core/math.h"
#include "engine/core/named_enum.h"

namespace engine {

// One of the nine points of a box.
NAMED_ENUM(Pivot, int8_t, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom,
           BottomRight);

// Where that point lies in the box: from 0 (left, bottom) to 1 (right, top).
inline Vec2 pivotFraction(Pivot pivot) {
  return {toInt(pivot) % 3 * 0.5f, 1 - toInt(pivot) / 3 * 0.5f};
}

}  // namespace engine
