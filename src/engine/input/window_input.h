#pragma once

union SDL_Event;
struct SDL_Window;

namespace engine {

// For the frame loop: passes an event of the window on to `InputFeed`. The left mouse button is a
// finger, the wheel a pinch and Escape the back key.
void feedWindowEvent(const SDL_Event& event, SDL_Window& window);
// Once a frame: starts and stops the window's text input as `Input::textArea` asks.
void syncTextInput(SDL_Window& window);

}  // namespace engine
