/*
 * Drives coroutines and timed calls from two lists that all components share. A started routine
 * becomes a `RoutineRun`, whose stack holds it and the routines it is awaiting, innermost last.
 * Each `co_await` passes through the promise, which notes in the run what to wait for; `resumeDue`
 * and `resumeEndOfFrame` later resume the runs whose wait is over. What is stopped or cancelled
 * stays in its list until `sweep`, so that indexes hold while routines and calls run.
 */
#include "engine/core/routine_scheduler.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {

// One started routine, with the routines that it is in the middle of awaiting.
struct RoutineRun {
  // `Finished` is reached only by running to the end; an exception that leaves the outermost
  // routine gives `Stopped`.
  enum class State { Running, Finished, Stopped };

  // Makes the awaited routine the innermost one. `hasCalled` tells `advance` that this suspension
  // is a call and not a wait, so it goes on at once.
  void push(Routine routine) {
    routine.m_handle.promise().m_run = this;
    stack.push_back(std::move(routine));
    hasCalled = true;
  }

  void waitFor(Wait::Kind kind, double time = 0) {
    waitKind = kind;
    wakeTime = time;
    waitFrame = Time::frameCount();
  }

  bool isDue() const {
    // Sums of frame times fall a hair short of the round figures that routines wait for.
    constexpr double kTolerance = 1e-6;
    // A wait begun in this frame is not over in it, so even `waitSeconds(0)` lasts until a later
    // frame.
    if (waitFrame == Time::frameCount()) return false;
    switch (waitKind) {
      case Wait::Kind::Frame: return true;
      // With a wake time of 2, a clock at 1.9999995 counts as there.
      case Wait::Kind::GameTime: return Time::now() + kTolerance >= wakeTime;
      case Wait::Kind::RealTime: return Time::realNow() + kTolerance >= wakeTime;
      case Wait::Kind::Condition: return condition();
      // `EndOfFrame` is left to `resumeEndOfFrame`.
      default: return false;
    }
  }

  // Runs up to the next real wait. A loop, so that calls and returns do not deepen the stack.
  void advance() {
    // A routine that stops itself runs on to its next suspension; the loop then ends, even if it
    // was just calling another.
    while (state == State::Running) {
      hasCalled = false;
      const Routine::Handle innermost = stack.back().m_handle;
      innermost.resume();
      // `final_suspend` keeps a finished coroutine's frame, so taking it off the stack is what
      // destroys it. The next turn of the loop resumes the routine that awaited it.
      if (innermost.done()) {
        stack.pop_back();
        if (stack.empty()) end();
      } else if (!hasCalled) {
        return;
      }
    }
  }

  void end() {
    // No routine is left to receive the exception, so it goes to the `catch` in `resumeIf`.
    if (exception) std::rethrow_exception(std::exchange(exception, nullptr));
    if (state == State::Running) state = State::Finished;
  }

  template <class Ready>
  void resumeIf(Ready ready) {
    if (state != State::Running) return;
    // A coroutine must not be destroyed while it runs. During this time `stop` only sets the
    // state, and the frames are released below.
    isExecuting = true;
    try {
      if (ready(*this)) advance();
    } catch (const std::exception& error) {
      // Exceptions from a condition end up here too, since `ready` is called inside the `try`.
      state = State::Stopped;
      reportException(error);
    }
    isExecuting = false;
    if (state != State::Running) release();
  }

  void stop() {
    if (state != State::Running) return;
    state = State::Stopped;
    if (!isExecuting) release();
  }

  void release() {
    // The condition goes first, as it may point at an awaiter inside one of the frames. The frames
    // then go innermost first, since an awaited routine may refer to locals of the one that awaits
    // it.
    condition = nullptr;
    while (!stack.empty()) stack.pop_back();
  }

  Ref<Component> owner;
  std::string name;
  State state = State::Running;
  std::vector<Routine> stack;
  bool isExecuting = false;
  bool hasCalled = false;
  // On its way from an awaited routine to the one that awaits it.
  std::exception_ptr exception;

  Wait::Kind waitKind = Wait::Kind::Frame;
  int64_t waitFrame = 0;
  double wakeTime = 0;
  std::function<bool()> condition;
};

namespace {

struct TimedCall {
  Ref<Component> owner;
  std::string name;
  double time;
  float interval;
  Action call;
};

std::vector<std::shared_ptr<RoutineRun>> runs;
// A cancelled call has no owner until it is swept.
std::vector<TimedCall> timedCalls;

// Runs added during a pass lie beyond the count taken at its start. They have had their first step
// from `start` and wait for the next pass.
template <class Ready>
void resumeEach(Ready ready) {
  // By index: a routine may start others.
  for (size_t i = 0, count = runs.size(); i < count; ++i) runs[i]->resumeIf(ready);
}

}  // namespace

Routine::~Routine() {
  if (m_handle) m_handle.destroy();
}

// With the exception stored, the coroutine still reaches its final suspension. `advance` then
// removes it like any finished one, and the awaiting routine throws the exception on from
// `Call::await_resume`.
void Routine::promise_type::unhandled_exception() { m_run->exception = std::current_exception(); }

