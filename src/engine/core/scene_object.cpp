/*
 * Implements the nodes of the scene tree: search, change of parent, placement and component
 * lookup. Objects are attached and detached through `Lifecycle`, and `refreshActivity` follows
 * where activity may have changed. Placement is stored relative to the parent; the world matrix is
 * a cache that `markMoved` makes stale downwards and `refreshMatrix` rebuilds when it is read,
 * parents first. Searches downwards by name, tag or component mostly share `walk`, whose visitor
 * ends the search by returning true.
 */
#include "engine/core/scene_object.h"

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Zero where the divisor is.
Vec3 divideOrZero(Vec3 value, Vec3 by) {
  // A plain division would put infinities or NaN into the placement of anything below a flattened
  // parent.
  for (int axis = 0; axis < 3; ++axis) value[axis] = by[axis] == 0 ? 0 : value[axis] / by[axis];
  return value;
}

// Goes depth first, from `object` itself, and stops at the first for which `visit` is true.
template <class Visit>
SceneObject* walk(const SceneObject& object, Search search, const Visit& visit) {
  if (visit(object)) return const_cast<SceneObject*>(&object);
  for (const auto& child : object.ownedChildren()) {
    // An inactive child hides its whole subtree. The object that the walk starts from is not
    // tested.
    if (search == Search::ActiveOnly && !child->activeSelf()) continue;
    if (SceneObject* found = walk(*child, search, visit)) return found;
  }
  return nullptr;
}

template <class Visit>
SceneObject* walkScenes(const Visit& visit) {
  for (const Ref<SceneObject>& root : Scenes::allRoots()) {
    // `walk` tests only children for activity, so the root has to be tested here.
    if (!root->activeSelf()) continue;
    if (SceneObject* found = walk(*root, Search::ActiveOnly, visit)) return found;
  }
  return nullptr;
}

// Matches from the end of the path upwards. For "Camera/Anchor", an object "Anchor" leaves
// "Camera/", and its parent must then match "Camera"; what is above that does not matter. For
// "/Root/Child" the last rest is "/", which only an object without a parent satisfies.
bool hasPathEnding(const SceneObject& object, std::string_view path) {
  if (!path.ends_with(object.name())) return false;
  path.remove_suffix(object.name().size());
  if (path.empty()) return true;
  if (path == "/") return !object.parent();
  return path.ends_with('/') && object.parent() &&
         hasPathEnding(*object.parent(), path.substr(0, path.size() - 1));
}

// What is on the default layer joins the layer of its new parent, so that a template made below
// the UI root is seen by the UI camera.
void inheritLayer(SceneObject& object, int32_t layer) {
  // An object with a layer of its own ends the descent, so what is below it keeps its layer too.
  if (layer == 0 || object.layer() != 0) return;
  object.set_layer(layer);
  for (const auto& child : object.ownedChildren()) inheritLayer(*child, layer);
}

}  // namespace

Ref<SceneObject> SceneObject::create(std::string_view name, Ref<SceneObject> parent) {
  SceneObject& object = Lifecycle::attach(createPrototype(name), parent.get(),
                                          parent ? nullptr : &Lifecycle::activeScene());
  if (parent) object.m_layer = parent->m_layer;
  Lifecycle::refreshActivity(object);
  return &object;
}

std::unique_ptr<SceneObject> SceneObject::createPrototype(std::string_view name) {
  // `std::make_unique` cannot reach the private constructor.
  return std::unique_ptr<SceneObject>(new SceneObject(name));
}

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::find(std::string_view nameOrPath) {
  return walkScenes([&](const SceneObject& object) { return hasPathEnding(object, nameOrPath); });
}

Ref<SceneObject> SceneObject::findWithTag(std::string_view tag) {
  return walkScenes([&](const SceneObject& object) { return object.tag() == tag; });
}

void SceneObject::setLayerRecursively(int32_t layer) {
  m_layer = layer;
  for (const auto& child : m_children) child->setLayerRecursively(layer);
}

std::string SceneObject::path() const {
  return m_parent ? m_parent->path() + "/" + m_name : m_name;
}

