/*
 * Finds the object under each touch and tells it what the finger does. `dispatch` runs in the
 * Pointer phase, after the input poll, and keeps a `Grip` from landing to lift, so that later
 * notices go to the object first touched whatever lies under the finger by then. Hits are found by
 * casting a ray through the cameras, last one first, and comparing the colliders by distance and
 * place in the tree. The current finger, position and hit are stored before handlers run, so they
 * can ask for them.
 */
#include "engine/input/pointer.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/widgets/panel.h"

namespace engine {
namespace {

// A finger drags once it is this share of the screen's height from where it landed.
constexpr float kDragThreshold = 10.0f / 640;
constexpr double kDoubleClickSeconds = 0.3;
// Colliders whose distances differ by less than this, in world units, are equally near.
constexpr double kSameDistance = 1e-5;

// A finger that is down.
struct Grip {
  int32_t fingerId;
  Ref<SceneObject> target;
  Vec2 landing;
  // What the target was last told by `OnHover`, so that it hears changes only.
  bool isOver = true;
  bool isDragging = false;
};

struct State {
  std::vector<Grip> grips;
  Ref<SceneObject> fallThrough;
  Ref<SceneObject> selected;
  Ref<BoxCollider> lastHit;
  bool multiTouch = true;
  int32_t fingerId = 0;
  Vec2 position;
  Ref<SceneObject> lastClicked;
  double lastClickTime = 0;
  // No click yet; clicks store `Time::frameCount` here.
  int64_t lastClickFrame = -1;
} state;

// The sibling indices from the root down. Vectors compare element by element, so [0, 2] comes
// before [0, 2, 1], which comes before [1]: a child is later than its parent, and a later sibling
// than all under an earlier one.
std::vector<int32_t> placeInTree(Ref<SceneObject> object) {
  std::vector<int32_t> place;
  for (; object; object = object->parent()) place.push_back(object->siblingIndex());
  std::ranges::reverse(place);
  return place;
}

BoxCollider* nearestSeenBy(const Camera& camera, Vec2 screenPoint, Ref<SceneObject> root) {
  const Ray ray = camera.screenPointToRay(screenPoint);
  BoxCollider* nearest = nullptr;
  // Starting at the depth of the camera's view rules out colliders beyond it.
  double nearestDistance = camera.farClip - camera.nearClip;
  for (BoxCollider* collider : BoxCollider::all()) {
    const Ref<SceneObject> object = collider->object();
    if (!camera.seesLayer(object->layer())) continue;
    if (root && !object->isChildOf(root)) continue;
    const std::optional<double> distance = collider->intersect(ray);
    if (!distance || *distance > nearestDistance + kSameDistance) continue;
    // With the nearest at 5, a hit at 5.000005 or 4.999995 is a tie and the tree decides; one at
    // 5.1 has already been skipped, and one at 4.9 wins outright.
    const bool isTie = nearest && *distance > nearestDistance - kSameDistance;
    if (isTie && placeInTree(object) < placeInTree(nearest->object())) continue;
    // Tested before the collider is accepted, so one that is clipped away here does not hide those
    // behind it.
    if (!Panel::showsPoint(*object, ray.origin + ray.direction * static_cast<float>(*distance))) {
      continue;
    }
    nearest = collider;
    nearestDistance = *distance;
  }
  return nearest;
}

// One handler's failure must not keep the release from the others.
void notify(Ref<SceneObject> target, std::string_view notice, const Message& message = {}) {
  if (target) guarded([&] { target->sendMessage(notice, message); });
}

// Makes this the touch that is being handed out, and returns the object under it.
Ref<SceneObject> follow(const Touch& touch) {
  state.fingerId = touch.fingerId;
  state.position = touch.position;
  state.lastHit = Pointer::raycast(touch.position);
  return state.lastHit ? state.lastHit->object() : state.fallThrough;
}

void land(const Touch& touch) {
  const Ref<SceneObject> target = follow(touch);
  // The grip is stored before the notices, so `Pointer::isOver` is already true in their handlers.
  // A touch without a target gets one too and counts as a finger that is down.
  state.grips.push_back({touch.fingerId, target, touch.position});
  Pointer::select(target);
  notify(target, "OnHover", true);
  notify(target, "OnPress", true);
}

void slide(Grip& grip, const Touch& touch) {
  const bool isOver = follow(touch) == grip.target;
  const Vec2 travel = touch.position - grip.landing;
  // On a screen 1280 pixels high the threshold is 20 pixels. Until then the target hears nothing,
  // not even that the finger has left it.
  if (!grip.isDragging && glm::length(travel) < kDragThreshold * Screen::height()) return;
  const bool wasDragging = std::exchange(grip.isDragging, true);
  // The first notice carries the whole way from the landing and later ones the frame's step, so
  // their sum is the finger's full travel.
  notify(grip.target, "OnDrag", wasDragging ? touch.delta : travel);
  if (std::exchange(grip.isOver, isOver) != isOver) notify(grip.target, "OnHover", isOver);
}

void click(Ref<SceneObject> target) {
  const bool isSecond =
      target == state.lastClicked && Time::realNow() - state.lastClickTime <= kDoubleClickSeconds;
  // Forgetting the target after a double click makes a third click start a new pair: clicks at 0,
  // 0.2 and 0.4 seconds give three `OnClick` but one `OnDoubleClick`, at 0.2.
  state.lastClicked = isSecond ? nullptr : target;
  state.lastClickTime = Time::realNow();
  // Set before the notice, so that `clickedThisFrame` is already true inside `OnClick`.
  state.lastClickFrame = Time::frameCount();
  notify(target, "OnClick");
  if (isSecond) notify(target, "OnDoubleClick");
}

void lift(const Grip& grip, const Touch& touch) {
  // Called for the current finger, position and hit alone. The click goes to the grip's target
  // without another hit test, as the finger never went far enough to drag.
  follow(touch);
  notify(grip.target, "OnPress", false);
  if (touch.phase == TouchPhase::Ended && !grip.isDragging) click(grip.target);
  if (grip.isOver) notify(grip.target, "OnHover", false);
}

void dispatch() {
  for (const Touch& touch : Input::touches()) {
    if (touch.isWheel()) continue;
    if (touch.phase == TouchPhase::Began) {
      // A finger turned away here gets no grip, so its moves and lift are ignored too, even if the
      // first finger lifts before it.
      if (state.multiTouch || state.grips.empty()) land(touch);
      continue;
    }
    const auto grip = std::ranges::find(state.grips, touch.fingerId, &Grip::fingerId);
    if (grip == state.grips.end()) continue;
    // A finger can move and lift in the same frame. The movement goes first, as it may begin a
    // drag and so rule out the click.
    if (touch.delta != Vec2()) slide(*grip, touch);
    if (!touch.isLifted()) continue;
    lift(*grip, touch);
    // Removed only after the notices, so the grip still counts in `isOver` while they are handled.
    state.grips.erase(grip);
  }
}

const FrameSystem kDispatch(Phase::Pointer, dispatch);

// Without a root, every collider counts.
BoxCollider* nearestAt(Vec2 screenPoint, Ref<SceneObject> root) {
  const std::span<const Ref<Camera>> cameras = Camera::all();
  for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
    // A camera that draws into a texture has no place of its own on the screen. One that finds no
    // collider at the point leaves it to the next camera.
    if ((*camera)->targetTexture || !(*camera)->pixelRect().contains(screenPoint)) continue;
    if (BoxCollider* hit = nearestSeenBy(**camera, screenPoint, root)) return hit;
  }
  return nullptr;
}

const FrameSystem kReset(Phase::Reset, [] { state = {}; });

}  // namespace

