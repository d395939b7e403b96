#pragma once

#include "engine/prelude.h"

namespace CoreExtension {

// Stateless helpers of general use.
struct Utility {
  template <class T>
  static void Swap(T& lhs, T& rhs) {
    T held = std::move(lhs);
    lhs = std::move(rhs);
    rhs = std::move(held);
  }
};

}  // namespace CoreExtension