void SceneObject::setActive(bool active) {
  // Setting the same value again ends here, before the tree is marked as changed.
  if (std::exchange(m_activeSelf, active) == active) return;
  Lifecycle::markTreeChanged();
  Lifecycle::refreshActivity(*this);
}

Ref<SceneObject> SceneObject::root() { return m_parent ? m_parent->root() : this; }

void SceneObject::setParent(Ref<SceneObject> parent, Keep keep) {
  if (m_isEnding || parent == m_parent) return;
  // An object without a sibling list is the root of a tree outside all scenes, so there is nothing
  // to detach it from.
  if (!Lifecycle::siblingsOf(*this)) fail("\"{}\" is a template: instantiate it first", m_name);
  // `isChildOf` is also true for the object itself, so this refuses it as its own parent too.
  if (parent && parent->isChildOf(this)) fail("\"{}\" cannot be its own ancestor", m_name);

  // World values depend on the chain of parents, so they are read before the object leaves the old
  // one.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  const Vec3 scale = worldScale();
  // Also found before detaching, as only roots know their scene. An object that loses its parent
  // thus stays in the scene of its former root; the active scene serves when that root has none.
  Scene* scene = root()->m_scene ? root()->m_scene : &Lifecycle::activeScene();
  Lifecycle::attach(Lifecycle::detach(*this), parent.get(), scene);
  if (parent) inheritLayer(*this, parent->layer());
  if (keep == Keep::World) {
    set_position(worldPosition);
    set_rotation(worldRotation);
    // A world scale of 2 below a parent with a world scale of 4 becomes a local scale of 0.5.
    set_localScale(parent ? divideOrZero(scale, parent->worldScale()) : scale);
  }
  Lifecycle::refreshActivity(*this);
}

std::vector<Ref<SceneObject>> SceneObject::children() const {
  std::vector<Ref<SceneObject>> children;
  children.reserve(m_children.size());
  for (const auto& child : m_children) children.push_back(child.get());
  return children;
}

Ref<SceneObject> SceneObject::findChild(std::string_view path) const {
  const Ref<SceneObject> found = tryFindChild(path);
  if (!found) logMissingName("no child \"{}\" under {}", path, this->path());
  return found;
}

Ref<SceneObject> SceneObject::tryFindChild(std::string_view path) const {
  for (const auto& child : m_children) {
    if (!path.starts_with(child->m_name)) continue;
    // For "Arm/Hand", a child "Arm" leaves "/Hand" and is searched further, while a child "Ar"
    // leaves "m/Hand" and is passed over.
    const std::string_view rest = path.substr(child->m_name.size());
    if (rest.empty()) return child.get();
    if (!rest.starts_with('/')) continue;
    // A dead end does not end the search: a later child of the same name may hold the rest of the
    // path.
    if (const auto found = child->tryFindChild(rest.substr(1))) return found;
  }
  return nullptr;
}

Ref<SceneObject> SceneObject::findDescendant(std::string_view name) const {
  const Ref<SceneObject> found = tryFindDescendant(name);
  if (!found) logMissingName("no object \"{}\" anywhere under {}", name, path());
  return found;
}

Ref<SceneObject> SceneObject::tryFindDescendant(std::string_view name) const {
  // `walk` begins with this object, which is not its own descendant, so the visitor leaves it out.
  return walk(*this, Search::All,
              [&](const SceneObject& object) { return &object != this && object.m_name == name; });
}

// Climbs to the root; an empty `ancestor` matches nothing on the way and gives false.
bool SceneObject::isChildOf(Ref<SceneObject> ancestor) const {
  return ancestor == this || (m_parent && m_parent->isChildOf(ancestor));
}

int32_t SceneObject::siblingIndex() const {
  const auto* siblings = Lifecycle::siblingsOf(*this);
  if (!siblings) return 0;
  return std::ranges::find(*siblings, this, &std::unique_ptr<SceneObject>::get) - siblings->begin();
}

