#pragma once

#include "engine/io/native_library.h"
#include "rules/entry_points.h"

namespace battle {

// The rules library's functions, each under its wrapper's name: `BattleDllImport::TurnPhase()`.
class BattleDllImport {
 public:
  static constexpr std::string_view pluginName = "battle5-android";

  template <class Signature>
  class EntryPoint;

  // Looked up at its first call, so a library that lacks one still serves the others. A call
  // throws while it is missing.
  template <class Result, class... Args>
  class EntryPoint<Result(Args...)> {
   public:
    constexpr explicit EntryPoint(const char* name) : m_name(name) {}

    Result operator()(Args... args) {
      if (!m_function)
        m_function = reinterpret_cast<Function>(findNativeFunction(pluginName, m_name));
      return m_function(args...);
    }

   private:
    using Function = Result (*)(Args...);

    const char* m_name;
    Function m_function = nullptr;
  };

#define BATTLE5_BIND(Result, wrapper, function, ...) \
  static inline EntryPoint<Result(__VA_ARGS__)> wrapper{#function};
  BATTLE5_ENTRY_POINTS(BATTLE5_BIND)
#undef BATTLE5_BIND
};

}  // namespace battle
