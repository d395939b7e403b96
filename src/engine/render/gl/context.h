#pragma once

#include "engine/core/standard.h"

struct SDL_Window;

namespace engine::gl {

// The one OpenGL ES 3 context and the window that it belongs to. It lasts as long as the process.
class Context {
 public:
  // On the player's display. Throws when there is none, or it offers no such context.
  static SDL_Window* openVisible(const std::string& title, int32_t width, int32_t height);
  // Makes one without a display, unless there is one already.
  static void require();
};

}  // namespace engine::gl
