#pragma once

#include "engine/input/box_collider.h"

namespace engine {

// Hands each touch to the nearest collider under it, as messages to that collider's object. A
// component gets one by listing it in `HANDLERS`:
//
//   OnHover(true)  OnPress(true)  OnDrag(Vec2)...  OnPress(false)  OnClick  OnDoubleClick
//   OnHover(false)
//
// All go to the object that the touch landed on; it hears `OnHover` also when the finger leaves it
// and comes back. `OnDrag` carries the step in screen pixels. A drag rules out the click, a hold
// does not. `OnSelect(bool)` tells an object that it has gained or lost the selection.
class Pointer {
 public:
  // The nearest collider at a screen point, seen by the topmost camera that sees one there. What a
  // panel clips away is not hit. Among equally near ones, the last in the tree wins.
  static Ref<BoxCollider> raycast(Vec2 screenPoint);
  // The same among the colliders of `root` and what lies under it; the rest of the screen is as
  // if it were not there.
  static Ref<BoxCollider> raycastWithin(Vec2 screenPoint, Ref<SceneObject> root);

  // Gets the notices of touches that hit nothing.
  static Ref<SceneObject> fallThrough();
  static void set_fallThrough(Ref<SceneObject> receiver);

  // When off, further fingers are ignored while one is down.
  static void set_multiTouch(bool enabled);

  // Of the touch that is being handed out, or else of the one that last was.
  static int32_t currentFingerId();
  static Vec2 currentPosition();
  static Ref<BoxCollider> lastHit();

  // A finger that landed on this object is still over it.
  static bool isOver(Ref<SceneObject> object);
  static bool clickedThisFrame();

  // What was last touched, or selected here. A text input takes typing while it is selected.
  static Ref<SceneObject> selected();
  static void select(Ref<SceneObject> object);
};

}  // namespace engine
