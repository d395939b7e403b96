#pragma once

#include "engine/prelude.h"

namespace battle {

// Holds the end of a staged action back while the server computes the battle's next step, so that
// the commands of the reply are staged before the end is reported.
class WaitCallbacksBase {
 public:
  virtual ~WaitCallbacksBase() = default;
  virtual void BeginWait() = 0;
  virtual void EndWait() = 0;
  // Whether a callback offered now must be held.
  virtual bool CanAdd() const = 0;
  virtual void Add(Action callback) = 0;
  virtual bool CanExecuteAll() const = 0;
  virtual void ExecuteAll() = 0;
};

// What is offered during a wait is held until it closes, and runs at the next `ExecuteAll`, in
// the order offered; what is offered while released ones have yet to run goes behind them and
// runs with them. A callback that throws
// leaves those behind it ready for the next `ExecuteAll`, so that no held end is lost.
class WaitCallbacks final : public WaitCallbacksBase {
 public:
  void BeginWait() override { isWaiting = true; }
  void EndWait() override;
  bool CanAdd() const override { return isWaiting || HasWaitingCallbacks(); }
  void Add(Action callback) override;
  bool CanExecuteAll() const override { return HasWaitingCallbacks(); }
  void ExecuteAll() override;
  bool HasWaitingCallbacks() const { return !waitingCallbacks.empty(); }

 private:
  // Held while the wait is open.
  std::vector<Action> callbacks;
  // Released by the wait's end, and run by the next `ExecuteAll`.
  std::vector<Action> waitingCallbacks;
  // A wait is open.
  bool isWaiting = false;
};

// For battles that the server does not compute: nothing is ever held.
class DisableWaitCallbacks final : public WaitCallbacksBase {
 public:
  void BeginWait() override {}
  void EndWait() override {}
  bool CanAdd() const override { return false; }
  void Add(Action) override {}
  bool CanExecuteAll() const override { return true; }
  void ExecuteAll() override {}
};

}  // namespace battle
