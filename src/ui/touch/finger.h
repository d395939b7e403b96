#pragma once

#include "engine/input/input.h"
#include "engine/prelude.h"

namespace ui::common {

// The first touch on the screen, measured in UI units. The mouse wheel is none.
class Finger {
 public:
  static constexpr float kFlickDistance = 20;
  static constexpr float kClickDistance = 10;

  static bool isDown();
  // During the last frame.
  static Vec3 move();
  // The movement that led to its lift, when it was the last touch, was lifted in this frame and was
  // moving fast.
  static std::optional<Vec3> flick();
  // The touch that is being handed out has stayed close to this screen point.
  static bool isClickNear(Vec2 press_pos);
};

}  // namespace ui::common
