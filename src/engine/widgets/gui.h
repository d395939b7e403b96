#pragma once

#include "engine/core/math.h"
#include "engine/core/ptr.h"

namespace engine {

class Texture;

// Immediate-mode drawing, for `Component::onGui` only. Rectangles are in screen pixels from the top
// left corner.
class Gui {
 public:
  static void fill(Rect area, Color color);
  static void drawTexture(Rect area, const Ptr<Texture>& texture, Color color = kWhite);
  static void label(Rect area, std::string_view text, Color color = kWhite);
  // True in the frame in which it is clicked.
  static bool button(Rect area, std::string_view text);
};

}  // namespace engine
