#pragma once

#include "engine/prelude.h"

namespace ui::common {

// The first touch on the screen, measured in UI units.
class Finger {
 public:
  static constexpr float kFlickDistance = 20;
  static constexpr float kClickDistance = 10;

  static bool isDown();
  // During the last frame.
  static Vec3 move();
  // It was lifted in this frame, in mid-movement.
  static bool isFlick();
  // The touch that is being handed out has stayed close to this screen point.
  static bool isClickNear(Vec2 press_pos);
};

}  // namespace ui::common