void SceneObject::set_siblingIndex(int32_t index) {
  auto* siblings = Lifecycle::siblingsOf(*this);
  if (!siblings) return;
  const auto from = siblings->begin() + siblingIndex();
  // An index out of range means the first or the last place.
  const auto to = siblings->begin() + clampTo<int32_t>(index, 0, siblings->size() - 1);
  Lifecycle::markTreeChanged();
  // Rotating shifts the siblings in between by one and keeps their order. In A B C D, moving A to
  // 2 gives B C A D, and moving D to 1 gives A D B C.
  if (from < to) {
    std::rotate(from, from + 1, to + 1);
  } else {
    std::rotate(to, from, from + 1);
  }
}

void SceneObject::surviveLoads() {
  // Only roots carry a scene, so the top of the tree is what moves. A tree outside all scenes, one
  // that has moved already or one that is ending is left as it is.
  SceneObject& top = *root();
  if (!top.m_scene || top.m_scene == &Lifecycle::survivors() || top.m_isEnding) return;
  Lifecycle::attach(Lifecycle::detach(top), nullptr, &Lifecycle::survivors());
}

void SceneObject::set_localPosition(Vec3 position) {
  // An unchanged value marks nothing, so cached matrices and `placementVersion` stay as they are.
  // The setters for rotation and scale do the same.
  if (std::exchange(m_localPosition, position) != position) markMoved();
}

void SceneObject::set_localRotation(Quat rotation) {
  if (std::exchange(m_localRotation, rotation) != rotation) markMoved();
}

void SceneObject::set_localScale(Vec3 scale) {
  if (std::exchange(m_localScale, scale) != scale) markMoved();
}

void SceneObject::resetLocalPlacement() {
  set_localPosition({});
  set_localRotation({});
  set_localScale({1, 1, 1});
}

void SceneObject::set_position(Vec3 position) {
  // On an axis where a parent is scaled to zero, the local position becomes zero, as no value
  // there could reach the one asked for.
  set_localPosition(m_parent ? m_parent->worldToLocal(position) : position);
}

Quat SceneObject::rotation() const {
  // Multiplied up the chain of parents instead of being read from the world matrix, in which
  // rotation and scale are mixed.
  return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
}

void SceneObject::set_rotation(Quat rotation) {
  // Takes the parent's rotation off first: for 120 degrees in the world below a parent turned by
  // 90 about the same axis, the local rotation is 30.
  set_localRotation(m_parent ? glm::inverse(m_parent->rotation()) * rotation : rotation);
}

Vec3 SceneObject::worldScale() const {
  // Multiplied axis by axis; rotations between the levels are not taken into account.
  return m_parent ? m_parent->worldScale() * m_localScale : m_localScale;
}

void SceneObject::lookAt(Vec3 target, Vec3 up) {
  const Vec3 direction = normalized(target - position());
  // A zero direction gives nothing to turn towards, so the rotation stays.
  if (direction != Vec3()) set_rotation(lookRotation(direction, up));
}

Vec3 SceneObject::worldToLocal(Vec3 point) const {
  // The outermost parent is undone first, then each level in turn: offset, rotation, scale. With
  // an unturned object at x 10 and scale 2, a point at 14 becomes (14 - 10) / 2 = 2.
  if (m_parent) point = m_parent->worldToLocal(point);
  return divideOrZero(glm::inverse(m_localRotation) * (point - m_localPosition), m_localScale);
}

void SceneObject::markMoved() {
  // Below a stale matrix all are stale already.
  if (std::exchange(m_matrixIsStale, true)) return;
  for (const auto& child : m_children) child->markMoved();
}

void SceneObject::refreshMatrix() const {
  const Mat4 local = composeMatrix(m_localPosition, m_localRotation, m_localScale);
  // Asking the parent refreshes it first, so a refresh never leaves a fresh matrix below a stale
  // one. `markMoved` relies on this when it stops at a stale object.
  m_worldMatrix = m_parent ? m_parent->worldMatrix() * local : local;
  m_matrixIsStale = false;
  // Counted on rebuilding and not on moving, so several moves between two reads change the version
  // once.
  ++m_placementVersion;
}

Ref<Component> SceneObject::addComponent(const ComponentType& type) {
  Component& component = Lifecycle::attach(type, *this);
  Lifecycle::wake(component);
  return &component;
}

