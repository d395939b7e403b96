#pragma once

#include <cstdint>

namespace ui::info {

// The views of a level-maximum button: the thing itself, then the maximum level of each further
// stage from `lowCount` to `limitCount`, and back. The button keeps the counters as its own
// `nowState`, `nowBtnState` (both of a state type that numbers the stages from 0 and ends in
// `Early`), `nowCount`, `lowCount` and `limitCount`; `nowBtnState` is the view that the next press
// shows, for the button's picture.
template <class Counters>
void prepareLvMaxCycle(Counters& counters, int32_t low_count, int32_t limit_count) {
  using State = decltype(counters.nowState);
  counters.nowCount = counters.lowCount = low_count;
  counters.limitCount = limit_count;
  counters.nowState = State::Early;
  counters.nowBtnState = static_cast<State>(counters.lowCount);
}

template <class Counters>
void pressLvMaxCycle(Counters& counters) {
  using State = decltype(counters.nowState);
  if (counters.nowState == State::Early) {
    counters.nowState = static_cast<State>(counters.lowCount);
    counters.nowBtnState = static_cast<State>(counters.lowCount + 1);
    return;
  }
  if (static_cast<int32_t>(counters.nowState) >= static_cast<int32_t>(State::Early)) return;
  if (counters.nowCount + 1 > counters.limitCount) {
    counters.nowState = State::Early;
    counters.nowCount = counters.lowCount;
    counters.nowBtnState = static_cast<State>(counters.lowCount);
  } else {
    counters.nowState = static_cast<State>(static_cast<int32_t>(counters.nowState) + 1);
    ++counters.nowCount;
    counters.nowBtnState = static_cast<State>(static_cast<int32_t>(counters.nowBtnState) + 1);
  }
  if (counters.nowCount == counters.limitCount) counters.nowBtnState = State::Early;
}

// The counters on their own, for a button that keeps them together.
template <class State>
struct LvMaxCycle {
  State nowState = State::Early;
  State nowBtnState = State::Early;
  int32_t nowCount = 0;
  int32_t lowCount = 0;
  int32_t limitCount = 0;

  void prepare(int32_t low_count, int32_t limit_count) {
    prepareLvMaxCycle(*this, low_count, limit_count);
  }
  void press() { pressLvMaxCycle(*this); }
};

}  // namespace ui::info
