/*
 * Turns reports that arrive at any moment into a picture of the input that stays the same for a
 * whole frame. `InputFeed` only queues touches, edits and back presses; `beginFrame`, run in the
 * Poll phase, applies them to the state that `Input` shows. Touch reports are applied strictly in
 * order, and one that would hide a landing or a lift holds up the queue until the next frame. The
 * mouse wheel goes the same way, as two made-up fingers that `pinch` moves apart or together.
 */
#include "engine/input/input.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

// The wheel's two fingers, with ids that no real one has.
constexpr std::array<int32_t, 2> kPinchFingers{100, 101};
// Half the distance between them as they land, as a share of the screen's height.
constexpr float kPinchReach = 0.15f;
constexpr float kPinchGrowthPerStep = 1.12f;
constexpr double kPinchLingerSeconds = 0.25;

struct Report {
  int32_t fingerId;
  TouchPhase phase;
  Vec2 position;
};

// `reach` is half the distance between the fingers, in pixels. The center is that of the first
// step; later steps change only the reach and the end time.
struct Pinch {
  Vec2 center;
  float reach;
  double endTime = 0;
};

struct State {
  std::deque<Report> reports;
  std::vector<Touch> touches;
  std::optional<Pinch> pinch;
  int32_t backPresses = 0;
  bool backPressed = false;
  std::vector<TextEdit> comingEdits;
  std::vector<TextEdit> edits;
  std::optional<Rect> textArea;
} state;

// False when the report has to wait for the next frame, so that no landing or lifting is missed.
bool apply(const Report& report) {
  const auto touch = std::ranges::find(state.touches, report.fingerId, &Touch::fingerId);
  if (touch == state.touches.end()) {
    if (report.phase == TouchPhase::Began) {
      state.touches.push_back({.fingerId = report.fingerId, .position = report.position});
    }
    // A move or lift of a finger that is not down is dropped. Returning true takes it off the
    // queue, where it would otherwise block all later reports.
    return true;
  }
  // A move told with the landing, as a mouse may tell the motion that led to its press after the
  // press, moves where the finger lands.
  if (touch->phase == TouchPhase::Began && report.phase == TouchPhase::Moved && !touch->isWheel()) {
    touch->position = report.position;
    return true;
  }
  // A press and lift reported together show as Began in one frame and Ended in the next. A new
  // press by a lifted finger likewise waits until `beginFrame` has removed the old touch.
  if (touch->phase == TouchPhase::Began || touch->isLifted()) return false;

  if (report.phase == TouchPhase::Ended || report.phase == TouchPhase::Cancelled) {
    touch->phase = report.phase;
  } else if (report.position != touch->position) {
    touch->phase = TouchPhase::Moved;
    // Several moves in one frame add up: (2, 0) and then (3, 1) make a delta of (5, 1).
    touch->delta += report.position - touch->position;
    touch->lastMove = touch->delta;
    touch->position = report.position;
  }
  return true;
}

void reportPinch(TouchPhase phase) {
  const Vec2 reach(state.pinch->reach, 0);
  state.reports.push_back({kPinchFingers[0], phase, state.pinch->center - reach});
  state.reports.push_back({kPinchFingers[1], phase, state.pinch->center + reach});
}

void beginFrame() {
  // Lifted touches were shown for one frame and go now, before new reports are applied, so that
  // their finger ids are free again.
  std::erase_if(state.touches, std::mem_fn(&Touch::isLifted));
  for (Touch& touch : state.touches) {
    touch.phase = TouchPhase::Stationary;
    touch.lastMove = std::exchange(touch.delta, {});
  }
  // The fingers are cancelled, not ended. Their reports join the back of the queue, behind any
  // moves still waiting.
  if (state.pinch && Time::realNow() >= state.pinch->endTime) {
    reportPinch(TouchPhase::Cancelled);
    state.pinch.reset();
  }
  while (!state.reports.empty() && apply(state.reports.front())) state.reports.pop_front();

  // Several back presses between two frames count as one.
  state.backPressed = std::exchange(state.backPresses, 0) > 0;
  state.edits.clear();
  state.edits.swap(state.comingEdits);
}

const FrameSystem kPoll(Phase::Poll, beginFrame);
// Also drops reports and edits that no frame has shown yet.
const FrameSystem kReset(Phase::Reset, [] { state = {}; });

}  // namespace

bool Touch::isWheel() const { return std::ranges::count(kPinchFingers, fingerId) != 0; }

std::span<const Touch> Input::touches() { return state.touches; }

bool Input::backPressed() { return state.backPressed; }

std::span<const TextEdit> Input::textEdits() { return state.edits; }

DeviceOrientation Input::orientation() {
  // A square screen counts as landscape.
  return Screen::width() >= Screen::height() ? DeviceOrientation::LandscapeLeft
                                             : DeviceOrientation::Portrait;
}

std::optional<Rect> Input::textArea() { return state.textArea; }

void Input::set_textArea(std::optional<Rect> area) { state.textArea = area; }

void InputFeed::press(int32_t fingerId, Vec2 position) {
  state.reports.push_back({fingerId, TouchPhase::Began, position});
}

void InputFeed::move(int32_t fingerId, Vec2 position) {
  state.reports.push_back({fingerId, TouchPhase::Moved, position});
}

void InputFeed::lift(int32_t fingerId) {
  // The position is left empty because `apply` does not read it for a lift: the touch stays where
  // it last was.
  state.reports.push_back({fingerId, TouchPhase::Ended, {}});
}

void InputFeed::cancelTouches() {
  // A landing still in the queue is dropped with the rest and never shows. Only touches already
  // shown need a cancellation.
  state.reports.clear();
  state.pinch.reset();
  for (const Touch& touch : state.touches) {
    state.reports.push_back({touch.fingerId, TouchPhase::Cancelled, {}});
  }
}

void InputFeed::pinch(Vec2 center, float steps) {
  if (!state.pinch) {
    state.pinch = Pinch{center, Screen::height() * kPinchReach};
    reportPinch(TouchPhase::Began);
  }
  // Growth is by a factor, so steps in and out undo each other. On a screen 1000 pixels high the
  // reach starts at 150; one step makes it 168, and one step back returns it to 150.
  state.pinch->reach *= std::pow(kPinchGrowthPerStep, steps);
  state.pinch->endTime = Time::realNow() + kPinchLingerSeconds;
  reportPinch(TouchPhase::Moved);
}

void InputFeed::back() { ++state.backPresses; }

void InputFeed::edit(TextEdit edit) { state.comingEdits.push_back(std::move(edit)); }

}  // namespace engine
