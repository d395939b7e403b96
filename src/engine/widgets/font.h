#pragma once

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/core/named_enum.h"

namespace engine {

NAMED_ENUM(FontWeight, int8_t, Regular, Medium, Bold, ExtraBold, Black);

// The coverage of one glyph at one size.
struct GlyphBitmap {
  int32_t width = 0;
  int32_t height = 0;
  // From the pen on the baseline to the top left corner, y upwards.
  int32_t left = 0;
  int32_t top = 0;
  std::vector<uint8_t> coverage;
};

// A typeface. Measures are in ems: multiples of the font size.
class Font : public Asset {
 public:
  // The game's own face, with Latin and Japanese. Throws when it is not installed.
  static const Ptr<Font>& builtIn(FontWeight weight = FontWeight::Medium);

  explicit Font(const std::filesystem::path& file);
  ~Font() override;

  float advance(char32_t character) const;
  // Of text with markup, unwrapped, at the default line height.
  Vec2 printedSize(std::string_view text) const;

  // `stroke` grows the shape on every side and `shift` moves it to the right, both in pixels.
  GlyphBitmap rasterize(char32_t character, float pixelSize, float stroke, float shift) const;

 private:
  struct Face;
  std::unique_ptr<Face> m_face;
};

}  // namespace engine
