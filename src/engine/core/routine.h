#pragma once

#include "engine/core/ptr.h"
#include "engine/core/ref.h"

namespace engine {

class Component;
struct RoutineRun;

// Work that ends on a later frame. `co_await` a `Ptr` to one to wait for it.
class Operation {
 public:
  virtual ~Operation() = default;
  virtual bool isDone() const = 0;
};

// A routine that has been started. Awaiting it waits for its end; for ever, when it is stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineRun> run) : m_run(std::move(run)) {}

  bool isRunning() const;
  // True once it has run to its end, which a stopped routine never does.
  bool isFinished() const;
  // From inside the routine itself, takes effect at its next wait.
  void stop() const;

 private:
  std::shared_ptr<RoutineRun> m_run;
};

// What a suspended routine waits for. Made by the functions below.
struct Wait {
  enum class Kind { Frame, EndOfFrame, GameTime, RealTime, Condition };
  Kind kind = Kind::Frame;
  double amount = 0;
};

inline Wait nextFrame() { return {}; }
// Later in this frame, after drawing.
inline Wait endOfFrame() { return {Wait::Kind::EndOfFrame}; }
// At least one frame.
inline Wait waitSeconds(double duration) { return {Wait::Kind::GameTime, duration}; }
inline Wait waitRealSeconds(double duration) { return {Wait::Kind::RealTime, duration}; }

template <class Condition>
struct Until {
  Condition condition;
};

// Tests the condition now, and then once a frame until it holds.
template <class Condition>
Until<Condition> until(Condition condition) {
  // g++ 12 destroys the captures of a lambda in a `co_await` operand twice.
  static_assert(std::is_trivially_destructible_v<Condition>, "capture by reference: [&]");
  return {condition};
}

// Anything that a routine can wait on and get a value from: `isDone` is asked now and then once a
// frame, and `result` gives what `co_await` returns. Copies share what they wait for.
template <class T>
concept Awaitable = requires(T& awaited) {
  { std::as_const(awaited).isDone() } -> std::convertible_to<bool>;
  awaited.result();
};

// A coroutine owned by a component: a member function that takes its arguments by value. It does
// nothing until it is given to `Component::startRoutine`, or awaited by another routine, which
// then runs it as a part of itself.
class [[nodiscard]] Routine {
 public:
  class promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine();

 private:
  friend struct RoutineRun;
  explicit Routine(Handle handle) : m_handle(handle) {}

  Handle m_handle;
};

class Routine::promise_type {
  struct Pause {
    bool ready;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(Handle) const noexcept {}
    void await_resume() const noexcept {}
  };
  struct Call {
    RoutineRun* run;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle) const noexcept {}
    void await_resume() const;
  };

 public:
  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  Pause await_transform(Wait wait);
  Pause await_transform(const RoutineHandle& other);
  Call await_transform(Routine&& part);
  template <class Condition>
  Pause await_transform(Until<Condition> wait) {
    return pauseUntil(wait.condition);
  }
  template <std::derived_from<Operation> T>
  Pause await_transform(const Ptr<T>& operation) {
    return pauseUntil([operation] { return operation->isDone(); });
  }
  template <class T>
  requires Awaitable<std::remove_cvref_t<T>>
  auto await_transform(T&& awaited) {
    return Await<std::remove_cvref_t<T>>{std::forward<T>(awaited), this};
  }

 private:
  friend struct RoutineRun;
  template <class T>
  struct Await {
    T awaited;
    promise_type* promise;
    bool await_ready() { return promise->isRunning() && awaited.isDone(); }
    // Here, where the awaiter has its place in the routine's frame.
    void await_suspend(Handle) {
      promise->waitUntil([this] { return std::as_const(awaited).isDone(); });
    }
    decltype(auto) await_resume() { return awaited.result(); }
  };

  Pause pauseUntil(std::function<bool()> condition);
  bool isRunning() const;
  void waitUntil(std::function<bool()> condition);

  RoutineRun* m_run = nullptr;
};

}  // namespace engine
