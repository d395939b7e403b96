#include "ui/touch/finger.h"

#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "shared/global/global.h"

namespace ui::common {
namespace {

Vec2 toUiUnits(Vec2 pixels) { return pixels * (Global::UISCREEN_H() / Global::SCREEN_H()); }

std::optional<Touch> firstFinger() {
  const std::span<const Touch> touches = Input::touches();
  const auto found = std::ranges::find_if_not(touches, &Touch::isWheel);
  return found == touches.end() ? std::nullopt : std::optional(*found);
}

Vec3 previous_move;

const FrameSystem kRememberMove(Phase::Layout, [] { previous_move = Finger::move(); });
const FrameSystem kForgetMove(Phase::Reset, [] { previous_move = {}; });

}  // namespace

std::optional<TouchPhase> Finger::phase() {
  const std::optional<Touch> touch = firstFinger();
  return touch ? std::optional(touch->phase) : std::nullopt;
}

bool Finger::isDown() {
  return std::ranges::any_of(
      Input::touches(), [](const Touch& touch) { return !touch.isLifted() && !touch.isWheel(); });
}

Vec3 Finger::move() {
  const std::optional<Touch> touch = firstFinger();
  return touch ? Vec3(toUiUnits(touch->delta), 0) : Vec3();
}

std::optional<Vec3> Finger::flick() {
  if (phase() != TouchPhase::Ended) return std::nullopt;
  // The finger leaves somewhere within its last frame, which thus sees only a part of its speed.
  const Vec3 speed = glm::length(move()) >= glm::length(previous_move) ? move() : previous_move;
  return glm::length(speed) >= kFlickDistance ? std::optional(speed) : std::nullopt;
}

bool Finger::isClickNear(Vec2 press_pos) {
  return glm::length(toUiUnits(Pointer::currentPosition() - press_pos)) <= kClickDistance;
}

}  // namespace ui::common
