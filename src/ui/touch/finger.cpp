#include "ui/touch/finger.h"

#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "shared/global/global.h"

namespace ui::common {
namespace {

Vec2 toUiUnits(Vec2 pixels) { return pixels * (Global::UISCREEN_H() / Global::SCREEN_H()); }

}  // namespace

bool Finger::isDown() {
  return std::ranges::any_of(Input::touches(),
                             [](const Touch& touch) { return !touch.isLifted(); });
}

Vec3 Finger::move() {
  return Input::touches().empty() ? Vec3() : Vec3(toUiUnits(Input::touches().front().delta), 0);
}

bool Finger::isFlick() {
  return !Input::touches().empty() && Input::touches().front().phase == TouchPhase::Ended &&
         glm::length(move()) >= kFlickDistance;
}

bool Finger::isClickNear(Vec2 press_pos) {
  return glm::length(toUiUnits(Pointer::currentPosition() - press_pos)) <= kClickDistance;
}

}  // namespace ui::common
