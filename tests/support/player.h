#pragma once

#include <source_location>

#include "engine/prelude.h"

// It has a handler for a click, a press or the selection.
bool respondsToTouch(const SceneObject& object);

// What a player points at: the whole text of a label, the name of an object or the end of its path
// ("Footer/Back"), the object itself, or a screen point. Texts are compared without colour codes,
// with line breaks as spaces.
class Target {
 public:
  Target(const char* words) : m_what(std::string(words)) {}
  Target(std::string words) : m_what(std::move(words)) {}
  Target(Ref<SceneObject> object) : m_what(object) {}
  template <std::derived_from<Component> T>
  Target(Ref<T> component) : m_what(component->object()) {}
  Target(Vec2 screenPoint) : m_what(screenPoint) {}

  // Where several match: the one at this place in reading order, counted from 0.
  Target nth(int32_t index) const;

 private:
  friend class Player;
  std::string describe() const;

  std::variant<std::string, Ref<SceneObject>, Vec2> m_what;
  std::optional<int32_t> m_index;
};

// Plays the game in a test, as only a player can: through touches, keys and what is on screen.
// Every action waits until it is possible, for up to `patience` seconds of virtual time. When it
// never is, the test ends with the reason, the texts on screen and a screenshot.
class Player {
 public:
  using Place = std::source_location;

  // `stepFrame` runs one frame.
  explicit Player(std::function<void()> stepFrame) : m_stepFrame(std::move(stepFrame)) {}

  double patience = 20;

  // These wait until the target is at rest and a touch on it reaches it, not something over it.
  void tap(const Target& target, Place place = Place::current());
  void hold(const Target& target, double seconds = 1, Place place = Place::current());
  // By `offset` UI units, and rests before letting go.
  void drag(const Target& target, Vec2 offset, Place place = Place::current());
  // The same, fast, letting go in mid-movement.
  void flick(const Target& target, Vec2 offset, Place place = Place::current());
  // Whatever is in the middle of the screen, a touch wall included.
  void tapScreen();

  // One finger, step by step.
  void press(const Target& target, Place place = Place::current());
  void moveBy(Vec2 offset, int frames = 1);
  void release();
  // Lets go in the frame of a last movement by `offset`.
  void release(Vec2 offset);

  // Into the selected text input. "\b" erases and "\n" submits.
  void type(std::string_view text);
  void back();

  // A visible label contains this text.
  void sees(std::string_view text, Place place = Place::current());
  void doesNotSee(std::string_view text, Place place = Place::current());
  void waitFor(const std::function<bool()>& condition, std::string_view what = "the condition",
               Place place = Place::current());
  void wait(double seconds);

  // These look once, without waiting.
  bool canSee(std::string_view text) const;
  bool canTap(const Target& target) const;
  std::vector<std::string> visibleTexts() const;

  // Draws the screen to build/screenshots/NAME.png.
  void screenshot(std::string_view name);

 private:
  // Where to touch a target, or why it cannot be touched.
  struct Aim {
    std::optional<Vec2> point;
    std::string obstacle;
  };

  static Aim aimAt(const Target& target);
  [[noreturn]] void giveUp(std::string_view reason, Place place);
  bool stepUntil(const std::function<bool()>& condition);

  std::function<void()> m_stepFrame;
  Vec2 m_finger;
};
