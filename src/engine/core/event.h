#pragma once

#include <optional>

#include "engine/core/callback.h"

namespace engine {

class MulticastBase {
 public:
  // True when it has a living handler.
  explicit operator bool() const { return size() != 0; }
  size_t size() const;
  void clear() { m_handlers.reset(); }

  // Removes the last handler that binds this method of this owner.
  template <class Method>
  void remove(const Object* owner, Method method) {
    removeMethod(owner, MethodKey::of(method));
  }
  // Removes every handler of this owner.
  void removeAll(const Object* owner);

 protected:
  using Handlers = std::vector<CallbackBase>;

  void append(const CallbackBase& handler);
  void removeSame(const CallbackBase& handler);

  // Replaced, never changed, so a dispatch in progress keeps the list that it started with.
  std::shared_ptr<const Handlers> m_handlers;

 private:
  void removeMethod(const Object* owner, MethodKey method);
  void removeLast(const std::function<bool(const CallbackBase&)>& matches);
};

template <class Signature>
class Multicast;

// Handlers, called in the order they were added. One may subscribe, unsubscribe, or destroy its
// owner or the event while it runs. Handlers whose owner has died are skipped.
template <class Result, class... Args>
class Multicast<Result(Args...)> : public MulticastBase {
 public:
  using Handler = Callback<Result(Args...)>;

  void operator+=(const Handler& handler) { append(handler); }
  void operator-=(const Handler& handler) { removeSame(handler); }

  // Replaces all the handlers by this one.
  void set(const Handler& handler) {
    clear();
    append(handler);
  }

  // Empties the event and returns what it held: `finished.take()()` raises it just once.
  Multicast take() { return std::exchange(*this, {}); }

  // Calls them all. With `bool` handlers, tells whether any of them returned true.
  Result operator()(Args... args) const {
    static_assert(std::is_void_v<Result> || std::is_same_v<Result, bool>);
    bool any = false;
    if (const auto snapshot = m_handlers) {
      for (const CallbackBase& erased : *snapshot) {
        const Handler handler(typename Handler::Rewrap{}, erased);
        if constexpr (std::is_void_v<Result>) {
          handler(args...);
        } else {
          any |= handler(args...);
        }
      }
    }
    return static_cast<Result>(any);
  }

  // Calls them all and gives what the last living one returned; nothing without one.
  std::optional<Result> last(Args... args) const requires(!std::is_void_v<Result>) {
    std::optional<Result> result;
    if (const auto snapshot = m_handlers) {
      for (const CallbackBase& erased : *snapshot) {
        const Handler handler(typename Handler::Rewrap{}, erased);
        if (handler) result = handler(args...);
      }
    }
    return result;
  }

  // Calls them all, as checks that may each refuse: true unless one of them returned false.
  bool every(Args... args) const requires std::is_same_v<Result, bool> {
    bool all = true;
    if (const auto snapshot = m_handlers) {
      for (const CallbackBase& erased : *snapshot) {
        const Handler handler(typename Handler::Rewrap{}, erased);
        if (handler) all &= handler(args...);
      }
    }
    return all;
  }
};

template <class... Args>
using Event = Multicast<void(Args...)>;

}  // namespace engine
