/*
 * Moves a value from a start to an end, frame by frame, and shows its whole seconds as a number.
 * Every new value is clamped to the range and then handed to `updateTime`; a set also goes through
 * `DoSetTime` first, a running step does not. Reaching the end stops the timer and calls the
 * listener.
 */
#include "ui/gauges/timer.h"

#include "shared/sound/sound.h"

namespace ui::common {

REGISTER_COMPONENT(Timer);
REGISTER_COMPONENT(TimeCounter);

bool Timer::initialize(float s, float e, bool is_real) {
  setRange(s, e);
  setTime(s);
  m_last_time = is_real ? std::optional(Time::realNow()) : std::nullopt;
  m_run = false;
  return true;
}

void Timer::setRange(float s, float e) {
  m_s = s;
  m_e = e;
  setTime(m_val);
}

float Timer::clamped(float time) const {
  return clampTo(time, std::min(m_s, m_e), std::max(m_s, m_e));
}

void Timer::setTime(float time) {
  m_val = clamped(time);
  DoSetTime(m_val);
  updateTime(true);
}

// Time spent stopped does not count.
void Timer::setRun(bool run) {
  if (std::exchange(m_run, run) == run) return;
  if (run && isRealTime()) m_last_time = Time::realNow();
}

void Timer::onFrame() {
  if (!m_run) {
    if (isRealTime()) m_last_time = Time::realNow();
    return;
  }
  const float passed =
      isRealTime() ? Time::realNow() - std::exchange(*m_last_time, Time::realNow()) : Time::delta();
  m_val = clamped(m_val + (isCountDown() ? -passed : passed));
  updateTime(false);
  if (!isEnd()) return;
  // The exact comparison in `isEnd` holds because the clamp lands on the end itself. The flag
  // falls before the call, so the listener can start the timer again.
  m_run = false;
  m_end_func(this);
}

bool TimeCounter::initialize(float s, float e, bool is_real) {
  Timer::initialize(s, e, is_real);
  m_time_num->Setup();
  m_time_num->updateNumber(truncateToInt(s));
  m_last_count = m_time_num->paramNum();
  // This clears the border, so the overload that takes one must set it afterwards.
  m_boader = kNoBorder;
  isInit = true;
  return true;
}

bool TimeCounter::initialize(float s, float e, float boader, bool is_real) {
  if (!initialize(s, e, is_real)) return false;
  m_boader = truncateToInt(boader);
  return true;
}

void TimeCounter::updateTime(bool is_set) {
  const int32_t count = truncateToInt(val());
  if (std::exchange(m_last_count, count) == count && !is_set) return;
  // A countdown with border 3 ticks when the count changes to 3, 2, 1 and 0.
  const bool is_past_border = isCountDown() ? count <= m_boader : count >= m_boader;
  if (!is_set && (m_boader == kNoBorder || is_past_border)) {
    Sound::onShotSE(Sound::SE_ID::BATTLE_TIME_COUNT);
  }
  m_time_num->updateNumber(count);
}

void TimeCounter::DoSetTime(float time) {
  if (!isCountDown()) return;
  if (m_penalty_obj) m_penalty_obj->setActive(time < s());
  if (m_time_obj) m_time_obj->setActive(time >= s());
}

}  // namespace ui::common
