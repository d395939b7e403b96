/*
 * Draws rectangles, textures and text in immediate mode, and works out button clicks from the
 * first touch. At the start of the pointer phase the touch is noted as held or lifted, and buttons
 * compare that with their own area as they are drawn. Areas are given from the top left, while
 * touches and drawing count from the bottom, so both go through the same flip.
 */
#include "engine/widgets/gui.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/widgets/text_painter.h"
#include "engine/widgets/widget_mesh.h"

namespace engine {
namespace {

constexpr Color kButtonColor{0.13f, 0.19f, 0.35f, 0.92f};
constexpr Color kPressedColor{0.25f, 0.4f, 0.7f, 0.92f};
constexpr Color kEdgeColor{0.55f, 0.62f, 0.8f, 1};
constexpr float kLargestFontSize = 28;
// The share of an area's height and width that its text may take.
constexpr Vec2 kTextShare{0.9f, 0.5f};

struct GuiState {
  Vec2 pressedAt;
  // Where the finger is, and where it was lifted in this frame until a button takes that.
  std::optional<Vec2> heldAt;
  std::optional<Vec2> liftedAt;
  // They keep their glyph pages until the frame is drawn.
  std::deque<WidgetMesh> texts;
};
GuiState state;

void beginFrame() {
  state.texts.clear();
  // The press position is kept on purpose: the finger is usually lifted in a later frame than it
  // came down.
  state.heldAt = state.liftedAt = std::nullopt;
  if (Input::touches().empty()) return;
  const Touch& touch = Input::touches().front();
  if (touch.phase == TouchPhase::Began) state.pressedAt = touch.position;
  if (touch.phase == TouchPhase::Ended) state.liftedAt = touch.position;
  if (!touch.isLifted()) state.heldAt = touch.position;
}

const FrameSystem kBeginFrame(Phase::Pointer, &beginFrame);

// On a screen 1080 high, an area at y 100 with height 50 gets y 1080 - 150 = 930.
Rect fromBottom(Rect area) {
  return {area.x, Screen::height() - area.max().y, area.width, area.height};
}

}  // namespace

void Gui::fill(Rect area, Color color) { drawTexture(area, nullptr, color); }

void Gui::drawTexture(Rect area, const Ptr<Texture>& texture, Color color) {
  Graphics::drawTexture(fromBottom(area), texture, color);
}

void Gui::label(Rect area, std::string_view text, Color color) {
  const Ptr<Font>& font = Font::builtIn();
  TextLayout layout;
  layout.lay(text, *font, {});
  // Without glyphs the width may be zero, and it is a divisor below.
  if (layout.glyphs().empty()) return;
  const float lines = layout.lineWidths().size();
  const Vec2 fitting = area.size() * kTextShare / Vec2(layout.width(), lines);
  const float size = clampTo(std::min(fitting.x, fitting.y), 1, kLargestFontSize);

  const float height = lines * TextLayout::kDefaultLineHeight * size;
  const Rect block{area.x, fromBottom(area).center().y - height / 2, area.width, height};
  WidgetMesh& mesh = state.texts.emplace_back();
  TextPainter{.layout = layout, .font = font, .box = block, .em = size, .align = 0.5f}.paint(
      mesh, 1, {.color = color, .followsMarkup = true});
  mesh.submit(Graphics::guiList(), Mat4(), {});
}

bool Gui::button(Rect area, std::string_view text) {
  // The press must have begun inside as well, so a finger that slides in from elsewhere does not
  // click.
  const auto isOn = [&](const std::optional<Vec2>& finger) {
    return finger && fromBottom(area).contains(*finger) &&
           fromBottom(area).contains(state.pressedAt);
  };
  fill(area, kEdgeColor);
  fill({area.x + 1, area.y + 1, area.width - 2, area.height - 2},
       isOn(state.heldAt) ? kPressedColor : kButtonColor);
  label(area, text);
  // Taking the lifted position lets only one button answer to it, even where areas overlap.
  return isOn(state.liftedAt) && std::exchange(state.liftedAt, std::nullopt);
}

}  // namespace engine
