#pragma once

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger in one frame. Positions are screen pixels, from the bottom left.
struct Touch {
  int32_t fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  // Since the previous frame.
  Vec2 delta;
  // This frame's movement, or else the previous frame's. So a lift ends with the movement that led
  // to it, as a finger that leaves a touch screen in mid-movement does, also when the window tells
  // the release a frame after the motion; one that came to rest first ends with none.
  Vec2 lastMove;

  // One of the two that stand in for the mouse wheel. Widgets ignore those.
  bool isWheel() const;
  bool isLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

// One step of typing.
struct TextEdit {
  enum class Kind {
    Insert,
    // What the input method is still working on; replaces the previous such text.
    Compose,
    Backspace,
    Submit
  };
  Kind kind = Kind::Insert;
  std::string text;
};

enum class DeviceOrientation { Unknown, LandscapeLeft, Portrait };

// What the player does in the current frame. It changes only at the start of a frame.
class Input {
 public:
  // In the order they landed. A touch begins and ends in different frames, however short it was.
  static std::span<const Touch> touches();
  static bool backPressed();
  static std::span<const TextEdit> textEdits();

  static DeviceOrientation orientation();
  // In units of gravity. A desktop stands upright and still.
  static Vec3 acceleration() { return {0, -1, 0}; }

  // While there is one, the window takes typing and shows the input method beside this screen area.
  static std::optional<Rect> textArea();
  static void set_textArea(std::optional<Rect> area);
};

// Where the window, or a test, reports what happens. `Input` shows it from the next frame on.
class InputFeed {
 public:
  static void press(int32_t fingerId, Vec2 position);
  static void move(int32_t fingerId, Vec2 position);
  static void lift(int32_t fingerId);
  static void cancelTouches();
  // Two fingers land about `center` and spread, or close in for negative `steps`. They lift when no
  // further step follows.
  static void pinch(Vec2 center, float steps);
  static void back();
  static void edit(TextEdit edit);
};

}  // namespace engine
