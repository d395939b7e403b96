#pragma once

#include "engine/widgets/font.h"

namespace engine {

// A text broken into lines. Measures are in ems.
class TextLayout {
 public:
  static constexpr float kDefaultLineHeight = 1.3f;

  struct Options {
    // Zero is no limit, for both.
    float width = 0;
    int32_t maxLines = 0;
    // Whether "[rrggbb]" and "[-]" are colour codes.
    bool markup = true;
  };

  struct Glyph {
    char32_t character;
    float x;
    int32_t line;
    // From the markup; otherwise the label's own colour holds.
    std::optional<Vec3> color;
  };

  // Keeps its memory from one text to the next.
  void lay(std::string_view text, const Font& font, const Options& options);

  // Those that leave ink.
  std::span<const Glyph> glyphs() const { return m_glyphs; }
  // Empty for an empty text.
  std::span<const float> lineWidths() const { return m_lineWidths; }
  float width() const;
  // The text with its markup, a line feed at every break, and without what did not fit.
  const std::string& wrappedText() const { return m_wrapped; }
  // Some of the text is left out, or a word had to be split.
  bool overflows() const { return m_overflows; }

 private:
  std::vector<Glyph> m_glyphs;
  std::vector<float> m_lineWidths;
  std::string m_wrapped;
  bool m_overflows = false;
};

// The text without its colour codes.
std::string stripMarkup(std::string_view text);

}  // namespace engine
