#pragma once

#include "engine/prelude.h"

// For lookups where an index out of range means "none" and is no error.
template <class List>
typename List::value_type elementOr(const List& list, int64_t index,
                                    typename List::value_type fallback = {}) {
  return index >= 0 && index < std::ssize(list) ? list[index] : fallback;
}
