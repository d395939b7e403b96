#pragma once

#include "engine/core/ref.h"

namespace engine {

// Tells member functions apart, so that a handler can be removed by owner and method.
struct MethodKey {
  std::array<uintptr_t, 2> bits{};

  template <class Method>
  static MethodKey of(Method method) {
    static_assert(sizeof(Method) == sizeof(bits));
    MethodKey key;
    std::memcpy(key.bits.data(), &method, sizeof(Method));
    return key;
  }
  bool operator==(const MethodKey&) const = default;
};

// What `bind` returns; becomes a `Callback` of any signature that suits the function.
template <class Function>
struct Bound {
  ObjectId owner;
  MethodKey method;
  Function function;
};

template <class T, class Method>
struct MethodCall {
  T* target;
  Method method;

  template <class... Args>
  auto operator()(Args&&... args) const -> std::invoke_result_t<Method, T*, Args...> {
    return (target->*method)(std::forward<Args>(args)...);
  }
};

// A callback that dies with `owner`. `function` is a method of the owner, or a lambda, which may
// then capture `this`.
template <class T, class Function>
auto bind(T* owner, Function&& function) requires std::derived_from<T, Object> {
  using Plain = std::decay_t<Function>;
  if constexpr (std::is_member_function_pointer_v<Plain>) {
    return Bound<MethodCall<T, Plain>>{
        owner->objectId(), MethodKey::of(function), {owner, function}};
  } else {
    return Bound<Plain>{owner->objectId(), {}, std::forward<Function>(function)};
  }
}

template <class T, class Function>
auto bind(Ref<T> owner, Function&& function) {
  return engine::bind(&*owner, std::forward<Function>(function));
}

// The part of a callback that does not depend on its signature.
class CallbackBase {
 public:
  // True when there is something to call: a function, whose owner still lives.
  explicit operator bool() const {
    return m_target && (m_target->owner == ObjectId{} || m_target->owner.alive());
  }
  bool belongsTo(const Object* owner) const {
    return m_target && owner && m_target->owner == owner->objectId();
  }
  MethodKey method() const { return m_target ? m_target->method : MethodKey{}; }

  // Equal when one is a copy of the other, or both bind the same method of the same owner.
  bool sameAs(const CallbackBase& other) const;

 protected:
  struct Target {
    virtual ~Target() = default;
    ObjectId owner;
    MethodKey method;
  };
  void adopt(Target* target, ObjectId owner, MethodKey method);

  std::shared_ptr<Target> m_target;
};

template <class Signature = void()>
class Callback;

// One stored function. Calling an empty or dead one does nothing and gives a default result. It
// may be replaced or destroyed while it runs. The function may take all the arguments, or none.
template <class Result, class... Args>
class Callback<Result(Args...)> : public CallbackBase {
  template <class Function>
  static constexpr bool kSuits =
      std::is_invocable_r_v<Result, Function&, Args...> || std::is_invocable_r_v<Result, Function&>;

 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  template <class Function>
  Callback(Bound<Function> bound) requires kSuits<Function> {
    adopt(new Holder<Function>(std::move(bound.function)), bound.owner, bound.method);
  }

  // Without an owner: for free functions, and lambdas that capture only values and handles.
  template <class Function>
  Callback(Function function) requires(!std::is_same_v<Function, Callback> && kSuits<Function>) {
    if constexpr (std::is_base_of_v<CallbackBase, Function>) {
      if (!function) return;
    }
    adopt(new Holder<Function>(std::move(function)), {}, {});
  }

  Result operator()(Args... args) const {
    if (!*this) return Result();
    const std::shared_ptr<Target> running = m_target;
    return static_cast<Callable&>(*running).call(std::forward<Args>(args)...);
  }

  // Empties the callback and returns what it held: `m_on_end.take()()` calls it just once.
  Callback take() { return std::exchange(*this, nullptr); }

 private:
  template <class>
  friend class Multicast;
  struct Rewrap {};
  Callback(Rewrap, const CallbackBase& erased) : CallbackBase(erased) {}

  struct Callable : Target {
    virtual Result call(Args... args) = 0;
  };

  template <class Function>
  struct Holder final : Callable {
    explicit Holder(Function held) : function(std::move(held)) {}
    Result call([[maybe_unused]] Args... args) override {
      if constexpr (std::is_invocable_r_v<Result, Function&, Args...>) {
        return static_cast<Result>(function(std::forward<Args>(args)...));
      } else {
        return static_cast<Result>(function());
      }
    }
    Function function;
  };
};

// Calls a method or lambda with nothing to tell: the most common callback.
using Action = Callback<void()>;

}  // namespace engine
