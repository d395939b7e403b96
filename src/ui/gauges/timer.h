#pragma once

#include "ui/gauges/number_tip_sprite.h"

namespace ui::common {

// Runs a value from a start to an end, in game time or in real time, and tells when it is there.
class Timer : public OZMComponent {
 public:
  // The one listener of the end.
  using notifyTimerEventFunc = Callback<void(Ref<Timer>)>;

  // Leaves it stopped, at its start.
  virtual bool initialize(float s, float e, bool is_real);
  void setRange(float s, float e);
  void setTime(float time);
  void setRun(bool run);
  void setNotifyEndFunc(notifyTimerEventFunc func) { m_end_func = std::move(func); }

  float val() const { return m_val; }
  float s() const { return m_s; }
  float e() const { return m_e; }
  bool isCountDown() const { return m_s >= m_e; }
  bool isRun() const { return m_run; }
  bool isRealTime() const { return m_last_time.has_value(); }
  bool isEnd() const { return m_val == m_e; }

  void onFrame() override;

  // After every change of the value; `is_set` when it was set and did not run there.
  virtual void updateTime(bool /*is_set*/) {}
  virtual void DoSetTime(float /*time*/) {}

 private:
  float clamped(float time) const;

  float m_s = 0;
  float m_e = 0;
  float m_val = 0;
  // The real time of the last step; nothing in game time.
  std::optional<double> m_last_time;
  bool m_run = false;
  notifyTimerEventFunc m_end_func;
  COMPONENT(Timer, OZMComponent);
};

// A timer that shows its whole seconds, and ticks as they change.
class TimeCounter : public Timer {
 public:
  bool initialize(float s, float e, bool is_real) override;
  // Ticks only from the second `boader` on.
  bool initialize(float s, float e, float boader, bool is_real);

  void updateTime(bool is_set) override;
  void DoSetTime(float time) override;

  void onCreate() override { isInit = false; }

 protected:
  Ref<NumberTipSpriteLong> m_time_num;
  // The usual look, and that of a countdown that was set below its start.
  Ref<SceneObject> m_time_obj;
  Ref<SceneObject> m_penalty_obj;

 private:
  static constexpr int32_t kNoBorder = -1;

  int32_t m_last_count = 0;
  int32_t m_boader = kNoBorder;

 public:
  // Set by `initialize`, cleared at creation.
  bool isInit = false;
  COMPONENT(TimeCounter, Timer, BIND(m_time_num), BIND_OPTIONAL(m_time_obj, m_penalty_obj));
};

}  // namespace ui::common
