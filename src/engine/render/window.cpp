#include "engine/render/window.h"

#include <SDL.h>
#include <malloc.h>

#include <chrono>
#include <thread>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/gl/context.h"
#include "engine/render/gl/objects.h"
#include "engine/render/screen.h"

// Last, as it brings the macros of Xlib.
#include <SDL_syswm.h>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int32_t kFallbackFrameRate = 60;

SDL_Window* window = nullptr;
bool minimized = false;

std::vector<void (*)(const SDL_Event&)>& listeners() {
  static std::vector<void (*)(const SDL_Event&)> all;
  return all;
}

void followSize() {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window, &width, &height);
  if (width <= 0 || height <= 0 || Screen::size() == Vec2(width, height)) return;
  Screen::setSize(width, height);
}

void setMinimized(bool value) {
  if (std::exchange(minimized, value) != value) World::notifyPause(value);
}

void followScreenSaver() {
  if (Screen::keepsAwake() != static_cast<bool>(SDL_IsScreenSaverEnabled())) return;
  Screen::keepsAwake() ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void onWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: return followSize();
    case SDL_WINDOWEVENT_FOCUS_GAINED: return World::notifyFocus(true);
    case SDL_WINDOWEVENT_FOCUS_LOST: return World::notifyFocus(false);
    case SDL_WINDOWEVENT_MINIMIZED: return setMinimized(true);
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: return setMinimized(false);
    default: return;
  }
}

void onKeyDown(const SDL_KeyboardEvent& event) {
  if (event.keysym.sym != SDLK_F11 || event.repeat) return;
  const bool isFullScreen = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(window, isFullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  followSize();
}

// Keeps frames on an even beat, and does not hurry to catch up after a slow one.
class FramePacer {
 public:
  // Sleeps until the next frame is due, and gives the seconds since the last.
  double awaitFrame() {
    const int32_t rate = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : kFallbackFrameRate;
    const auto period = std::chrono::duration_cast<Clock::duration>(Seconds(1.0 / rate));
    std::this_thread::sleep_until(m_due);
    const Clock::time_point now = Clock::now();
    m_due = now - m_due < period ? m_due + period : now + period;
    return Seconds(now - std::exchange(m_last, now)).count();
  }

 private:
  Clock::time_point m_last = Clock::now();
  Clock::time_point m_due = m_last;
};

void runFrames() {
  FramePacer pacer;
  double pending = 0;
  while (!World::isQuitRequested()) {
    pending += pacer.awaitFrame();
    GameWindow::pollEvents();
    if (minimized) continue;
    World::step(std::exchange(pending, 0));
    SDL_GL_SwapWindow(window);
  }
}

}  // namespace

WindowListener::WindowListener(void (*receive)(const SDL_Event&)) {
  listeners().push_back(receive);
}

void GameWindow::open(std::string_view title) {
  window =
      gl::Context::openVisible(std::string(title), Screen::kDefaultWidth, Screen::kDefaultHeight);
  SDL_SetWindowMinimumSize(window, Screen::kDefaultWidth / 2, Screen::kDefaultHeight / 2);
  SDL_GL_SetSwapInterval(1);
  followSize();
}

void GameWindow::close() {
  if (!std::exchange(window, nullptr)) return;
  gl::abandonObjects();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::isOpen() { return window != nullptr; }

uint64_t GameWindow::x11Id() {
  SDL_SysWMinfo info{};
  SDL_VERSION(&info.version);
  const bool isKnown = window && SDL_GetWindowWMInfo(window, &info);
  return isKnown && info.subsystem == SDL_SYSWM_X11 ? info.info.x11.window : 0;
}

void GameWindow::pollEvents() {
  if (!window) return;
  followScreenSaver();
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) World::requestQuit();
    if (event.type == SDL_WINDOWEVENT) onWindowEvent(event.window);
    if (event.type == SDL_KEYDOWN) onKeyDown(event.key);
    for (const auto receive : listeners()) guarded([&] { receive(event); });
  }
  // Without a window manager a change of size may come without its event, or the window may keep
  // its size after all: what is drawn follows what the window really is.
  followSize();
}

bool GameWindow::isMinimized() { return minimized; }

Vec2 GameWindow::toScreenPoint(Vec2 windowPoint) {
  glm::ivec2 size = Screen::size();
  if (window) SDL_GetWindowSize(window, &size.x, &size.y);
  const Vec2 pixels = windowPoint * Screen::size() / Vec2(size);
  return {pixels.x, Screen::size().y - pixels.y};
}

int runFrameLoop(std::string_view title, const std::function<void()>& boot) {
#ifdef __GLIBC__
  // Left to itself the allocator raises this limit, and then keeps the room of every decoded
  // picture.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  int status = EXIT_SUCCESS;
  try {
    GameWindow::open(title);
    boot();
    runFrames();
  } catch (const std::exception& error) {
    fmt::print(stderr, "{} cannot run: {}\n", title, error.what());
    status = EXIT_FAILURE;
  }
  World::reset();
  GameWindow::close();
  return status;
}

}  // namespace engine
