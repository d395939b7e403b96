// Feeds `Input` from the window: the left mouse button is a finger, the wheel a pinch and Escape
// the back key.

#include <SDL.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"

namespace engine {
namespace {

constexpr int32_t kMouseFinger = 0;
constexpr size_t kMaxFingers = 10;

// SDL's ids of the fingers that are down; a finger's id in the game is its place here.
std::array<std::optional<SDL_FingerID>, kMaxFingers> fingers;
// While the input method works on a text, it has the editing keys to itself.
bool isComposing = false;

Vec2 screenPoint(int32_t x, int32_t y) { return GameWindow::toScreenPoint(Vec2(x, y)); }

// Where the pointer is as the button goes down. The event carries the last place where the window
// saw the pointer move, which is out of date when it came straight from a window inside this one,
// as a web page is: the press would land where it left for the page.
Vec2 pressPoint(const SDL_MouseButtonEvent& event) {
  SDL_Window* window = SDL_GetWindowFromID(event.windowID);
  if (!window) return screenPoint(event.x, event.y);
  int32_t global_x = 0, global_y = 0, window_x = 0, window_y = 0;
  SDL_GetGlobalMouseState(&global_x, &global_y);
  SDL_GetWindowPosition(window, &window_x, &window_y);
  return screenPoint(global_x - window_x, global_y - window_y);
}

void onMouseButton(const SDL_MouseButtonEvent& event) {
  if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) return;
  if (event.state == SDL_PRESSED) return InputFeed::press(kMouseFinger, pressPoint(event));
  InputFeed::lift(kMouseFinger);
}

void onMouseMotion(const SDL_MouseMotionEvent& event) {
  if (event.which == SDL_TOUCH_MOUSEID || !(event.state & SDL_BUTTON_LMASK)) return;
  InputFeed::move(kMouseFinger, screenPoint(event.x, event.y));
}

void onWheel(const SDL_MouseWheelEvent& event) {
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  if (event.y != 0) InputFeed::pinch(screenPoint(x, y), static_cast<float>(event.y));
}

void onFinger(const SDL_TouchFingerEvent& event) {
  if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
  const bool lands = event.type == SDL_FINGERDOWN;
  const auto slot =
      std::ranges::find(fingers, lands ? std::nullopt : std::optional(event.fingerId));
  if (slot == fingers.end()) return;

  const auto fingerId = static_cast<int32_t>(slot - fingers.begin());
  const Vec2 position = Vec2(event.x, 1 - event.y) * Screen::size();
  if (lands) {
    *slot = event.fingerId;
    InputFeed::press(fingerId, position);
  } else if (event.type == SDL_FINGERMOTION) {
    InputFeed::move(fingerId, position);
  } else {
    slot->reset();
    InputFeed::lift(fingerId);
  }
}

void paste() {
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  if (text) InputFeed::edit({TextEdit::Kind::Insert, text.get()});
}

void onKey(const SDL_KeyboardEvent& event) {
  if (isComposing) return;
  switch (event.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      if (!event.repeat) InputFeed::back();
      break;
    case SDLK_BACKSPACE: return InputFeed::edit({TextEdit::Kind::Backspace, {}});
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return InputFeed::edit({TextEdit::Kind::Submit, {}});
    case SDLK_v:
      if (event.keysym.mod & KMOD_CTRL) paste();
      break;
    default: break;
  }
}

void onWindowChange(const SDL_WindowEvent& event) {
  if (event.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
  fingers = {};
  InputFeed::cancelTouches();
}

void onEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return onMouseButton(event.button);
    case SDL_MOUSEMOTION: return onMouseMotion(event.motion);
    case SDL_MOUSEWHEEL: return onWheel(event.wheel);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return onFinger(event.tfinger);
    case SDL_KEYDOWN: return onKey(event.key);
    case SDL_WINDOWEVENT: return onWindowChange(event.window);
    case SDL_TEXTINPUT:
      isComposing = false;
      return InputFeed::edit({TextEdit::Kind::Insert, event.text.text});
    case SDL_TEXTEDITING:
      isComposing = event.edit.text[0] != '\0';
      return InputFeed::edit({TextEdit::Kind::Compose, event.edit.text});
    default: break;
  }
}

SDL_Rect toWindowRect(Rect area) {
  const Vec2 topLeft = screenPoint(0, 0);
  const Vec2 pixelsPerPoint = screenPoint(1, 1) - topLeft;
  const glm::ivec2 corner = (Vec2(area.x, area.max().y) - topLeft) / pixelsPerPoint;
  const glm::ivec2 size = area.size() / glm::abs(pixelsPerPoint);
  return {corner.x, corner.y, size.x, size.y};
}

void followTextArea() {
  if (!GameWindow::isOpen()) return;
  const std::optional<Rect> area = Input::textArea();
  if (area.has_value() == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  isComposing = false;
  if (!area) return SDL_StopTextInput();
  SDL_Rect rect = toWindowRect(*area);
  SDL_SetTextInputRect(&rect);
  SDL_StartTextInput();
}

const WindowListener kListener(onEvent);
const FrameSystem kTextArea(Phase::Layout, followTextArea);

}  // namespace
}  // namespace engine
