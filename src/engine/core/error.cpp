/*
 * Turns C++ type information into readable names and gives exceptions their last stop, where each
 * is logged and then offered to one replaceable handler.
 */
#include "engine/core/error.h"

#include <cxxabi.h>

#include "engine/core/log.h"

namespace engine {
namespace {

std::function<void(const std::exception&)> exceptionHandler;
bool isHandlingException = false;

}  // namespace

std::string typeName(const std::type_info& type) {
  // The demangler allocates with `malloc`, hence `free`. It gives null on failure, and the raw
  // name serves instead.
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  return name ? name.get() : type.name();
}

std::string shortTypeName(const std::type_info& type) {
  const std::string name = typeName(type);
  // Searches backwards from the first `<`, so that scopes inside template arguments are left
  // alone: "a::Box<b::Item>" becomes "Box<b::Item>".
  const size_t scope = name.rfind("::", name.find('<'));
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

void throwAbsent(const std::type_info& pointer) {
  std::string name = typeName(pointer);
  // Drops the `*` that ends the name of a pointer type.
  name.pop_back();
  throw AbsentError(fmt::format("the {} is absent or destroyed", name));
}

void reportException(const std::exception& error) {
  logError("exception: {}", error.what());
  // When the handler itself throws, `guarded` comes back here; the flag lets that nested call log
  // and stop instead of recursing.
  if (!exceptionHandler || isHandlingException) return;
  isHandlingException = true;
  // A copy, as the handler may replace itself.
  guarded([&, handler = exceptionHandler] { handler(error); });
  isHandlingException = false;
}

void setExceptionHandler(std::function<void(const std::exception&)> handler) {
  exceptionHandler = std::move(handler);
}

}  // namespace engine
