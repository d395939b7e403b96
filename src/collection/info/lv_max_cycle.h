#pragma once

#include <cstdint>

namespace ui::info {

// The views of a level-maximum button: the thing itself, then the maximum level of each further
// stage from `lowCount` to `limitCount`, and back. `State` numbers the stages from 0 and ends in
// `Early`; `nowBtnState` is the view that the next press shows, for the button's picture.
template <class State>
struct LvMaxCycle {
  State nowState = State::Early;
  State nowBtnState = State::Early;
  int32_t nowCount = 0;
  int32_t lowCount = 0;
  int32_t limitCount = 0;

  void prepare(int32_t low_count, int32_t limit_count) {
    nowCount = lowCount = low_count;
    limitCount = limit_count;
    nowState = State::Early;
    nowBtnState = static_cast<State>(lowCount);
  }

  void press() {
    if (nowState == State::Early) {
      nowState = static_cast<State>(lowCount);
      nowBtnState = static_cast<State>(lowCount + 1);
      return;
    }
    if (static_cast<int32_t>(nowState) >= static_cast<int32_t>(State::Early)) return;
    if (nowCount + 1 > limitCount) {
      nowState = State::Early;
      nowCount = lowCount;
      nowBtnState = static_cast<State>(lowCount);
    } else {
      nowState = static_cast<State>(static_cast<int32_t>(nowState) + 1);
      ++nowCount;
      nowBtnState = static_cast<State>(static_cast<int32_t>(nowBtnState) + 1);
    }
    if (nowCount == limitCount) nowBtnState = State::Early;
  }
};

}  // namespace ui::info
