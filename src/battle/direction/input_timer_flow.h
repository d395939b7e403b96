#pragma once

#include "engine/core/callback.h"
#include "engine/core/ref.h"

class ScriptorBase;
namespace ui::battle {
class InputTimeCounter;
}
namespace ui::common {
class Timer;
}

namespace battle {

// The input countdown of a battle whose players choose against a clock. Taken from the battle
// screen at battle start and hidden until the screen shows its parts; full again at each user
// phase; it runs from input start to the user attack. When it runs out, `time_up` runs once no
// presentation script plays any more, and only while the input is still open.
class InputTimerFlow : public engine::Object {
 public:
  explicit InputTimerFlow(Action time_up) : m_time_up(std::move(time_up)) {}

  // Takes the battle screen's timer as `attach` does.
  void battleStart();
  // Takes this timer, full and stopped, and hides it.
  void attach(Ref<ui::battle::InputTimeCounter> timer);
  // Takes the battle screen's timer stopped and hidden, and leaves it to `initializeOnce`.
  void take();
  void take(Ref<ui::battle::InputTimeCounter> timer);
  // Sets the timer up, stopped, unless it already is; the screen's timer is taken if none is.
  void initializeOnce();
  void showUI(bool is_show);
  // The user-phase and user-attack scripts get the timer's object as their "timer".
  void notifyUserPhase(const Ptr<ScriptorBase>& scriptor);
  void notifyUserAttack(const Ptr<ScriptorBase>& scriptor);
  void inputStart();
  void inputEnd();
  // A comeback's result: the time-up of the turn that is caught up with is dropped.
  void dropTimeUp();
  void stop();
  // Runs a deferred time-up.
  void update();

  const Ref<ui::battle::InputTimeCounter>& timer() const { return m_input_timer; }
  bool isTimeUpPending() const { return m_is_time_up_pending; }

  static constexpr std::string_view DIRECT_TIMER_VALUE_NAME = "timer";
  static constexpr std::string_view TIMER_OBJECT_NAME = "TeamBt_Time";

 private:
  void notifyTimerEndFunc(Ref<ui::common::Timer> timer);
  Ref<ui::battle::InputTimeCounter> screenTimer() const;
  void setTimerValue(const Ptr<ScriptorBase>& scriptor) const;

  Ref<ui::battle::InputTimeCounter> m_input_timer;
  Action m_time_up;
  bool m_is_time_up_pending = false;
};

}  // namespace battle
