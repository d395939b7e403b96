#pragma once

#include "engine/core/error.h"

namespace engine {

// A record that several holders share. It may be absent, and throws `AbsentError` when followed
// then.
template <class T>
class Ptr {
 public:
  Ptr() = default;
  Ptr(std::nullptr_t) {}
  Ptr(std::shared_ptr<T> target) : m_target(std::move(target)) {}
  template <class U>
  Ptr(const Ptr<U>& other) requires std::is_convertible_v<U*, T*> : m_target(other.shared()) {}

  explicit operator bool() const { return m_target != nullptr; }
  T* get() const { return m_target.get(); }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    if (!m_target) throwAbsent(typeid(T*));
    return m_target.get();
  }

  // The same record as a `U`, or nothing when it is none.
  template <class U>
  Ptr<U> as() const {
    return std::dynamic_pointer_cast<U>(m_target);
  }

  const std::shared_ptr<T>& shared() const { return m_target; }
  bool operator==(const Ptr& other) const { return m_target == other.m_target; }

 private:
  std::shared_ptr<T> m_target;
};

template <class T, class... Args>
Ptr<T> makePtr(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace engine
