#pragma once

#include "engine/core/component.h"

namespace engine {

// Runs the routines and timed calls of all components. Internal to the core.
class RoutineScheduler {
 public:
  static RoutineHandle start(Component& owner, Routine routine, std::string_view name);
  // All of the owner's, or only those of one name.
  static void stop(Component& owner, std::optional<std::string_view> name = {});
  static void resumeDue();
  static void resumeEndOfFrame();

  // An interval of zero calls once.
  static void schedule(Component& owner, float delay, float interval, Action call,
                       std::string_view name);
  static bool isScheduled(const Component& owner, std::string_view name);
  static void cancel(const Component& owner, std::optional<std::string_view> name = {});
  static void runDueCalls();

  // Lets go of what has ended.
  static void sweep();
};

}  // namespace engine
