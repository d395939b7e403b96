/*
 * Passes a component's routines and timed calls on to `RoutineScheduler`, with the component as
 * their owner, and changes of its enabled state to `Lifecycle`.
 */
#include "engine/core/component.h"

#include "engine/core/lifecycle.h"
#include "engine/core/routine_scheduler.h"

namespace engine {

void Component::set_enabled(bool enabled) {
  m_isEnabled = enabled;
  // Before creation only the flag is kept, so no liveness is refreshed for a component whose
  // `onCreate` is still to come.
  if (m_wasCreated) Lifecycle::refreshLiveness(*this);
}

RoutineHandle Component::startRoutine(Routine routine, std::string_view name) {
  return RoutineScheduler::start(*this, std::move(routine), name);
}

void Component::stopRoutine(std::string_view name) { RoutineScheduler::stop(*this, name); }

void Component::stopAllRoutines() { RoutineScheduler::stop(*this); }

void Component::callAfter(float delay, Action call, std::string_view name) {
  // The interval of 0 is what sets a single call apart from `callRepeating`.
  RoutineScheduler::schedule(*this, delay, 0, std::move(call), name);
}

void Component::callRepeating(float delay, float interval, Action call, std::string_view name) {
  RoutineScheduler::schedule(*this, delay, interval, std::move(call), name);
}

bool Component::isCallPending(std::string_view name) const {
  return RoutineScheduler::isScheduled(*this, name);
}

void Component::cancelCall(std::string_view name) { RoutineScheduler::cancel(*this, name); }

void Component::cancelAllCalls() { RoutineScheduler::cancel(*this); }

bool Component::receive(std::string_view handler, const Message& message) {
  // Handlers are looked up in the component's type, so an unknown name calls nothing and gives
  // false.
  const ComponentType::Handler* found = m_componentType->findHandler(handler);
  if (found) found->call(*this, found->method, message);
  return found != nullptr;
}

}  // namespace engine
