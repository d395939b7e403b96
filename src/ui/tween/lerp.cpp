/*
 * Steps the time of a `Lerp`: a one-shot stops at its duration, a loop wraps.
 */
#include "ui/tween/lerp.h"

void Lerp::init(double s, double e, float t, float ct, MODE mode) {
  *this = {s, e, std::max(t, 0.0f), std::max(ct, 0.0f), mode};
}

void Lerp::update(float time) {
  if (!isLoop()) {
    if (ct < t) ct = clampTo(ct + time, 0, t);
    return;
  }
  // Without a duration the loop below would never end.
  if (t <= 0) return;
  for (ct += time; ct >= t; ct -= t) {
    if (isPingPong()) turn();
  }
}
