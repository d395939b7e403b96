#include "engine/render/window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <malloc.h>

#include <chrono>
#include <thread>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/gl/context.h"
#include "engine/render/gl/objects.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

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

using GetWindowAttributes = Status (*)(Display*, Window, XWindowAttributes*);

// Xlib is SDL's to load; this only looks it up, and finds nothing where SDL runs without it.
GetWindowAttributes x11GetWindowAttributes() {
  static const GetWindowAttributes found = [] {
    void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    return library ? reinterpret_cast<GetWindowAttributes>(dlsym(library, "XGetWindowAttributes"))
                   : nullptr;
  }();
  return found;
}

// The size that the X server gives the window. Without a window manager, SDL takes a change to
// full screen for done and reports the screen's size, while nothing has resized the window.
std::optional<glm::ivec2> x11WindowSize() {
  SDL_SysWMinfo info{};
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  const GetWindowAttributes get = x11GetWindowAttributes();
  XWindowAttributes attributes{};
  if (!get || !get(info.info.x11.display, info.info.x11.window, &attributes)) return std::nullopt;
  if (attributes.width <= 0 || attributes.height <= 0) return std::nullopt;
  return glm::ivec2(attributes.width, attributes.height);
}

// In the units of pointer positions; on X11 these are pixels.
glm::ivec2 windowSize() {
  if (const std::optional<glm::ivec2> real = x11WindowSize()) return *real;
  glm::ivec2 size{};
  SDL_GetWindowSize(window, &size.x, &size.y);
  return size;
}

void followSize() {
  glm::ivec2 size{};
  if (const std::optional<glm::ivec2> real = x11WindowSize()) {
    size = *real;
  } else {
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
  }
  if (size.x <= 0 || size.y <= 0 || Screen::size() == Vec2(size)) return;
  Screen::setSize(size.x, size.y);
}

void setMinimized(bool value) {
  if (std::exchange(minimized, value) != value) World::notifyPause(value);
}

// The swap interval that the window was last given: -1 before the first.
int swapInterval = -1;

void followVerticalSync() {
  const int wanted = Screen::verticalSync() ? 1 : 0;
  if (std::exchange(swapInterval, wanted) != wanted) SDL_GL_SetSwapInterval(wanted);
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

// Full screen as a window without borders over the whole display, for where no window manager
// makes a full-screen window of it: the place and size that it had before, while it is one.
std::optional<SDL_Rect> coveringFrom;
// The window's place and size when full screen was asked for.
SDL_Rect windowed{};
// Frames until the window is checked for having become full screen.
int32_t fullScreenCheck = 0;
constexpr int32_t kFullScreenCheckFrames = 15;

void cover() {
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0) return;
  coveringFrom = windowed;
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowPosition(window, display.x, display.y);
  SDL_SetWindowSize(window, display.w, display.h);
}

void uncover() {
  const SDL_Rect before = *std::exchange(coveringFrom, std::nullopt);
  SDL_SetWindowBordered(window, SDL_TRUE);
  SDL_SetWindowSize(window, before.w, before.h);
  SDL_SetWindowPosition(window, before.x, before.y);
}

void checkFullScreen() {
  if (fullScreenCheck <= 0 || --fullScreenCheck > 0) return;
  SDL_Rect display{};
  const std::optional<glm::ivec2> real = x11WindowSize();
  if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) || !real ||
      SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0 ||
      *real == glm::ivec2(display.w, display.h)) {
    return;
  }
  SDL_SetWindowFullscreen(window, 0);
  cover();
}

void onKeyDown(const SDL_KeyboardEvent& event) {
  if (event.keysym.sym != SDLK_F11 || event.repeat) return;
  if (coveringFrom) {
    uncover();
  } else if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) {
    SDL_SetWindowFullscreen(window, 0);
  } else {
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    const glm::ivec2 size = windowSize();
    windowed.w = size.x;
    windowed.h = size.y;
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    fullScreenCheck = kFullScreenCheckFrames;
  }
  followSize();
}

// Keeps frames on an even beat, and does not hurry to catch up after a slow one.
class FramePacer {
 public:
  // Sleeps until the next frame is due, and gives the seconds since the last.
  double awaitFrame() {
    const int32_t rate = Time::pacedFrameRate() > 0 ? Time::pacedFrameRate() : kFallbackFrameRate;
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
  swapInterval = -1;
  followVerticalSync();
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
  followVerticalSync();
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) World::requestQuit();
    if (event.type == SDL_WINDOWEVENT) onWindowEvent(event.window);
    if (event.type == SDL_KEYDOWN) onKeyDown(event.key);
    for (const auto receive : listeners()) guarded([&] { receive(event); });
  }
  // Without a window manager a change of size may come without its event, or the window may keep
  // its size after all: what is drawn follows what the window really is.
  checkFullScreen();
  followSize();
}

bool GameWindow::isMinimized() { return minimized; }

Vec2 GameWindow::toScreenPoint(Vec2 windowPoint) {
  const glm::ivec2 size = window ? windowSize() : glm::ivec2(Screen::size());
  const Vec2 pixels = windowPoint * Screen::size() / Vec2(size);
  return {pixels.x, Screen::size().y - pixels.y};
}

int runFrameLoop(std::string_view title, const std::function<void()>& boot) {
  int status = EXIT_SUCCESS;
  Texture::set_arePreparedAside(true);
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