void Routine::promise_type::Call::await_resume() const {
  // Cleared as it is thrown, so that a routine which catches it can go on and end normally.
  if (run->exception) std::rethrow_exception(std::exchange(run->exception, nullptr));
}

auto Routine::promise_type::await_transform(Wait wait) -> Pause {
  // The wake time is absolute: `waitSeconds(2)` at game time 10 stores 12.
  const double now = wait.kind == Wait::Kind::RealTime ? Time::realNow() : Time::now();
  m_run->waitFor(wait.kind, now + wait.amount);
  return {false};
}

auto Routine::promise_type::await_transform(const RoutineHandle& other) -> Pause {
  return pauseUntil([other] { return other.isFinished(); });
}

auto Routine::promise_type::await_transform(Routine&& part) -> Call {
  m_run->push(std::move(part));
  return {m_run};
}

auto Routine::promise_type::pauseUntil(std::function<bool()> condition) -> Pause {
  // A condition that already holds costs no frame. A run that has been stopped suspends here
  // regardless, which is how `stop` from inside takes effect.
  if (isRunning() && condition()) return {true};
  waitUntil(std::move(condition));
  return {false};
}

bool Routine::promise_type::isRunning() const { return m_run->state == RoutineRun::State::Running; }

void Routine::promise_type::waitUntil(std::function<bool()> condition) {
  m_run->condition = std::move(condition);
  m_run->waitFor(Wait::Kind::Condition);
}

bool RoutineHandle::isRunning() const {
  return m_run && m_run->state == RoutineRun::State::Running;
}

// An empty handle, such as `start` returns for an inactive owner, counts as finished, so awaiting
// it does not wait.
bool RoutineHandle::isFinished() const {
  return !m_run || m_run->state == RoutineRun::State::Finished;
}

void RoutineHandle::stop() const {
  if (m_run) m_run->stop();
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine, std::string_view name) {
  if (owner.m_isEnding) return {};
  if (!owner.m_carrier->activeInHierarchy()) {
    logWarning("no routine starts on the inactive object \"{}\"", owner.m_carrier->path());
    return {};
  }
  const auto run = std::make_shared<RoutineRun>();
  run->owner = &owner;
  run->name = name;
  run->push(std::move(routine));
  owner.m_hasStartedRoutines = true;
  // Listed before its first step, so that `stop` can find the run from inside that step.
  runs.push_back(run);
  run->resumeIf([](const RoutineRun&) { return true; });
  return RoutineHandle(run);
}

void RoutineScheduler::stop(Component& owner, std::optional<std::string_view> name) {
  // The flag spares owners that never started a routine the walk through all runs.
  if (!owner.m_hasStartedRoutines) return;
  // By index, because stopping destroys frames, and the destructors of their locals may start
  // other routines.
  for (size_t i = 0, count = runs.size(); i < count; ++i) {
    RoutineRun& run = *runs[i];
    if (run.owner == &owner && (!name || run.name == *name)) run.stop();
  }
}

void RoutineScheduler::resumeDue() {
  resumeEach([](const RoutineRun& run) { return run.isDue(); });
}

void RoutineScheduler::resumeEndOfFrame() {
  // Unlike `isDue`, this does not compare frames: a wait begun earlier in this frame ends in it.
  resumeEach([](const RoutineRun& run) { return run.waitKind == Wait::Kind::EndOfFrame; });
}

void RoutineScheduler::schedule(Component& owner, float delay, float interval, Action call,
                                std::string_view name) {
  timedCalls.push_back({&owner, std::string(name), Time::now() + delay, interval, std::move(call)});
}

bool RoutineScheduler::isScheduled(const Component& owner, std::string_view name) {
  return std::ranges::any_of(timedCalls, [&](const TimedCall& timed) {
    return timed.owner == &owner && timed.name == name;
  });
}

void RoutineScheduler::cancel(const Component& owner, std::optional<std::string_view> name) {
  for (TimedCall& timed : timedCalls) {
    // Only marked, since a call that `runDueCalls` is making may cancel others while the list is
    // being walked.
    if (timed.owner == &owner && (!name || timed.name == *name)) timed.owner = nullptr;
  }
}

void RoutineScheduler::runDueCalls() {
  for (size_t i = 0, count = timedCalls.size(); i < count; ++i) {
    TimedCall& timed = timedCalls[i];
    if (!timed.owner || timed.time > Time::now()) continue;
    if (timed.interval > 0) {
      // Missed calls are not made up one by one: due at 1 with an interval of 0.5, a call made at
      // 3 is next due at 3, not at 1.5.
      timed.time = std::max(timed.time + timed.interval, Time::now());
    } else {
      // Done before the call, so that from inside it `isScheduled` no longer counts this one and
      // the same name can be scheduled anew.
      timed.owner = nullptr;
    }
    // Calls a copy, because the call may schedule others, and a growing list would move the
    // original while it runs.
    guarded(Action(timed.call));
  }
}

// Must not run during one of the passes above, as it shifts their indexes. A `RoutineHandle`
// shares its run and can still tell how it ended.
void RoutineScheduler::sweep() {
  std::erase_if(runs, [](const auto& run) { return run->state != RoutineRun::State::Running; });
  std::erase_if(timedCalls, [](const TimedCall& timed) { return !timed.owner; });
}

}  // namespace engine
