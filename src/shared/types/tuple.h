#pragma once

#include "engine/prelude.h"

namespace CoreExtension {

// A pair, or with `T3` a triple, whose members can be set after it is made. Copies are one tuple:
// a change through any of them is seen through all. Two tuples are equal only when they are one,
// whatever their members hold.
template <class T1, class T2, class T3 = void>
class Tuple {
 public:
  Tuple(T1 f, T2 s, T3 t) : m_members(makePtr<Members>(std::move(f), std::move(s), std::move(t))) {}

  const T1& first() const { return m_members->first; }
  const T2& second() const { return m_members->second; }
  const T3& third() const { return m_members->third; }
  void set_first(T1 value) const { m_members->first = std::move(value); }
  void set_second(T2 value) const { m_members->second = std::move(value); }
  void set_third(T3 value) const { m_members->third = std::move(value); }

  bool operator==(const Tuple& other) const { return m_members == other.m_members; }

 private:
  struct Members {
    T1 first;
    T2 second;
    T3 third;
  };

  Ptr<Members> m_members;
};

template <class T1, class T2>
class Tuple<T1, T2, void> {
 public:
  Tuple(T1 f, T2 s) : m_members(makePtr<Members>(std::move(f), std::move(s))) {}

  const T1& first() const { return m_members->first; }
  const T2& second() const { return m_members->second; }
  void set_first(T1 value) const { m_members->first = std::move(value); }
  void set_second(T2 value) const { m_members->second = std::move(value); }

  bool operator==(const Tuple& other) const { return m_members == other.m_members; }

 private:
  struct Members {
    T1 first;
    T2 second;
  };

  Ptr<Members> m_members;
};

}  // namespace CoreExtension
