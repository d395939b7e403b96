#include "ui/tween/lerp.h"

void Lerp::init(double start, double end, float duration, float elapsed, MODE how) {
  *this = {start, end, std::max(duration, 0.0f), std::max(elapsed, 0.0f), how};
}

void Lerp::update(float time) {
  if (!isLoop()) {
    if (ct < t) ct = clampTo(ct + time, 0, t);
    return;
  }
  if (t <= 0) return;
  for (ct += time; ct >= t; ct -= t) {
    if (isPingPong()) turn();
  }
}
