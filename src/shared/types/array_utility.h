#pragma once

#include "engine/prelude.h"

namespace Utility {

// Arrays that may be missing: an absent `std::optional` or `Ptr`, or a plain list.
struct ArrayUtility {
  template <std::ranges::sized_range Array>
  static bool isNullOrEmpty(const Array& array) {
    return std::ranges::empty(array);
  }
  template <class Array>
  static bool isNullOrEmpty(const std::optional<Array>& array) {
    return !array || isNullOrEmpty(*array);
  }
  template <class Array>
  static bool isNullOrEmpty(const Ptr<Array>& array) {
    return !array || isNullOrEmpty(*array);
  }
};

struct Util {
  // The same length and, index by index, equal elements.
  template <class T>
  static bool Equals(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::ranges::equal(a, b);
  }
  // Two missing arrays are equal; a missing one equals no array, not even an empty one.
  template <class T>
  static bool Equals(const std::optional<std::vector<T>>& a,
                     const std::optional<std::vector<T>>& b) {
    return a && b ? Equals(*a, *b) : !a && !b;
  }
};

}  // namespace Utility
