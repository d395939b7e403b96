/*
 * Turns the current call stack into text, at most 64 frames deep with this function's own left
 * out.
 */
#include "engine/core/call_stack.h"

#include <execinfo.h>

#include <cstdlib>

namespace engine {

std::string callStackText() {
  constexpr int kMaxFrames = 64;
  std::array<void*, kMaxFrames> frames{};
  const int count = backtrace(frames.data(), kMaxFrames);
  // The names come in one allocated block, freed as a whole; without it the text stays empty.
  const std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames.data(), count),
                                                           &std::free);
  std::string text;
  // The first frame is this function.
  for (int i = 1; names && i < count; ++i) text += fmt::format("{}\n", names.get()[i]);
  return text;
}

}  // namespace engine
