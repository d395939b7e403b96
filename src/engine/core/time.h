#pragma once

#include "engine/core/standard.h"

namespace engine {

// The clocks, in seconds. They advance only in `World::step`, so a test runs on virtual time.
class Time {
 public:
  static constexpr float kFixedDelta = 0.02f;
  // A longer frame counts as this long in game time.
  static constexpr float kMaxDelta = 1.0f / 3;

  // Game time, which follows `scale`. During a fixed step `delta` is `kFixedDelta`.
  static float delta();
  static double now();

  static float realDelta();
  static double realNow();

  // The calendar clock, as seconds since 1970 UTC.
  static double unixNow();
  // Detaches the calendar clock from the system's: from here on it advances with `realNow`.
  static void setVirtualDate(double unixTime);

  static int64_t frameCount();

  // A program that runs no World (the sandbox's own server process) moves the clocks on itself,
  // by the real seconds that passed since it last did.
  static void advanceOutsideWorld(double realSeconds);

  static float scale();
  static void set_scale(float scale);

  static int32_t targetFrameRate();
  static void set_targetFrameRate(int32_t framesPerSecond);
  // A rate above the target at which frames may come while nobody sees them, as while the screen
  // is covered between two scenes: the steps that wait a frame each then cost less time. 0 for
  // none. The target itself does not change.
  static int32_t coveredFrameRate();
  static void set_coveredFrameRate(int32_t framesPerSecond);
  // The rate at which the window paces its frames: the target, or the covered rate above it.
  static int32_t pacedFrameRate();

 private:
  friend class World;
  static void advance(double realSeconds);
  static bool beginFixedStep();
  static void reset();
};

}  // namespace engine
