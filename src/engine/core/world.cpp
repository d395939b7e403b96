/*
 * Drives one frame at a time: the clocks move, then engine systems and component hooks take turns
 * in a fixed order, and destruction and scene loads close the frame. Systems enter a list per
 * phase through `FrameSystem` constants, while components are reached by way of `Lifecycle`. Each
 * stage relies on what earlier ones left behind, so moving a line in `World::step` changes what
 * hooks and systems see. `World::reset` takes the same parts back to a known start.
 */
#include "engine/core/world.h"

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"

namespace engine {
namespace {

constexpr uint32_t kResetSeed = 1;

bool quitRequested = false;

// The table is a local static, so it exists by the first call even when a `FrameSystem` constant
// in another file is initialised before this file's own variables.
std::vector<void (*)()>& systemsOf(Phase phase) {
  static std::array<std::vector<void (*)()>, toInt(Phase::Count)> systems;
  return systems[toInt(phase)];
}

void runSystems(Phase phase) {
  const auto& systems = systemsOf(phase);
  // By index: a system may be defined at its first use.
  for (size_t i = 0; i < systems.size(); ++i) guarded(systems[i]);
}

template <void (Component::*Method)()>
void callHooks(Hook hook) {
  Lifecycle::callHooks(hook, [](Component& component, void*) { (component.*Method)(); });
}

// The lambda captures nothing: the argument's address travels beside it as `void*` and is cast
// back to the same `Argument` type.
template <auto Method, class Argument>
void callHooks(Hook hook, Argument& argument) {
  const auto call = [](Component& component, void* value) {
    (component.*Method)(*static_cast<Argument*>(value));
  };
  Lifecycle::callHooks(hook, call, &argument);
}

}  // namespace

FrameSystem::FrameSystem(Phase phase, void (*run)()) { systemsOf(phase).push_back(run); }

void World::step(double realSeconds) {
  // The clocks come first because systems read them: the input poll compares `Time::realNow` with
  // the end of a pinch. Poll must precede Pointer, which hands out the touches that the poll has
  // just updated.
  Time::advance(realSeconds);
  runSystems(Phase::Poll);
  runSystems(Phase::Pointer);

  Lifecycle::runFirstFrames();
  while (Time::beginFixedStep()) callHooks<&Component::onFixedStep>(Hook::FixedStep);
  callHooks<&Component::onFrame>(Hook::Frame);
  RoutineScheduler::runDueCalls();
  RoutineScheduler::resumeDue();
  // What this frame made is set up before it is first drawn.
  Lifecycle::runFirstFrames();
  runSystems(Phase::Animate);
  callHooks<&Component::onLateFrame>(Hook::LateFrame);

  runSystems(Phase::Layout);
  runSystems(Phase::Draw);

  RoutineScheduler::resumeEndOfFrame();
  Lifecycle::runDueDestructions();
  runSceneLoads();
  // A second pass, for what the scene loads themselves have marked for destruction.
  Lifecycle::runDueDestructions();
  RoutineScheduler::sweep();
  Lifecycle::freeRetired();
}

void World::notifyPause(bool paused) { callHooks<&Component::onAppPause>(Hook::AppPause, paused); }

void World::notifyFocus(bool focused) {
  callHooks<&Component::onAppFocus>(Hook::AppFocus, focused);
}

void World::callGuiHooks() { callHooks<&Component::onOverlayGui>(Hook::OverlayGui); }

void World::callCameraHooks(Hook hook, Camera& camera) {
  switch (hook) {
    case Hook::PreCull: return callHooks<&Component::onPreCull>(hook, camera);
    case Hook::PreRender: return callHooks<&Component::onPreRender>(hook, camera);
    case Hook::PostRender: return callHooks<&Component::onPostRender>(hook, camera);
    default: fail("hook {} takes no camera", toInt(hook));
  }
}

void World::requestQuit() { quitRequested = true; }

bool World::isQuitRequested() { return quitRequested; }

void World::reset() {
  Lifecycle::closeAllScenes();
  RoutineScheduler::sweep();
  Lifecycle::freeRetired();
  runSystems(Phase::Reset);
  // A system's clean-up may have made or retired objects.
  Lifecycle::closeAllScenes();
  Lifecycle::freeRetired();

  dropSceneLoads();
  setExceptionHandler(nullptr);
  setLogThreshold(LogLevel::Info);
  Time::reset();
  // A fixed seed, so that whatever runs after a reset draws the same random sequence each time.
  Random::seed(kResetSeed);
  quitRequested = false;
}

}  // namespace engine
