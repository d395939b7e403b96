#pragma once

#include "engine/prelude.h"

// A sine offset whose amplitude falls to nothing over one run.
struct Shake {
  NAMED_ENUM(MODE, int32_t, ONCE, LOOP);

  void init(float amplitude, float frequency, float duration, float elapsed, MODE new_mode) {
    *this = {amplitude, frequency, std::max(duration, 0.0f), std::max(elapsed, 0.0f), new_mode};
  }
  void reset() { *this = {}; }
  bool isValid() const { return t > 0; }
  bool isLoop() const { return mode == MODE::LOOP; }
  bool isEnd() const { return !isLoop() && ct >= t; }

  void update(float time) {
    if (isValid()) ct = isLoop() ? std::fmod(ct + time, t) : clampTo(ct + time, 0, t);
  }
  float getValue() const {
    constexpr float kFullTurn = 6.2831855f;
    return isValid() ? v * (1 - ct / t) * std::sin(kFullTurn * f * ct) : 0;
  }

  // Amplitude, cycles a second, and the duration and elapsed time of a run.
  float v = 0;
  float f = 0;
  float t = 0;
  float ct = 0;
  MODE mode = MODE::ONCE;
};
