#pragma once

#include "engine/prelude.h"

// Moves a number from `s` to `e` in `t` seconds, of which `ct` have passed. A new one has finished
// at 0, and one without a duration stands at its end.
struct Lerp {
  NAMED_ENUM(MODE, int32_t, ONCE, LOOP, PINGPONG);

  double s = 0;
  double e = 0;
  float t = 0;
  float ct = 0;
  MODE mode = MODE::ONCE;

  void init(double s, double e, float t, float ct = 0, MODE mode = MODE::ONCE);
  void reset() { *this = {}; }
  void update(float time);
  void turn() { std::swap(s, e); }

  // A loop that has not been stepped yet may stand past its end; one without a duration stands at
  // its end.
  double getValue() const { return isEnd() || t <= 0 ? e : s + (e - s) * (ct / t); }
  bool isEnd() const { return !isLoop() && ct >= t; }
  bool isLoop() const { return mode == MODE::LOOP || isPingPong(); }
  bool isPingPong() const { return mode == MODE::PINGPONG; }
};
