/*
 * Reads the current touches without keeping any state, leaves out the mouse wheel, and scales
 * distances from pixels to UI units before comparing them.
 */
#include "ui/touch/finger.h"

#include "engine/input/pointer.h"
#include "shared/global/global.h"

namespace ui::common {
namespace {

// Both axes use the ratio of the heights: with a UI height of 640 on a screen of 1280, 100 pixels
// become 50 units.
Vec2 toUiUnits(Vec2 pixels) { return pixels * (Global::UISCREEN_H() / Global::SCREEN_H()); }

std::optional<Touch> firstFinger() {
  const std::span<const Touch> touches = Input::touches();
  const auto found = std::ranges::find_if_not(touches, &Touch::isWheel);
  return found == touches.end() ? std::nullopt : std::optional(*found);
}

}  // namespace

bool Finger::isDown() {
  return std::ranges::any_of(
      Input::touches(), [](const Touch& touch) { return !touch.isLifted() && !touch.isWheel(); });
}

Vec3 Finger::move() {
  const std::optional<Touch> touch = firstFinger();
  return touch ? Vec3(toUiUnits(touch->delta), 0) : Vec3();
}

std::optional<Vec3> Finger::flick() {
  const std::optional<Touch> touch = firstFinger();
  // A lifted touch is still listed in this frame, while isDown() ignores it and so reports only
  // other fingers.
  if (!touch || touch->phase != TouchPhase::Ended || isDown()) return std::nullopt;
  const Vec3 speed(toUiUnits(touch->lastMove), 0);
  return glm::length(speed) >= kFlickDistance ? std::optional(speed) : std::nullopt;
}

bool Finger::isClickNear(Vec2 press_pos) {
  return glm::length(toUiUnits(Pointer::currentPosition() - press_pos)) <= kClickDistance;
}

}  // namespace ui::common
