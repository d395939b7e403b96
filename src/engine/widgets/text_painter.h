#pragma once

#include "engine/widgets/text_layout.h"

namespace engine {

class WidgetMesh;

// Turns laid-out text into quads whose glyphs are made for one size on the screen.
struct TextPainter {
  // One pass over the text: its shadow, its outline or its face.
  struct Ink {
    Color color;
    // In ems.
    float stroke = 0;
    Vec2 offset;
    bool followsMarkup = false;
  };

  const TextLayout& layout;
  const Ptr<Font>& font;
  // The block of text, and the size of an em, in the mesh's units.
  Rect box;
  float em = 1;
  float lineHeight = TextLayout::kDefaultLineHeight;
  // From 0 (left) to 1 (right).
  float align = 0;

  // Its left end, halfway up.
  Vec2 lineStart(int32_t line) const;
  void paint(WidgetMesh& mesh, float pixelsPerUnit, const Ink& ink) const;
};

}  // namespace engine
