/*
 * Lays text out on demand and builds its mesh from glyphs made for the size at which the camera
 * shows them. Setters that affect the layout only clear the laid width; the next question about a
 * measure lays the text again and marks the mesh stale. Before drawing, that mark becomes a
 * rebuild, a raster size is chosen and the origin is snapped to a pixel. Layout works in ems, and
 * the object's scale turns the result into its parent's units.
 */
#include "engine/widgets/label.h"

#include "engine/render/camera.h"
#include "engine/widgets/text_painter.h"

namespace engine {
namespace {

constexpr float kDefaultFontSize = 24;
constexpr float kShrinkStep = 0.95f;
constexpr float kSmallestShrink = 0.4f;
// In pixels to the em.
constexpr float kSmallestRaster = 4;
constexpr float kLargestRaster = 320;
constexpr float kSizeTolerance = 0.01f;

Label::TextResolver& textResolver() {
  static Label::TextResolver resolver;
  return resolver;
}

float pixelsPerWorldUnit(const Camera& camera, Vec3 at) {
  // The orthographic size is half the visible height: 1080 pixels at size 5 give 108 pixels per
  // unit.
  if (camera.orthographic) return camera.pixelHeight() / (2 * camera.orthographicSize);
  const float distance = glm::distance(camera.object()->position(), at);
  return camera.pixelHeight() / (2 * distance * std::tan(glm::radians(camera.fieldOfView) / 2));
}

// Moves an upright text's origin to the nearest corner of a pixel, where its glyphs were made for.
void snapToPixel(const Camera& camera, float pixelsPerUnit, Mat4& toWorld) {
  // Perspective cameras and rotated text are left alone, as their glyph pixels do not line up with
  // the screen's.
  if (!camera.orthographic || toWorld[0].y != 0) return;
  const Vec2 fromCamera = Vec2(toWorld[3]) - Vec2(camera.object()->position());
  const Vec2 pixel = camera.pixelRect().center() + fromCamera * pixelsPerUnit;
  toWorld[3] += Vec4((glm::round(pixel) - pixel) / pixelsPerUnit, 0, 0);
}

}  // namespace

REGISTER_COMPONENT(Label);

void Label::setTextResolver(TextResolver resolver) { textResolver() = std::move(resolver); }

const std::string& Label::text() const {
  if (!m_mayBeKey) return m_text;
  // The resolver is asked once and its result kept until the template is loaded again. Without a
  // resolver, or for a text that is no key, the text itself is shown.
  if (!m_resolved) m_resolved = textResolver() ? textResolver()(m_text).value_or(m_text) : m_text;
  return *m_resolved;
}

void Label::set_text(std::string_view text) {
  // The flag is cleared first, so text set by code is never looked up as a key. If it was still
  // set, even an equal text is stored and laid out again, because the resolved one may have been
  // showing.
  if (!std::exchange(m_mayBeKey, false) && m_text == text) return;
  m_text = text;
  m_laidWidth.reset();
}

const Ptr<Font>& Label::font() const { return m_font ? m_font : Font::builtIn(m_weight); }

template <class T>
void Label::relayWith(T& field, T value) {
  // Setting the same value again costs no new layout.
  if (std::exchange(field, value) != value) m_laidWidth.reset();
}

void Label::set_font(Ptr<Font> font) { relayWith(m_font, std::move(font)); }
void Label::set_weight(FontWeight weight) { relayWith(m_weight, weight); }
void Label::set_lineWidth(int32_t width) { relayWith(m_width, width); }
void Label::set_maxLineCount(int32_t count) { relayWith(m_lines, count); }
void Label::set_align(TextAlign align) { relayWith(m_align, align); }
void Label::set_shrink(bool shrink) { relayWith(m_shrink, shrink); }
void Label::set_markup(bool markup) { relayWith(m_markup, markup); }

void Label::set_fontSize(float size) {
  relayWith(m_fontSize, size);
  set_size(Vec2(size));
}

float Label::fontSize() const { return m_fontSize > 0 ? m_fontSize : std::abs(size().x); }

void Label::set_outline(Color color) {
  if (std::exchange(m_outline, color) != color) markChanged();
}

void Label::set_shadow(Color color) {
  if (std::exchange(m_shadow, color) != color) markChanged();
}

const TextLayout& Label::layout() const {
  // The wrapping width in ems: 240 units at font size 24 are 10 ems. Comparing it with the laid
  // width also catches a changed scale when no font size is set.
  const float width = m_width > 0 && fontSize() > 0 ? m_width / fontSize() : 0;
  if (m_laidWidth == width) return m_layout;
  m_laidWidth = width;
  m_isMeshStale = true;
  m_shrinkScale = 1;
  if (m_shrink && width > 0) {
    layShrunk(width);
  } else {
    m_layout.lay(text(), *font(), {width, m_lines, m_markup});
  }
  return m_layout;
}

void Label::layShrunk(float width) const {
  if (m_lines <= 1) {
    m_layout.lay(text(), *font(), {0, m_lines, m_markup});
    // With room for 10 ems, a line of 12.5 is scaled by 0.8, while a shorter one gives 10 / 10 = 1
    // and is never enlarged.
    m_shrinkScale = width / std::max(width, m_layout.width());
    return;
  }
  // Smaller text has room for more ems per line, so each step wraps anew: at 0.95, 10 ems become
  // about 10.5. The loop ends after at most 18 reductions, just below 0.4, even if the text still
  // overflows.
  while (true) {
    m_layout.lay(text(), *font(), {width / m_shrinkScale, m_lines, m_markup});
    if (!m_layout.overflows() || m_shrinkScale <= kSmallestShrink) return;
    m_shrinkScale *= kShrinkStep;
  }
}

Vec2 Label::relativeSize() const {
  const Vec2 ems(layout().width(), lineCount() * m_lineHeight);
  return ems * m_shrinkScale;
}

float Label::printedWidthOf(std::string_view text) const {
  TextLayout unwrapped;
  unwrapped.lay(text, *font(), {.markup = m_markup});
  return unwrapped.width() * std::abs(size().x);
}

TextPainter Label::painter() const {
  const Vec2 pivotAt = pivotFraction(pivot());
  // Left, Center and Right have the values 1 to 3 and give 0, 0.5 and 1.
  const float align = m_align == TextAlign::Auto ? pivotAt.x : (toInt(m_align) - 1) * 0.5f;
  // This must come before the next line, because it runs the layout that fills the laid width.
  Vec2 block = relativeSize();
  block.x = std::max(block.x, *m_laidWidth);
  // An empty text still gets the height of one line, so the end of the text has a sensible place.
  if (block.y == 0) block.y = m_lineHeight;
  return {m_layout, font(), boxAround(block, pivotAt), m_shrinkScale, m_lineHeight, align};
}

Vec2 Label::endOfText() const {
  const TextPainter text = painter();
  if (lineCount() == 0) return text.lineStart(0);
  return text.lineStart(lineCount() - 1) + Vec2(m_layout.lineWidths().back() * m_shrinkScale, 0);
}

Rect Label::layoutBox() {
  const int32_t lines = std::max({m_lines, lineCount(), 1});
  const Vec2 room(m_width > 0 ? m_width : printedSize().x, lines * m_lineHeight * fontSize());
  return boxAround(room, pivotFraction(pivot()));
}

void Label::onTemplateLoaded() {
  // A scale of exactly 1 counts as no font size and gives the default of 24.
  if (m_fontSize <= 0) m_fontSize = size() == Vec2(1) ? kDefaultFontSize : size().x;
  set_size(Vec2(m_fontSize));
  m_mayBeKey = !m_text.empty();
  m_resolved.reset();
  m_laidWidth.reset();
}

void Label::onCloned(const Component& original) {
  Widget::onCloned(original);
  // The flag is not among the bound fields, so it is carried over here; without it a copy could
  // show the bare key.
  m_mayBeKey = static_cast<const Label&>(original).m_mayBeKey;
}

void Label::prepare(const Camera* camera, Mat4& toWorld) {
  // Laying out comes first because it may mark the mesh stale. Only red, green and blue are
  // compared below: alpha reaches the mesh through the tint, so fading needs no rebuild.
  layout();
  if (std::exchange(m_isMeshStale, false) || m_builtColor != Vec3(color())) markChanged();
  const float pixelsPerUnit = camera ? pixelsPerWorldUnit(*camera, Vec3(toWorld[3])) : 1;
  chooseRasterSize(glm::length(Vec3(toWorld[1])) * pixelsPerUnit);
  if (camera) snapToPixel(*camera, pixelsPerUnit, toWorld);
}

// A text that is growing or shrinking makes do with a few sizes, and gets its own once it rests.
void Label::chooseRasterSize(float pixelsPerEm) {
  // Written as a negation so that NaN, for which each comparison is false, also ends up at the
  // smallest size.
  if (!(pixelsPerEm >= kSmallestRaster)) pixelsPerEm = kSmallestRaster;
  pixelsPerEm = std::min(pixelsPerEm, kLargestRaster);
  const float before = std::exchange(m_seenSize, pixelsPerEm);
  const bool isResting = before == 0 || std::abs(pixelsPerEm - before) < kSizeTolerance;
  // While the size changes it is rounded up to a half power of two, so 50 pixels use the glyphs
  // for 64 and are reduced rather than magnified.
  const float wanted =
      isResting ? pixelsPerEm : std::exp2(std::ceil(std::log2(pixelsPerEm) * 2) / 2);
  if (std::abs(wanted - m_rasterSize) < kSizeTolerance) return;
  m_rasterSize = wanted;
  markChanged();
}

void Label::build(WidgetMesh& mesh) {
  m_builtColor = Vec3(color());
  const TextPainter text = painter();
  // Outline and shadow are given in units: a width of 2 at font size 20 is 0.1 em. The lower bound
  // of 1 avoids dividing by zero.
  const float emsPerUnit = 1 / std::max(fontSize(), 1.0f);
  const float stroke = m_outline.a > 0 ? m_outlineWidth * emsPerUnit : 0;
  // Painted from back to front: shadow, outline, body.
  if (m_shadow.a > 0) {
    text.paint(mesh, m_rasterSize, {m_shadow, stroke, m_shadowOffset * emsPerUnit});
  }
  if (stroke > 0) text.paint(mesh, m_rasterSize, {m_outline, stroke});
  text.paint(mesh, m_rasterSize, {.color = Color(m_builtColor, 1), .followsMarkup = true});
}

}  // namespace engine
