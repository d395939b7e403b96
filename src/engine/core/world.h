#pragma once

#include "engine/core/component_type.h"

namespace engine {

// Where in a frame an engine system runs:
//
//   Poll, Pointer, first frames, fixed steps, onFrame, timed calls, routines, Animate, onLateFrame,
//   Layout, Draw, end-of-frame routines, destruction, scene loads
//
// `Reset` runs in `World::reset` only, after all objects are gone: a system forgets its state
// there.
enum class Phase { Poll, Pointer, Animate, Layout, Draw, Reset, Count };

// Defined as a constant in a system's .cpp file, has `run` called in its phase of every frame.
struct FrameSystem {
  FrameSystem(Phase phase, void (*run)());
};

// The frame loop's side of the scene tree. It needs no window.
class World {
 public:
  // One frame that took `realSeconds`.
  static void step(double realSeconds);

  static void notifyPause(bool paused);
  static void notifyFocus(bool focused);

  // For the renderer: `Hook::OverlayGui`, and the three hooks that take a camera.
  static void callGuiHooks();
  static void callCameraHooks(Hook hook, Camera& camera);

  // The frame loop ends after this frame.
  static void requestQuit();
  static bool isQuitRequested();

  // Destroys every object, running its hooks, and returns the clocks and systems to their start.
  static void reset();
};

}  // namespace engine