Component* SceneObject::firstHere(Filter filter) const {
  for (const auto& component : m_components) {
    if (filter(*component)) return component.get();
  }
  return nullptr;
}

Component* SceneObject::firstAbove(Filter filter) const {
  Component* here = firstHere(filter);
  // The object itself comes before its parents, and the nearest match wins.
  return here || !m_parent ? here : m_parent->firstAbove(filter);
}

Component* SceneObject::firstBelow(Filter filter, Search search) const {
  Component* found = nullptr;
  // The assignment in the visitor is also its answer: the first component found ends the walk and
  // stays in `found`.
  walk(*this, search,
       [&](const SceneObject& object) { return (found = object.firstHere(filter)); });
  return found;
}

std::vector<Component*> SceneObject::allHere(Filter filter) const {
  std::vector<Component*> all;
  for (const auto& component : m_components) {
    if (filter(*component)) all.push_back(component.get());
  }
  return all;
}

std::vector<Component*> SceneObject::allBelow(Filter filter, Search search) const {
  std::vector<Component*> all;
  walk(*this, search, [&](const SceneObject& object) {
    std::ranges::copy(object.allHere(filter), std::back_inserter(all));
    // Never true, so that `walk` goes on past every object that has matches.
    return false;
  });
  return all;
}

std::vector<Component*> SceneObject::allInScenes(Filter filter) {
  std::vector<Component*> all;
  for (const Ref<SceneObject>& root : Scenes::allRoots()) {
    // `allBelow` does not test the object it starts from, so inactive roots are skipped here.
    if (!root->activeSelf()) continue;
    std::ranges::copy(root->allBelow(filter, Search::ActiveOnly), std::back_inserter(all));
  }
  return all;
}

bool SceneObject::sendMessage(std::string_view handler, const Message& message) {
  if (!m_activeInHierarchy) return false;
  bool received = false;
  // The list of weak handles is made before the first call, so handlers may add or destroy
  // components. Those destroyed meanwhile are skipped, and those added do not get this message.
  for (const Ref<Component>& component : getComponents<Component>()) {
    // `|=` does not short-circuit, so later components still get the message after one has handled
    // it.
    if (component) received |= component->receive(handler, message);
  }
  return received;
}

void SceneObject::broadcastMessage(std::string_view handler, const Message& message) {
  if (!m_activeInHierarchy) return;
  // The receivers are settled before the first call: an object that a handler deactivates still
  // gets the message, as long as its components live.
  for (const Ref<Component>& component : getComponentsInChildren<Component>()) {
    if (component) component->receive(handler, message);
  }
}

Ref<SceneObject> instantiate(Ref<SceneObject> original, Ref<SceneObject> parent) {
  // Following an empty or dead `original` throws `AbsentError` here, before anything is made.
  std::unique_ptr<SceneObject> copy = Lifecycle::clone(*original);
  copy->set_name(original->name() + "(Clone)");
  // Name and layer are set while the copy is still outside the tree, so they are in place when
  // `refreshActivity` is called.
  if (parent) inheritLayer(*copy, parent->layer());
  const Ref<SceneObject> instance = &Lifecycle::attach(
      std::move(copy), parent.get(), parent ? nullptr : &Lifecycle::activeScene());
  Lifecycle::refreshActivity(*instance);
  // A weak handle, so the caller gets a false one if the clone has been destroyed by now.
  return instance;
}

void destroy(Ref<SceneObject> object, float delay) {
  // The delay becomes a point in game time: 2 seconds at time 10 gives 12. Zero or less passes 0,
  // which stands for no delay.
  Lifecycle::destroyAt(object, delay > 0 ? Time::now() + delay : 0);
}

void destroy(Ref<Component> component) { Lifecycle::destroyAt(component, 0); }

void destroyNow(Ref<SceneObject> object) {
  // An empty or dead handle is passed over, so destroying twice does no harm.
  if (object) Lifecycle::destroyNow(*object);
}

void destroyNow(Ref<Component> component) {
  if (component) Lifecycle::destroyNow(*component);
}

}  // namespace engine
