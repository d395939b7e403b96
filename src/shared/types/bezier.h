#pragma once

#include "engine/prelude.h"
#include "shared/types/utility.h"

// A value that follows a cubic curve from `s` to `e` over the time `t`.
struct Bezier {
  NAMED_ENUM(MODE, int32_t, ONCE, LOOP, PINGPONG);

  double s = 0;
  float p1 = 0;
  float p2 = 0;
  double e = 0;
  float t = 0;
  float ct = 0;
  MODE mode = MODE::ONCE;

  void init(double start, float control1, float control2, double end, float duration, float time,
            MODE new_mode) {
    *this = {start,   control1, control2, end, std::max(duration, 0.f), std::max(time, 0.f),
             new_mode};
  }
  void reset() { *this = {}; }

  void update(float time) {
    if (!isLoop()) {
      if (!isEnd()) ct = clampTo(ct + time, 0, t);
      return;
    }
    ct += time;
    if (t <= 0 || ct < t) return;
    if (isPingPong() && std::fmod(ct, 2 * t) >= t) turn();
    ct = std::fmod(ct, t);
  }

  double getValue() const {
    if (isEnd() || t <= 0) return e;
    // The share of the time is taken in single precision, the curve itself in double.
    const float u_share = ct / t;
    const double u = u_share;
    const double w = 1.0f - u_share;
    return w * w * w * s + 3 * u * w * w * p1 + 3 * u * u * w * p2 + u * u * u * e;
  }

  void turn() {
    CoreExtension::Utility::Swap(s, e);
    CoreExtension::Utility::Swap(p1, p2);
  }

  bool isEnd() const { return !isLoop() && ct >= t; }
  bool isLoop() const { return mode == MODE::LOOP || isPingPong(); }
  bool isPingPong() const { return mode == MODE::PINGPONG; }
};
