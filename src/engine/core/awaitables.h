#pragma once

#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace engine {

// A value that a callback hands over later. Give `resolver()` to the call that answers, then
// `co_await` the pending for what it was given; only the first answer counts, and an answer that
// comes after the wait has ended harms nothing.
//
//   Pending<bool> placed;
//   setter->SettingPlacement(name, placed.resolver());
//   if (!co_await placed) co_return;
template <class T = void>
class Pending {
  using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  struct State {
    std::optional<Stored> value;
  };

 public:
  Pending() : m_state(std::make_shared<State>()) {}

  // One that has had its answer.
  static Pending answered() requires std::is_void_v<T> {
    Pending pending;
    pending.resolve();
    return pending;
  }

  auto resolver() const {
    if constexpr (std::is_void_v<T>) {
      return [state = m_state] {
        if (!state->value) state->value.emplace();
      };
    } else {
      return [state = m_state](T value) {
        if (!state->value) state->value.emplace(std::move(value));
      };
    }
  }

  void resolve() const requires std::is_void_v<T> { resolver()(); }
  template <class U = T>
  void resolve(U value) const requires(!std::is_void_v<T>) {
    resolver()(std::move(value));
  }

  bool isDone() const { return m_state->value.has_value(); }
  T result() const {
    if constexpr (!std::is_void_v<T>) return *m_state->value;
  }

 private:
  std::shared_ptr<State> m_state;
};

// A manager's requests under way, and a wait for them all: `begin` as one is sent, `settle` when an
// answer (or the transport giving its requests up) ends them. One answer ends them all, as a busy
// flag would.
//
//   Pending<> MissionMgr::MissionListShowSend(bool is_all) {
//     const Pending<> listed = m_requests.begin();
//     api().MissionShowSend({.is_reward = is_all});
//     return listed;
//   }
class BusyRequests {
 public:
  bool isBusy() const { return m_busy; }
  // Settles with the requests under way, at once when there are none.
  Pending<> done() const { return m_done; }
  Pending<> begin() {
    if (!std::exchange(m_busy, true)) m_done = {};
    return m_done;
  }
  void settle() {
    m_busy = false;
    m_done.resolve();
  }

 private:
  bool m_busy = false;
  Pending<> m_done = Pending<>::answered();
};

// Something that happens now and then, such as a button's press: `co_await trigger.next()` waits
// for the next `fire`. A fire that nobody waits for is lost.
class Trigger {
 public:
  class Next {
   public:
    bool isDone() const { return *m_fired != m_seen; }
    void result() const {}

   private:
    friend class Trigger;
    Next(std::shared_ptr<const uint64_t> fired) : m_fired(std::move(fired)), m_seen(*m_fired) {}
    std::shared_ptr<const uint64_t> m_fired;
    uint64_t m_seen;
  };

  void fire() { ++*m_fired; }
  Next next() const { return Next(m_fired); }

 private:
  std::shared_ptr<uint64_t> m_fired = std::make_shared<uint64_t>(0);
};

// The next raising of an event, from the moment this is made; `co_await` gives its arguments as a
// tuple, copied.
template <class... Args>
class Raised {
  using Values = std::tuple<std::decay_t<Args>...>;
  // The handler's owner, so that it ends with the last copy of the wait.
  struct State : Object {
    std::optional<Values> values;
  };

 public:
  explicit Raised(Event<Args...>& event) : m_state(std::make_shared<State>()) {
    event += bind(m_state.get(), [state = m_state.get()](Args... args) {
      if (!state->values) state->values.emplace(args...);
    });
  }

  bool isDone() const { return m_state->values.has_value(); }
  Values result() const { return *m_state->values; }

 private:
  std::shared_ptr<State> m_state;
};

template <class... Args>
Raised<Args...> raised(Multicast<void(Args...)>& event) {
  return Raised<Args...>(event);
}

}  // namespace engine
