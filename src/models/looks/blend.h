#pragma once

#include "engine/prelude.h"

// A value's straight way to a target, in game time. A new one has ended.
template <class T>
class Blend {
 public:
  // Without time for it, `value` is there at once.
  void start(T& value, T target, float seconds) {
    m_from = value;
    m_to = target;
    m_left = m_duration = seconds;
    if (!isRunning()) value = target;
  }

  // Moves `value` on by this frame's time. True in the frame in which it arrives.
  bool step(T& value) {
    if (!isRunning()) return false;
    m_left = std::max(m_left - Time::delta(), 0.0f);
    value = m_to + (m_from - m_to) * (m_left / m_duration);
    return !isRunning();
  }

  bool isRunning() const { return m_left > 0; }

 private:
  T m_from{};
  T m_to{};
  float m_duration = 0;
  float m_left = 0;
};
