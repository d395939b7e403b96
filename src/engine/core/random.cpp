/*
 * One generator, seeded from the system at first use, feeds all draws, so a sequence repeats after
 * `seed`.
 */
#include "engine/core/random.h"

#include <random>

namespace engine {
namespace {

std::mt19937& generator() {
  static std::mt19937 instance{std::random_device()()};
  return instance;
}

}  // namespace

void Random::seed(uint32_t value) { generator().seed(value); }

float Random::value() {
  // A float holds 24 bits exactly, so both 0 and 1 can come up.
  constexpr uint32_t kSteps = (1u << 24) - 1;
  return static_cast<float>(generator()() & kSteps) / kSteps;
}

int32_t Random::range(int32_t low, int32_t high) {
  const int64_t span = int64_t{high} - low;
  // Scales 32 random bits to the span: from 3 to 7, a draw of 2^31 gives offset 2 and so 5.
  const auto offset = static_cast<int64_t>(uint64_t{generator()()} * std::abs(span) >> 32);
  return static_cast<int32_t>(span < 0 ? low - offset : low + offset);
}

float Random::range(float low, float high) { return low + (high - low) * value(); }

}  // namespace engine