Ref<BoxCollider> Pointer::raycast(Vec2 screenPoint) { return nearestAt(screenPoint, {}); }

Ref<BoxCollider> Pointer::raycastWithin(Vec2 screenPoint, Ref<SceneObject> root) {
  // An empty root finds nothing here, whereas `nearestAt` would take it to mean the whole tree.
  return root ? nearestAt(screenPoint, root) : nullptr;
}

Ref<SceneObject> Pointer::fallThrough() { return state.fallThrough; }

void Pointer::set_fallThrough(Ref<SceneObject> receiver) { state.fallThrough = receiver; }

void Pointer::set_multiTouch(bool enabled) { state.multiTouch = enabled; }

int32_t Pointer::currentFingerId() { return state.fingerId; }

Vec2 Pointer::currentPosition() { return state.position; }

Ref<BoxCollider> Pointer::lastHit() { return state.lastHit; }

bool Pointer::isOver(Ref<SceneObject> object) {
  return object && std::ranges::any_of(state.grips, [&](const Grip& grip) {
           return grip.target == object && grip.isOver;
         });
}

bool Pointer::clickedThisFrame() { return state.lastClickFrame == Time::frameCount(); }

Ref<SceneObject> Pointer::selected() { return state.selected; }

void Pointer::select(Ref<SceneObject> object) {
  if (object == state.selected) return;
  // The selection changes before either notice goes out, so the object that loses it already sees
  // its successor in `selected`.
  notify(std::exchange(state.selected, object), "OnSelect", false);
  notify(object, "OnSelect", true);
}

}  // namespace engine
