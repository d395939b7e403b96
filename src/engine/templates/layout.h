#pragma once

#include "engine/core/math.h"

namespace engine {

// How a row, column or grid places its children.
struct Layout {
  // Children per line; a row has no limit.
  int32_t columns = INT32_MAX;
  Vec2 gap;
  // Where a child sits in a cell that is larger than it, and which point of the whole lies at the
  // origin: from 0 (left, bottom) to 1 (right, top).
  Vec2 align{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};

  // Given each child's box about its own origin, gives where that origin goes, and returns the box
  // of the whole.
  Rect place(std::span<const Rect> boxes, std::vector<Vec2>& positions) const;
};

// A component that knows the room it takes when its template states none, as a label does.
class Measured {
 public:
  // About its object's origin, in the units of that object's parent.
  virtual Rect layoutBox() = 0;

 protected:
  ~Measured() = default;
};

// "center", "left", "topRight" and so on, in any case, as fractions of a box. Throws on others.
Vec2 parseSide(std::string_view name);

Rect boxAround(Vec2 size, Vec2 pivot);

}  // namespace engine
