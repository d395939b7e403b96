#include "ui/tween/tween_base.h"

namespace {

// Wraps beyond these are taken at once, an even number of them, so that two turns of a ping-pong
// cancel out.
constexpr double kWrapsOneByOne = 16;

}  // namespace

// One period taken away at a time never gets below a time many periods long, where it is lost in
// the float's precision: the periods but the last few go at once.
void TweenBase::skipWholePeriods() {
  const double periods = std::ceil(static_cast<double>(m_current_time) / tween_time) - 1;
  if (!std::isfinite(periods)) {
    m_current_time = tween_time;
    return;
  }
  if (periods <= kWrapsOneByOne) return;
  const double extra = periods - kWrapsOneByOne;
  const double skipped = extra - std::fmod(extra, 2.0);
  m_current_time = static_cast<float>(static_cast<double>(m_current_time) - skipped * tween_time);
}

void TweenBase::set_current_time(float value) {
  m_current_time = isValid() ? value : tween_time;
  while (isValid() && isLoop() && m_current_time > tween_time) {
    skipWholePeriods();
    if (m_current_time <= tween_time) break;
    m_current_time -= tween_time;
    if (isPingPong()) m_swapfromto_func();
  }
  m_current_time = std::min(m_current_time, tween_time);
}

void TweenBase::update(float t) {
  if (isValid() && !is_pause) set_current_time(m_current_time + t);
}

float EasingCurve::apply(float progress) const {
  if (keys.size() < 2) return progress;
  const auto next = std::ranges::upper_bound(keys, progress, {}, &Key::time);
  if (next == keys.begin()) return next->value;
  const Key& last = *std::prev(next);
  if (next == keys.end()) return last.value;
  const float fraction = (progress - last.time) / (next->time - last.time);
  return std::lerp(last.value, next->value, eased(next->ease, fraction));
}

void FieldCodec<EasingCurve>::read(EasingCurve& field, const FieldValue& value, FieldScope& scope) {
  if (value.text.empty()) return FieldCodec<decltype(field.keys)>::read(field.keys, value, scope);
  field.keys = {{0, 0}, {1, 1}};
  FieldCodec<Ease>::read(field.keys.back().ease, value, scope);
}
