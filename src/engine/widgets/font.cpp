/*
 * Opens installed font files through FreeType, measures their characters and renders them as
 * coverage bitmaps. Advances are read in unscaled font units and cached per font, so they do not
 * depend on the pixel size that was set last. Rasterizing loads a character into the face's single
 * glyph slot, shifts the outline there, and renders copies of it: the body, and for a stroke also
 * the band around it. Loading, shifting and rendering must therefore follow each other with no
 * other load on that face in between.
 */
#include "engine/widgets/font.h"

#include <ft2build.h>
#include FT_ADVANCES_H
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include "engine/core/text.h"
#include "engine/io/asset_store.h"
#include "engine/widgets/text_layout.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr float kUnitsPerPixel = 64;
constexpr char32_t kLatinEnd = 256;

// The handle is already a pointer, so its pointee is what unique_ptr needs. The integral_constant
// converts to the release function, which makes it callable as a deleter.
template <class Handle, auto Release>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>,
                              std::integral_constant<decltype(Release), Release>>;

// FreeType counts lengths in 64ths of a pixel: 1.5 pixels become 96.
FT_Pos toUnits(float pixels) { return std::lround(pixels * kUnitsPerPixel); }

fs::path findSystemFont(FontWeight weight) {
  const std::string file = fmt::format("Mplus1-{}.otf", enumName(weight));
  std::error_code ignored;
  // With the error code, a folder that cannot be opened counts as empty instead of throwing.
  for (const fs::directory_entry& kind : fs::directory_iterator("/usr/share/fonts", ignored)) {
    for (const fs::directory_entry& family : fs::directory_iterator(kind, ignored)) {
      if (fs::exists(family.path() / file, ignored)) return family.path() / file;
    }
  }
  fail("The font {} is not installed (package fonts-mplus)", file);
}

GlyphBitmap copyOf(const FT_BitmapGlyphRec& glyph) {
  const FT_Bitmap& source = glyph.bitmap;
  GlyphBitmap copy{.width = static_cast<int32_t>(source.width),
                   .height = static_cast<int32_t>(source.rows),
                   .left = glyph.left,
                   .top = glyph.top};
  // Rows are copied one at a time because the pitch may exceed the width; the copy has no padding.
  for (int32_t y = 0; y < copy.height; ++y) {
    const uint8_t* row = source.buffer + y * source.pitch;
    copy.coverage.insert(copy.coverage.end(), row, row + copy.width);
  }
  return copy;
}

// Lays `inner`, which must lie within it, over `outer`.
void merge(GlyphBitmap& outer, const GlyphBitmap& inner) {
  // Tops are measured upwards but rows run downwards: an outer top of 20 and an inner top of 18
  // start the inner glyph at row 2.
  const int32_t left = inner.left - outer.left;
  const int32_t top = outer.top - inner.top;
  if (left < 0 || top < 0) return;
  for (int32_t y = 0; y < std::min(inner.height, outer.height - top); ++y) {
    for (int32_t x = 0; x < std::min(inner.width, outer.width - left); ++x) {
      uint8_t& target = outer.coverage[(top + y) * outer.width + left + x];
      // Soft edges overlap, so the sum is capped: 200 + 100 gives 255 instead of wrapping round.
      target = std::min(255, target + inner.coverage[y * inner.width + x]);
    }
  }
}

// A font file names one of the built-in weights.
const AssetDecoder kDecoder(".font", [](AssetFile& file) -> Ptr<Asset> {
  const std::optional<FontWeight> weight = enumFromName<FontWeight>(trim(file.bytes));
  if (!weight) fail("this names no weight");
  return makePtr<Font>(findSystemFont(*weight));
});

}  // namespace

// The face is declared after the library and so is released first; FT_Done_FreeType also frees the
// faces that are still open.
struct Font::Face {
  Owned<FT_Library, FT_Done_FreeType> library;
  Owned<FT_Face, FT_Done_Face> face;
  std::array<float, kLatinEnd> latinAdvances{};
  std::unordered_map<char32_t, float> otherAdvances;

  float measure(char32_t character) const {
    FT_Fixed units = 0;
    FT_Get_Advance(face.get(), FT_Get_Char_Index(face.get(), character), FT_LOAD_NO_SCALE, &units);
    return static_cast<float>(units) / face->units_per_EM;
  }

  // The loaded glyph, or with a `stroke` the band along its edges.
  GlyphBitmap render(float stroke) const {
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph)) return {};
    FT_Stroker stroker = nullptr;
    if (stroke > 0 && !FT_Stroker_New(library.get(), &stroker)) {
      FT_Stroker_Set(stroker, toUnits(stroke), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                     0);
      FT_Glyph_Stroke(&glyph, stroker, true);
      FT_Stroker_Done(stroker);
    }
    const bool failed = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true);
    // Ownership starts only here because stroking and conversion both replace the pointer. After a
    // failed conversion it still holds the earlier glyph, which is freed too.
    const Owned<FT_Glyph, FT_Done_Glyph> owned(glyph);
    return failed ? GlyphBitmap() : copyOf(*reinterpret_cast<FT_BitmapGlyph>(glyph));
  }
};

const Ptr<Font>& Font::builtIn(FontWeight weight) {
  static std::array<Ptr<Font>, toInt(FontWeight::Black) + 1> fonts;
  Ptr<Font>& font = fonts.at(toInt(weight));
  if (!font) font = makePtr<Font>(findSystemFont(weight));
  return font;
}

Font::Font(const fs::path& file) : m_face(std::make_unique<Face>()) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library)) fail("FreeType does not start");
  // Each handle is handed over at once, so a failure further down still releases it.
  m_face->library.reset(library);
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), 0, &face)) fail("{}: this is no font", file.string());
  m_face->face.reset(face);
  set_name(file.stem());
}

Font::~Font() = default;

float Font::advance(char32_t character) const {
  float& known =
      character < kLatinEnd ? m_face->latinAdvances[character] : m_face->otherAdvances[character];
  // Zero stands for not measured yet. A character whose advance really is zero is just measured
  // again on each call.
  if (known == 0) known = m_face->measure(character);
  return known;
}

Vec2 Font::printedSize(std::string_view text) const {
  TextLayout layout;
  layout.lay(text, *this, {});
  return {layout.width(), layout.lineWidths().size() * TextLayout::kDefaultLineHeight};
}

GlyphBitmap Font::rasterize(char32_t character, float pixelSize, float stroke, float shift) const {
  const FT_Face face = m_face->face.get();
  // Light hinting sharpens the horizontal edges and leaves the widths alone.
  if (FT_Set_Char_Size(face, 0, toUnits(pixelSize), 0, 0) ||
      FT_Load_Char(face, character, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP)) {
    return {};
  }
  // The shift happens in the slot, before either render, so that body and band move together.
  FT_Outline_Translate(&face->glyph->outline, toUnits(shift), 0);
  GlyphBitmap body = m_face->render(0);
  if (stroke <= 0) return body;
  GlyphBitmap grown = m_face->render(stroke);
  merge(grown, body);
  return grown;
}

}  // namespace engine
