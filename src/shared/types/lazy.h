#pragma once

#include "engine/core/text.h"
#include "engine/prelude.h"

namespace System::Ex {

// A value that is made when it is first read. Copies share it: the factory runs once for all of
// them. A factory that throws is tried again at the next read.
template <class T>
class Lazy {
 public:
  Lazy(std::function<T()> factory = {}) : m_state(std::make_shared<State>()) {
    m_state->valueFactory = factory ? std::move(factory) : [] { return T(); };
  }

  const T& Value() const {
    if (m_state->valueFactory) {
      m_state->value = m_state->valueFactory();
      m_state->valueFactory = nullptr;
    }
    return m_state->value;
  }

  bool IsValueCreated() const { return !m_state->valueFactory; }
  std::string ToString() const {
    return IsValueCreated() ? FormatArg(m_state->value).text() : "値は作成されていません";
  }

 private:
  struct State {
    T value{};
    std::function<T()> valueFactory;
  };

  std::shared_ptr<State> m_state;
};

}  // namespace System::Ex
