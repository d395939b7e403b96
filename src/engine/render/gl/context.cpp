#include "engine/render/gl/context.h"

#include <SDL.h>

#include "engine/core/error.h"

namespace engine::gl {
namespace {

constexpr int kDepthBits = 24;

SDL_GLContext context = nullptr;

void startVideo() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("there is no display ({})", SDL_GetError());
}

// SDL falls back to these drivers by itself, and the game would then run where nobody sees it.
bool isBlindByAccident() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return (driver == "offscreen" || driver == "dummy") && (!wanted || wanted != driver);
}

SDL_Window* openWindow(const char* title, int32_t width, int32_t height, uint32_t flags) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
  for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }
  SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, flags | SDL_WINDOW_OPENGL);
  if (window) context = SDL_GL_CreateContext(window);
  if (!window || !context) fail("OpenGL ES 3 is not available ({})", SDL_GetError());
  return window;
}

}  // namespace

SDL_Window* Context::openVisible(const std::string& title, int32_t width, int32_t height) {
  if (context) fail("drawing has already started without a window");
  // Without this folder the Wayland library cannot connect, and says so in a line of its own.
  if (!SDL_getenv("XDG_RUNTIME_DIR")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
  startVideo();
  if (isBlindByAccident()) fail("there is no display");
  return openWindow(title.c_str(), width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

void Context::require() {
  if (context) return;
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // Nobody polls events here, so an interrupt must keep its usual effect.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  startVideo();
  openWindow("", 1, 1, SDL_WINDOW_HIDDEN);
}

}  // namespace engine::gl

#ifdef __SANITIZE_ADDRESS__
// Mesa's software driver loses a few empty blocks when it compiles shaders.
extern "C" const char* __lsan_default_suppressions() { return "leak:_dri.so\nleak:libgallium\n"; }

// The leak check at exit stops every thread and reads its dynamic thread-local blocks, and it
// faults on those of the driver's worker threads. Nothing of ours lives only there.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
