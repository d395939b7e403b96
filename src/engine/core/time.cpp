/*
 * Keeps the game, real and fixed-step clocks in one shared record. A frame first calls advance,
 * then beginFixedStep until it returns false; meanwhile delta and now answer with fixed-step time.
 * Access is not synchronised.
 */
#include "engine/core/time.h"

#include <chrono>

namespace engine {
namespace {

struct Clocks {
  double game = 0;
  double real = 0;
  double fixed = 0;
  float gameDelta = 0;
  float realDelta = 0;
  bool inFixedStep = false;
  float scale = 1;
  int64_t frame = 0;
  int32_t targetFrameRate = 30;
  int32_t coveredFrameRate = 0;
  // The calendar time at which `real` was zero, when the calendar is virtual.
  std::optional<double> virtualEpoch;
};

Clocks clocks;

}  // namespace

float Time::delta() { return clocks.inFixedStep ? kFixedDelta : clocks.gameDelta; }
double Time::now() { return clocks.inFixedStep ? clocks.fixed : clocks.game; }
float Time::realDelta() { return clocks.realDelta; }
double Time::realNow() { return clocks.real; }
int64_t Time::frameCount() { return clocks.frame; }
float Time::scale() { return clocks.scale; }
// Negative values and NaN both fail the comparison and become 0, which stops game time.
void Time::set_scale(float scale) { clocks.scale = scale > 0 ? scale : 0; }
int32_t Time::targetFrameRate() { return clocks.targetFrameRate; }

void Time::set_targetFrameRate(int32_t framesPerSecond) {
  clocks.targetFrameRate = framesPerSecond > 0 ? framesPerSecond : Clocks().targetFrameRate;
}

int32_t Time::coveredFrameRate() { return clocks.coveredFrameRate; }

void Time::set_coveredFrameRate(int32_t framesPerSecond) {
  clocks.coveredFrameRate = std::max(framesPerSecond, 0);
}

int32_t Time::pacedFrameRate() { return std::max(clocks.targetFrameRate, clocks.coveredFrameRate); }

double Time::unixNow() {
  if (clocks.virtualEpoch) return *clocks.virtualEpoch + clocks.real;
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Stores the date of real time zero: at real 20, setting 1000 stores 980, and five seconds later
// unixNow gives 1005.
void Time::setVirtualDate(double unixTime) { clocks.virtualEpoch = unixTime - clocks.real; }

void Time::advance(double realSeconds) {
  // The cap comes before the scale and spares the real clock, which takes the full time.
  const double gameSeconds = std::min<double>(realSeconds, kMaxDelta) * clocks.scale;
  clocks.real += realSeconds;
  clocks.game += gameSeconds;
  clocks.realDelta = static_cast<float>(realSeconds);
  clocks.gameDelta = static_cast<float>(gameSeconds);
  ++clocks.frame;
}

void Time::advanceOutsideWorld(double realSeconds) { advance(std::max(realSeconds, 0.0)); }

// With game time 2.5 steps ahead, two calls return true, and the third returns false, clears the
// flag and leaves half a step for later.
bool Time::beginFixedStep() {
  clocks.inFixedStep = clocks.fixed + kFixedDelta <= clocks.game;
  if (clocks.inFixedStep) clocks.fixed += kFixedDelta;
  return clocks.inFixedStep;
}

void Time::reset() {
  // The calendar goes on across a restart.
  const auto epoch = clocks.virtualEpoch ? std::optional(unixNow()) : std::nullopt;
  // Real time restarts at zero, so the epoch must be the current date, read before this
  // assignment. Scale and frame rates return to their defaults.
  clocks = {.virtualEpoch = epoch};
}

}  // namespace engine
