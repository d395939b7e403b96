#pragma once

#include "engine/core/math.h"

namespace engine {

// The surface that cameras draw to, in pixels with the origin at the bottom left. It follows the
// window; without one it is 1136 x 640 until `setSize` says otherwise.
class Screen {
 public:
  static constexpr int32_t kDefaultWidth = 1136;
  static constexpr int32_t kDefaultHeight = 640;

  static int32_t width();
  static int32_t height();
  static Vec2 size() { return Vec2(width(), height()); }
  static void setSize(int32_t width, int32_t height);

  // The part that no notch or system bar covers: all of it, unless an area was set.
  static Rect safeArea();
  static void set_safeArea(std::optional<Rect> area);

  // Holds off the screen saver, as during a download.
  static bool keepsAwake();
  static void set_keepsAwake(bool awake);

  // Whether a frame waits for the display's refresh before it is shown; on until switched off.
  static bool verticalSync();
  static void set_verticalSync(bool on);
};

}  // namespace engine
