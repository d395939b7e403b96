#pragma once

#include "engine/widgets/text_layout.h"
#include "engine/widgets/widget.h"

namespace engine {

struct TextPainter;

// `Auto` follows the pivot.
NAMED_ENUM(TextAlign, int8_t, Auto, Left, Center, Right);

// Draws text, in which "[rrggbb]" starts a colour and "[-]" ends it. Its object's scale is its font
// size. All its measures are right straight after a change, also while it is hidden.
class Label : public Widget {
 public:
  // Turns a template's `text` into what is shown; gives nothing for a text that is no key.
  using TextResolver = std::function<std::optional<std::string>(std::string_view text)>;
  static void setTextResolver(TextResolver resolver);

  const std::string& text() const;
  void set_text(std::string_view text);

  const Ptr<Font>& font() const;
  // Nothing returns to the built-in font.
  void set_font(Ptr<Font> font);
  void set_weight(FontWeight weight);
  // Sets the scale too. Scaling the object alone magnifies the text and keeps its line breaks.
  void set_fontSize(float size);
  float fontSize() const;

  // In UI units; zero does not wrap.
  int32_t lineWidth() const { return m_width; }
  void set_lineWidth(int32_t width);
  // Zero is no limit.
  int32_t maxLineCount() const { return m_lines; }
  void set_maxLineCount(int32_t count);
  // As a multiple of the font size.
  float lineHeight() const { return m_lineHeight; }
  void set_align(TextAlign align);
  // Makes the text smaller until it fits the line width and line count (one line when unlimited).
  void set_shrink(bool shrink);
  // Off for what a player typed.
  void set_markup(bool markup);

  // A clear colour is none.
  void set_outline(Color color);
  void set_shadow(Color color);
  // Of the outline, or of the shadow when it has only that.
  Color effectColor() const { return hasOnlyShadow() ? m_shadow : m_outline; }
  void set_effectColor(Color color) { hasOnlyShadow() ? set_shadow(color) : set_outline(color); }

  // The text as it is wrapped, with its markup.
  const std::string& processedText() const { return layout().wrappedText(); }
  int32_t lineCount() const { return static_cast<int32_t>(layout().lineWidths().size()); }
  // The printed size, as a multiple of the scale and in the parent's units.
  Vec2 relativeSize() const override;
  Vec2 printedSize() const { return relativeSize() * glm::abs(size()); }
  // How wide any text would be in this label, unwrapped, in the parent's units.
  float printedWidthOf(std::string_view text) const;
  // Just after the last character and halfway up its line, in the object's own space.
  Vec2 endOfText() const;

  Rect layoutBox() override;
  void onTemplateLoaded() override;
  void onCloned(const Component& original) override;

 protected:
  void prepare(const Camera* camera, Mat4& toWorld) override;
  Color tint() const override { return {1, 1, 1, alpha()}; }
  void build(WidgetMesh& mesh) override;

 private:
  bool hasOnlyShadow() const { return m_outline.a <= 0 && m_shadow.a > 0; }
  template <class T>
  void relayWith(T& field, T value);
  const TextLayout& layout() const;
  void layShrunk(float width) const;
  TextPainter painter() const;
  void chooseRasterSize(float pixelsPerEm);

  std::string m_text;
  Ptr<Font> m_font;
  FontWeight m_weight = FontWeight::Medium;
  float m_fontSize = 0;
  int32_t m_width = 0;
  int32_t m_lines = 0;
  float m_lineHeight = TextLayout::kDefaultLineHeight;
  TextAlign m_align = TextAlign::Auto;
  bool m_shrink = false;
  bool m_markup = true;
  Color m_outline = kClear;
  float m_outlineWidth = 2;
  Color m_shadow = kClear;
  Vec2 m_shadowOffset{0, -2};

  // `m_text` is still the template's, and may be a key.
  bool m_mayBeKey = false;
  mutable std::optional<std::string> m_resolved;
  mutable TextLayout m_layout;
  // The wrapping width in ems that the layout was made for; nothing when it is stale.
  mutable std::optional<float> m_laidWidth;
  mutable float m_shrinkScale = 1;
  mutable bool m_isMeshStale = true;
  // Pixels to the em: as last seen, and as the glyphs were made.
  float m_seenSize = 0;
  float m_rasterSize = 0;
  Vec3 m_builtColor;
  COMPONENT(Label, Widget,
            BIND(m_text, m_font, m_weight, m_fontSize, m_width, m_lines, m_lineHeight, m_align,
                 m_shrink, m_markup, m_outline, m_outlineWidth, m_shadow, m_shadowOffset));
};

}  // namespace engine
