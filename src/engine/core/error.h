#pragma once

#include "engine/core/standard.h"

namespace engine {

// The base of everything that our own code throws.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An absent `Ptr` or a dead `Ref` was followed.
class AbsentError : public Error {
 public:
  using Error::Error;
};

template <class... Args>
[[noreturn]] void fail(fmt::format_string<Args...> format, Args&&... args) {
  throw Error(fmt::vformat(format, fmt::make_format_args(args...)));
}

// `pointer` is the type of a pointer to the target, which may itself be incomplete.
[[noreturn]] void throwAbsent(const std::type_info& pointer);

// The name of a type as it is written in the source, with and without its namespaces.
std::string typeName(const std::type_info& type);
std::string shortTypeName(const std::type_info& type);

// Where exceptions from hooks, routines and callbacks end: logs one as an error, then passes it to
// the handler, if there is one.
void reportException(const std::exception& error);
void setExceptionHandler(std::function<void(const std::exception&)> handler);

// Runs `step` and reports what it throws, so that one failure does not end the frame.
template <class Step>
void guarded(Step&& step) {
  try {
    step();
  } catch (const std::exception& error) {
    reportException(error);
  }
}

}  // namespace engine
