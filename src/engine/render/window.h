#pragma once

#include "engine/core/math.h"

union SDL_Event;

namespace engine {

// Defined as a constant in a system's .cpp file, has `receive` called with each of the window's
// events, before the frame is stepped.
struct WindowListener {
  explicit WindowListener(void (*receive)(const SDL_Event&));
};

// The game's window. Tests have none.
class GameWindow {
 public:
  // Throws, with one line for the player, when there is no display or no OpenGL ES 3.
  static void open(std::string_view title);
  static void close();
  static bool isOpen();
  // For another program to draw inside it. Zero without a window, or on another window system.
  static uint64_t x11Id();

  // Follows size, focus, minimising and closing, and passes every event to the listeners.
  static void pollEvents();
  // While minimised the app is paused.
  static bool isMinimized();
  // From the coordinates of a mouse event to those of `Screen`.
  static Vec2 toScreenPoint(Vec2 windowPoint);
};

// Opens the window, calls `boot`, and steps the world at the target frame rate until it is asked to
// quit. Returns the process's exit status.
int runFrameLoop(std::string_view title, const std::function<void()>& boot);

}  // namespace engine
