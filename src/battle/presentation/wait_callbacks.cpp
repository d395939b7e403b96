#include "battle/presentation/wait_callbacks.h"

namespace battle {

void WaitCallbacks::EndWait() {
  m_is_waiting = false;
  std::ranges::move(m_callbacks, std::back_inserter(m_waiting_callbacks));
  m_callbacks.clear();
}

void WaitCallbacks::Add(Action callback) {
  if (!callback) return;
  (HasWaitingCallbacks() ? m_waiting_callbacks : m_callbacks).push_back(std::move(callback));
}

void WaitCallbacks::ExecuteAll() {
  const std::vector<Action> ready = std::exchange(m_waiting_callbacks, {});
  for (const Action& callback : ready) callback();
}

}  // namespace battle
