#pragma once

#include <utility>

// Calls an operation of what a pointer or handle holds, and does nothing when it holds nothing:
// the one form of every "hand it on, if there is anyone to hand it to".
template <typename Holder, typename Class, typename... Params, typename... Args>
void callIfHeld(const Holder& holder, void (Class::*step)(Params...), Args&&... args) {
  if (holder) ((*holder).*step)(std::forward<Args>(args)...);
}
