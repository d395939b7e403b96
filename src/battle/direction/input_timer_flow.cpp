/*
 * Runs a turn's input countdown from notices: the user phase refills it and arms its end callback,
 * input start sets it running, the user attack stops it. Running out leads to `m_time_up` at once
 * or, while a presentation plays, through a pending flag that `update` polls. The methods that
 * touch the timer do nothing to it while none is held.
 */
#include "battle/direction/input_timer_flow.h"

#include "battle/hud/clocks/input_time_counter.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_mgr.h"
#include "script/display/scene_object_variable.h"
#include "script/scriptor_base.h"

namespace battle {

// A timer already held wins. Otherwise the current instance counts only if its object bears the
// expected name, so another countdown on screen is not picked up.
Ref<ui::battle::InputTimeCounter> InputTimerFlow::screenTimer() const {
  if (m_input_timer) return m_input_timer;
  const auto made = ui::battle::InputTimeCounter::instance();
  return made && made->object()->name() == TIMER_OBJECT_NAME ? made : nullptr;
}

void InputTimerFlow::battleStart() { attach(screenTimer()); }

void InputTimerFlow::take() { take(screenTimer()); }

void InputTimerFlow::take(Ref<ui::battle::InputTimeCounter> timer) {
  m_input_timer = std::move(timer);
  if (!m_input_timer) return;
  m_input_timer->setRun(false);
  m_input_timer->object()->setActive(false);
}

// Completes what `take` left undone; the `isInit` test keeps a repeated call from setting up a
// timer that is already in use.
void InputTimerFlow::initializeOnce() {
  if (!m_input_timer) m_input_timer = screenTimer();
  if (!m_input_timer || m_input_timer->isInit) return;
  m_input_timer->initialize();
  m_input_timer->setRun(false);
}

void InputTimerFlow::attach(Ref<ui::battle::InputTimeCounter> timer) {
  m_input_timer = std::move(timer);
  if (!m_input_timer) return;
  m_input_timer->initialize();
  m_input_timer->setRun(false);
  m_input_timer->object()->setActive(false);
}

void InputTimerFlow::showUI(bool is_show) {
  if (m_input_timer) m_input_timer->object()->setActive(is_show);
}

void InputTimerFlow::notifyUserPhase(const Ptr<ScriptorBase>& scriptor) {
  if (m_input_timer) {
    // A limit that never came would leave the count in game time, without its warning border.
    if (!m_input_timer->isInit) initializeOnce();
    m_input_timer->resetTime();
    // Armed anew for each turn, since `inputEnd` puts an empty callback in its place.
    m_input_timer->setNotifyEndFunc(bind(this, &InputTimerFlow::notifyTimerEndFunc));
  }
  setTimerValue(scriptor);
}

// Stopping leaves the end callback and a pending time-up as they are; `inputEnd` is what drops
// both.
void InputTimerFlow::notifyUserAttack(const Ptr<ScriptorBase>& scriptor) {
  stop();
  setTimerValue(scriptor);
}

void InputTimerFlow::inputStart() {
  if (m_input_timer) m_input_timer->setRun(true);
}

// The count may go on showing; only its end no longer acts.
void InputTimerFlow::inputEnd() {
  if (m_input_timer) m_input_timer->setNotifyEndFunc({});
  m_is_time_up_pending = false;
}

void InputTimerFlow::dropTimeUp() { inputEnd(); }

void InputTimerFlow::stop() {
  if (m_input_timer) m_input_timer->setRun(false);
}

void InputTimerFlow::notifyTimerEndFunc(Ref<ui::common::Timer>) {
  const auto directions = BattleDirectionMgr::getInstance();
  if (directions && directions->isDirect()) {
    m_is_time_up_pending = true;
    return;
  }
  // Cleared before the game-end test, so a time-up that falls after the game's end is dropped, not
  // tried again.
  m_is_time_up_pending = false;
  const auto battles = BattleMgr::getInstance();
  if (battles && !battles->isGameEnd()) m_time_up();
}

void InputTimerFlow::update() {
  if (!m_is_time_up_pending) return;
  const auto directions = BattleDirectionMgr::getInstance();
  if (directions && directions->isDirect()) return;
  // The empty reference is enough, as the handler ignores its argument.
  notifyTimerEndFunc({});
}

void InputTimerFlow::setTimerValue(const Ptr<ScriptorBase>& scriptor) const {
  if (!scriptor || !m_input_timer) return;
  scriptor->setValue(DIRECT_TIMER_VALUE_NAME,
                     makePtr<ScriptorVariableSceneObject>(m_input_timer->object()));
}

}  // namespace battle
