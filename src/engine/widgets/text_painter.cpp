#include "engine/widgets/text_painter.h"

#include "engine/widgets/widget_mesh.h"

namespace engine {
namespace {

// From the middle of a line to its baseline, in ems: centres both capitals and ideographs.
constexpr float kBaselineDrop = 0.37f;
// Sizes, strokes and positions are told apart to a quarter of a pixel.
constexpr float kSteps = 4;
// Above this size in pixels, glyphs on whole pixels look evenly spaced.
constexpr float kLargestShiftedSize = 40;

// The pictures of the glyphs that were drawn lately. A full page is left to the meshes that use it
// and freed with the last of them.
class GlyphCache {
 public:
  struct Key {
    const Font* font;
    char32_t character;
    // In steps.
    int32_t size;
    int32_t stroke;
    int32_t shift;
    auto operator<=>(const Key&) const = default;
  };
  struct Glyph {
    // In pixels from the pen.
    Rect area;
    Rect uv;
  };

  const Ptr<Texture>& page() const { return m_page; }

  const Glyph& find(const Ptr<Font>& font, const Key& key) {
    if (const auto found = m_glyphs.find(key); found != m_glyphs.end()) return found->second;
    const Glyph glyph = store(
        font->rasterize(key.character, key.size / kSteps, key.stroke / kSteps, key.shift / kSteps));
    m_fonts.insert(font.shared());
    return m_glyphs.emplace(key, glyph).first->second;
  }

 private:
  static constexpr int32_t kPageSide = 1024;
  // Keeps filtering from reaching a neighbour.
  static constexpr int32_t kGap = 2;

  Glyph store(const GlyphBitmap& bitmap) {
    const glm::ivec2 room(bitmap.width + kGap, bitmap.height + kGap);
    if (bitmap.coverage.empty() || std::max(room.x, room.y) + kGap > kPageSide) return {};
    if (m_pen.x + room.x > kPageSide) m_pen = {kGap, m_shelfBottom};
    if (!m_page || m_pen.y + room.y > kPageSide) startPage();

    m_page->setPixels(m_pen.x, m_pen.y, bitmap.width, bitmap.height, bitmap.coverage);
    // With a clear pixel all round, so that its edges stay smooth when it is turned or scaled.
    const Vec2 corner = Vec2(m_pen) - 1.0f;
    const Vec2 size = Vec2(bitmap.width, bitmap.height) + 2.0f;
    m_shelfBottom = std::max(m_shelfBottom, m_pen.y + room.y);
    m_pen.x += room.x;
    return {{bitmap.left - 1.0f, bitmap.top + 1 - size.y, size.x, size.y},
            m_page->uvRect({corner.x, corner.y, size.x, size.y})};
  }

  void startPage() {
    m_page = makePtr<Texture>(kPageSide, kPageSide, Texture::Format::Alpha);
    m_glyphs.clear();
    m_fonts.clear();
    m_pen = {kGap, kGap};
    m_shelfBottom = kGap;
  }

  Ptr<Texture> m_page;
  std::map<Key, Glyph> m_glyphs;
  // Held so that the keys' addresses stay theirs.
  std::set<std::shared_ptr<Font>> m_fonts;
  glm::ivec2 m_pen;
  int32_t m_shelfBottom = 0;
};

}  // namespace

Vec2 TextPainter::lineStart(int32_t line) const {
  const float width = layout.lineWidths().empty() ? 0 : layout.lineWidths()[line] * em;
  return {box.x + (box.width - width) * align, box.max().y - (line + 0.5f) * lineHeight * em};
}

void TextPainter::paint(WidgetMesh& mesh, float pixelsPerUnit, const Ink& ink) const {
  static GlyphCache cache;
  const float pixelsPerEm = pixelsPerUnit * em;
  const float placesPerPixel = pixelsPerEm <= kLargestShiftedSize ? kSteps / 2 : 1;
  const Vec2 offset = glm::round(ink.offset * pixelsPerEm);
  GlyphCache::Key key{.font = font.get(),
                      .size = roundToInt(pixelsPerEm * kSteps),
                      .stroke = roundToInt(ink.stroke * pixelsPerEm * kSteps)};

  for (const TextLayout::Glyph& placed : layout.glyphs()) {
    const Vec2 exact =
        (lineStart(placed.line) + Vec2(placed.x, -kBaselineDrop) * em) * pixelsPerUnit;
    const float x = std::round(exact.x * placesPerPixel) / placesPerPixel;
    const Vec2 pen(std::floor(x), std::round(exact.y));
    key.character = placed.character;
    key.shift = roundToInt((x - pen.x) * kSteps);
    const GlyphCache::Glyph& glyph = cache.find(font, key);
    if (glyph.area.width == 0) continue;

    const Vec2 corner = (pen + offset + glyph.area.min()) / pixelsPerUnit;
    const Vec2 size = glyph.area.size() / pixelsPerUnit;
    const Color color = ink.followsMarkup && placed.color ? Color(*placed.color, 1) : ink.color;
    mesh.add(cache.page(), {corner.x, corner.y, size.x, size.y}, glyph.uv, color);
  }
}

}  // namespace engine
