#pragma once

#include "engine/core/callback.h"
#include "engine/core/routine.h"

namespace engine {

// Work that takes real time outside the frame loop: transfers, connections, disk jobs. Results
// only ever become visible in `Phase::Poll`.
class Background {
 public:
  // Runs `work` on another thread, where it must touch no object, and then `done` in a later frame.
  // What `work` throws is reported at that point, and `done` still runs.
  static Ptr<Operation> run(std::function<void()> work, Action done = {});

  // For a driver with a virtual clock, between frames: blocks until everything under way has its
  // result ready for the next frame, so that the network and the disk cost no virtual time. Gives
  // up, with false, once nothing has moved for `patience`.
  static bool settle();
  // In real seconds; 60 at first. A test of a peer that never answers sets it near zero.
  static void setPatience(double seconds);
};

// Defined as a constant by each kind of background work, for `Background::settle`.
struct BackgroundSource {
  enum class State { Idle, Waiting, Moving };
  // `advance` does what can be done, blocking for a few milliseconds at most.
  explicit BackgroundSource(State (*advance)());
};

}  // namespace engine
