#pragma once

#include "engine/core/text.h"
#include "engine/prelude.h"

// A value that is made when it is first read. A factory that throws is tried again at the next
// read.
template <class T>
class Lazy {
 public:
  Lazy(std::function<T()> factory = {})
      : valueFactory(factory ? std::move(factory) : [] { return T(); }) {}

  const T& Value() const {
    if (valueFactory) {
      value = valueFactory();
      valueFactory = nullptr;
    }
    return value;
  }

  bool IsValueCreated() const { return !valueFactory; }
  std::string ToString() const {
    return IsValueCreated() ? FormatArg(value).text() : "値は作成されていません";
  }

 private:
  mutable T value{};
  mutable std::function<T()> valueFactory;
};
