/*
 * Holds the screen's settings in one `State` that the static methods read and write. The reset
 * phase replaces it whole, so a new field with a default is reset too.
 */
#include "engine/render/screen.h"

#include "engine/core/world.h"

namespace engine {
namespace {

struct State {
  int32_t width = Screen::kDefaultWidth;
  int32_t height = Screen::kDefaultHeight;
  std::optional<Rect> safeArea;
  bool keepsAwake = false;
  bool verticalSync = true;
};

State state;
const FrameSystem kReset(Phase::Reset, [] { state = {}; });

}  // namespace

int32_t Screen::width() { return state.width; }

int32_t Screen::height() { return state.height; }

void Screen::setSize(int32_t width, int32_t height) {
  // At least one pixel each way, so that dividing by the size works: 0 x 0 becomes 1 x 1.
  state.width = std::max(width, 1);
  state.height = std::max(height, 1);
}

// Without a set area this follows the size; a set one stays as it is when the size changes.
Rect Screen::safeArea() { return state.safeArea.value_or(Rect{0, 0, size().x, size().y}); }

void Screen::set_safeArea(std::optional<Rect> area) { state.safeArea = area; }

bool Screen::keepsAwake() { return state.keepsAwake; }

void Screen::set_keepsAwake(bool awake) { state.keepsAwake = awake; }

bool Screen::verticalSync() { return state.verticalSync; }

void Screen::set_verticalSync(bool on) { state.verticalSync = on; }

}  // namespace engine
