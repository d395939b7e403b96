#include "battle/presentation/wait_callbacks.h"

namespace battle {

void WaitCallbacks::EndWait() {
  isWaiting = false;
  std::ranges::move(callbacks, std::back_inserter(waitingCallbacks));
  callbacks.clear();
}

void WaitCallbacks::Add(Action callback) {
  if (!callback) return;
  // One offered while released ends have yet to run goes behind them, whether or not a new wait
  // is open, so that it never overtakes them. Otherwise one offered during a wait waits for its
  // end, and one offered with no wait open is ready at once rather than held for a wait that may
  // never come.
  (HasWaitingCallbacks() || !isWaiting ? waitingCallbacks : callbacks)
      .push_back(std::move(callback));
}

void WaitCallbacks::ExecuteAll() {
  std::vector<Action> ready = std::exchange(waitingCallbacks, {});
  for (size_t i = 0; i < ready.size(); ++i) {
    try {
      ready[i]();
    } catch (...) {
      // The rest run next time, before anything that was released meanwhile.
      const auto rest = ready.begin() + static_cast<std::ptrdiff_t>(i) + 1;
      waitingCallbacks.insert(waitingCallbacks.begin(), std::make_move_iterator(rest),
                              std::make_move_iterator(ready.end()));
      throw;
    }
  }
}

}  // namespace battle
