/*
 * Holds the scenes and the per-hook lists of components in one shared state, and changes them
 * while the hooks of those components run. Activation first sets the flags of whole trees and then
 * wakes the changed components, which enter the hook lists as they become live. Destruction runs
 * the ending hooks, expires the objects and parks them in `retired`, so that callers further up
 * the stack can still ask `alive()`. `freeRetired` releases that memory, so it must not run inside
 * a hook or a destruction.
 */
#include "engine/core/lifecycle.h"

#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"

namespace engine {
namespace {

struct HookList {
  std::vector<Ref<Component>> components;
  int32_t walkers = 0;
};

struct Destruction {
  Ref<Object> target;
  double time;
};

struct State {
  Scene survivors{"Survivors"};
  std::vector<std::unique_ptr<Scene>> scenes;
  Ref<Scene> activeScene;
  std::array<HookList, toInt(Hook::Count)> hooks;
  std::vector<Destruction> destructions;
  std::vector<std::unique_ptr<Object>> retired;
  uint64_t treeVersion = 0;
};

// Never destroyed: what is left at exit must not be torn down after the libraries that it uses.
State& state() {
  static State& instance = *new State;
  return instance;
}

// The bits fit 16 hooks: index 3 gives 8, but index 16 would be cut to zero.
constexpr uint16_t bitOf(Hook hook) { return 1u << toInt(hook); }

template <class T>
std::unique_ptr<T> extract(std::vector<std::unique_ptr<T>>& owners, const T& item) {
  const auto found = std::ranges::find(owners, &item, &std::unique_ptr<T>::get);
  std::unique_ptr<T> owned = std::move(*found);
  owners.erase(found);
  return owned;
}

void expireTree(SceneObject& tree) {
  tree.expire();
  for (const auto& component : tree.ownedComponents()) component->expire();
  for (const auto& child : tree.ownedChildren()) expireTree(*child);
}

}  // namespace

void retire(std::unique_ptr<Object> object) {
  if (!object) return;
  object->expire();
  state().retired.push_back(std::move(object));
}

void Lifecycle::freeRetired() {
  // A destructor may retire more.
  while (!state().retired.empty()) std::exchange(state().retired, {});
}

// A parent takes precedence over the scene, and only a root stores its scene. Activity is left as
// it was, so an object placed in a scene needs `refreshActivity` afterwards.
SceneObject& Lifecycle::attach(std::unique_ptr<SceneObject> object, SceneObject* parent,
                               Scene* scene) {
  object->m_parent = parent;
  object->m_scene = parent ? nullptr : scene;
  object->markMoved();
  markTreeChanged();
  return *(parent ? parent->m_children : scene->m_roots).emplace_back(std::move(object));
}

std::unique_ptr<SceneObject> Lifecycle::detach(SceneObject& object) {
  std::unique_ptr<SceneObject> owned = extract(*siblingsOf(object), object);
  object.m_parent = nullptr;
  object.m_scene = nullptr;
  markTreeChanged();
  return owned;
}

std::vector<std::unique_ptr<SceneObject>>* Lifecycle::siblingsOf(const SceneObject& object) {
  if (object.m_parent) return &object.m_parent->m_children;
  return object.m_scene ? &object.m_scene->m_roots : nullptr;
}

Component& Lifecycle::attach(const ComponentType& type, SceneObject& carrier) {
  Component& component = *carrier.m_components.emplace_back(type.make());
  component.m_carrier = &carrier;
  component.m_componentType = &type;
  // A type without this hook counts as past its first frame, as `callHooks` skips components that
  // are not.
  component.m_hadFirstFrame = !type.overrides(Hook::FirstFrame);
  markTreeChanged();
  return component;
}

// Three passes over the tree: every twin must be in the map before fields are copied with it, and
// every field must be copied before the first `onCloned` can read it.
std::unique_ptr<SceneObject> Lifecycle::clone(const SceneObject& original) {
  CloneMap map;
  std::unique_ptr<SceneObject> copy = cloneTree(original, map);
  copyFields(original, *copy, map);
  finishClone(original, *copy);
  return copy;
}

std::unique_ptr<SceneObject> Lifecycle::cloneTree(const SceneObject& original, CloneMap& map) {
  std::unique_ptr<SceneObject> copy = SceneObject::createPrototype(original.m_name);
  map.add(original, *copy);
  copy->m_tag = original.m_tag;
  copy->m_layer = original.m_layer;
  copy->m_activeSelf = original.m_activeSelf;
  copy->m_localPosition = original.m_localPosition;
  copy->m_localRotation = original.m_localRotation;
  copy->m_localScale = original.m_localScale;

  copy->m_components.reserve(original.m_components.size());
  for (const auto& component : original.m_components) {
    Component& twin = attach(component->componentType(), *copy);
    twin.m_isEnabled = component->m_isEnabled;
    map.add(*component, twin);
  }
  copy->m_children.reserve(original.m_children.size());
  for (const auto& child : original.m_children) attach(cloneTree(*child, map), copy.get(), nullptr);
  return copy;
}

// Pairs components and children by position, which holds because `cloneTree` adds them in the
// original's order and `onCloned` has not run yet.
void Lifecycle::copyFields(const SceneObject& original, SceneObject& copy, const CloneMap& map) {
  for (size_t i = 0; i < original.m_components.size(); ++i) {
    const Component& from = *original.m_components[i];
    Component& to = *copy.m_components[i];
    for (const ComponentType::Field& field : from.componentType().fields()) {
      field.ops->copy(&(to.*field.member), &(from.*field.member), map);
    }
  }
  for (size_t i = 0; i < original.m_children.size(); ++i) {
    copyFields(*original.m_children[i], *copy.m_children[i], map);
  }
}

void Lifecycle::finishClone(const SceneObject& original, SceneObject& copy) {
  for (size_t i = 0; i < original.m_components.size(); ++i) {
    copy.m_components.at(i)->onCloned(*original.m_components[i]);
  }
  for (size_t i = 0; i < original.m_children.size(); ++i) {
    finishClone(*original.m_children[i], *copy.m_children.at(i));
  }
}

void Lifecycle::propagateActivity(SceneObject& object, std::vector<Ref<Component>>& changed) {
  // A root without a scene, as in a prototype, counts as inactive, so its components get no
  // `onCreate`.
  const bool placeIsActive =
      object.m_parent ? object.m_parent->m_activeInHierarchy : object.m_scene != nullptr;
  const bool active = object.m_activeSelf && placeIsActive;
  if (active == object.m_activeInHierarchy) return;
  object.m_activeInHierarchy = active;
  // Children first, so that a component finds its parts ready for use in its own `onCreate`.
  for (const auto& child : object.m_children) propagateActivity(*child, changed);
  for (const auto& component : object.m_components) changed.push_back(component.get());
}

// The flags of all given trees are settled before the first hook runs, and routines of components
// that went inactive stop before any component wakes. The list holds `Ref`s because a hook may
// destroy a component that comes later in it.
void Lifecycle::refreshActivity(std::span<SceneObject* const> trees) {
  std::vector<Ref<Component>> changed;
  for (SceneObject* tree : trees) propagateActivity(*tree, changed);
  for (const Ref<Component>& component : changed) {
    if (component && !component->m_carrier->m_activeInHierarchy) RoutineScheduler::stop(*component);
  }
  for (const Ref<Component>& component : changed) {
    if (component) wake(*component);
  }
}

void Lifecycle::refreshActivity(SceneObject& tree) { refreshActivity(std::array{&tree}); }

// `onCreate` waits until the carrier is first active, and runs even for a disabled component,
// which then gets no `onEnabled`. The flag is set before the call so that a nested `wake` does not
// repeat it.
void Lifecycle::wake(Component& component) {
  if (!component.m_wasCreated) {
    if (!component.m_carrier->m_activeInHierarchy || component.m_isEnding) return;
    component.m_wasCreated = true;
    guarded([&] { component.onCreate(); });
  }
  refreshLiveness(component);
}

void Lifecycle::refreshLiveness(Component& component) {
  const bool live =
      component.m_isEnabled && !component.m_isEnding && component.m_carrier->m_activeInHierarchy;
  if (live == component.m_isLive) return;
  component.m_isLive = live;
  if (!live) return guarded([&] { component.onDisabled(); });

  for (int32_t index = 0; index < toInt(Hook::Count); ++index) {
    const Hook hook{index};
    const bool wanted = hook == Hook::FirstFrame ? !component.m_hadFirstFrame
                                                 : component.componentType().overrides(hook);
    // A component that was disabled may still be listed; its bit keeps a quick disable and enable
    // from listing it twice, which would call the hook twice in one walk.
    if (!wanted || component.m_listedHooks & bitOf(hook)) continue;
    component.m_listedHooks |= bitOf(hook);
    state().hooks[index].components.push_back(&component);
  }
  guarded([&] { component.onEnabled(); });
}

void Lifecycle::runFirstFrames() {
  std::vector<Ref<Component>>& waiting = state().hooks[toInt(Hook::FirstFrame)].components;
  // By index, to take in those that these hooks create.
  for (size_t i = 0; i < waiting.size(); ++i) {
    Component* component = waiting[i].get();
    if (!component) continue;
    // Cleared even for a component that is not live: it leaves the list now, and `refreshLiveness`
    // lists it again when it is next enabled, as `m_hadFirstFrame` is still false.
    component->m_listedHooks &= ~bitOf(Hook::FirstFrame);
    if (!component->m_isLive) continue;
    component->m_hadFirstFrame = true;
    guarded([&] { component->onFirstFrame(); });
  }
  waiting.clear();
}

void Lifecycle::callHooks(Hook hook, void (*call)(Component&, void*), void* argument) {
  HookList& list = state().hooks[toInt(hook)];
  bool hasStaleEntries = false;
  ++list.walkers;
  // The count is taken once, so components that hooks add to the list wait for the next call.
  // Indexing, unlike iterators, survives the growth of the vector.
  for (size_t i = 0, count = list.components.size(); i < count; ++i) {
    Component* component = list.components[i].get();
    if (!component || !component->m_isLive) {
      hasStaleEntries = true;
    } else if (component->m_hadFirstFrame) {
      guarded([&] { call(*component, argument); });
    }
  }
  // A hook can start another walk of the same list. Only the outermost one may erase, because
  // erasing shifts the entries that the others still index.
  if (--list.walkers > 0 || !hasStaleEntries) return;

  std::erase_if(list.components, [&](const Ref<Component>& component) {
    if (component && !component->m_isLive) component->m_listedHooks &= ~bitOf(hook);
    return !component || !component->m_isLive;
  });
}

void Lifecycle::destroyAt(Ref<Object> target, double gameTime) {
  if (target) state().destructions.push_back({target, gameTime});
}

// Hooks may schedule more while this loops, so size and entry are read anew each turn, and erasing
// waits until the end. An emptied target marks an entry as done. At time 3, an entry for 5 stays
// while one for 3 runs.
void Lifecycle::runDueDestructions() {
  std::vector<Destruction>& pending = state().destructions;
  for (size_t i = 0; i < pending.size(); ++i) {
    if (pending[i].time > Time::now()) continue;
    const Ref<Object> target = std::exchange(pending[i].target, nullptr);
    if (const auto object = target.as<SceneObject>()) destroyNow(*object);
    if (const auto component = target.as<Component>()) destroyNow(*component);
  }
  std::erase_if(pending, [](const Destruction& destruction) { return !destruction.target; });
}

void Lifecycle::beginEnding(SceneObject& tree, std::vector<Ref<Component>>& ending) {
  tree.m_isEnding = true;
  for (const auto& component : tree.m_components) {
    if (!component->m_isEnding) ending.push_back(component.get());
  }
  for (const auto& child : tree.m_children) beginEnding(*child, ending);
}

// With `m_isEnding` set, `refreshLiveness` finds the component not live, so `onDisabled` comes
// before `onDestroyed` if it was live. One that never had `onCreate` gets no `onDestroyed`.
void Lifecycle::end(Component& component) {
  if (std::exchange(component.m_isEnding, true)) return;
  RoutineScheduler::stop(component);
  refreshLiveness(component);
  if (component.m_wasCreated) guarded([&] { component.onDestroyed(); });
}

// Does nothing for the root of a prototype or a tree that is already ending. Rounds repeat until
// one finds no component left to end. If a hook destroyed an ancestor, this tree was retired with
// it and must not be detached again.
void Lifecycle::destroyNow(SceneObject& tree) {
  if (tree.m_isEnding || !siblingsOf(tree)) return;
  // The hooks may add to the tree, or destroy an ancestor and the tree with it.
  std::vector<Ref<Component>> ending;
  do {
    ending.clear();
    beginEnding(tree, ending);
    for (const Ref<Component>& component : ending) {
      if (component) end(*component);
    }
  } while (!ending.empty() && tree.alive());
  if (!tree.alive()) return;
  expireTree(tree);
  retire(detach(tree));
}

void Lifecycle::destroyNow(Component& component) {
  if (component.m_isEnding) return;
  end(component);
  if (!component.alive()) return;
  retire(extract(component.m_carrier->m_components, component));
  markTreeChanged();
}

Scene& Lifecycle::survivors() { return state().survivors; }

uint64_t Lifecycle::treeVersion() { return state().treeVersion; }

void Lifecycle::markTreeChanged() { ++state().treeVersion; }

Scene& Lifecycle::activeScene() {
  if (!state().activeScene) {
    state().activeScene = state().scenes.emplace_back(std::make_unique<Scene>("")).get();
  }
  return *state().activeScene;
}

std::vector<Ref<Scene>> Lifecycle::scenes() {
  std::vector<Ref<Scene>> all;
  for (const auto& scene : state().scenes) all.push_back(scene.get());
  return all;
}

void Lifecycle::forEachRoot(const std::function<void(const SceneObject&)>& visit) {
  for (const auto& root : state().survivors.m_roots) visit(*root);
  for (const auto& scene : state().scenes) {
    for (const auto& root : scene->m_roots) visit(*root);
  }
}

// `earlier` is listed before the new scene is added, so that replacing closes only the old ones.
// The new scene is already active while their hooks run. All roots are attached before activity is
// refreshed, so the first `onCreate` finds the whole content in place.
void Lifecycle::openScene(std::string_view name, const SceneObject& prototype, bool replace) {
  const std::unique_ptr<SceneObject> content = clone(prototype);
  const std::vector<Ref<Scene>> earlier = scenes();
  Scene& scene = *state().scenes.emplace_back(std::make_unique<Scene>(std::string(name)));
  if (replace) {
    state().activeScene = &scene;
    for (const Ref<Scene>& old : earlier) closeScene(*old);
    runDueDestructions();
  }
  std::vector<SceneObject*> roots;
  for (auto& root : std::exchange(content->m_children, {})) {
    roots.push_back(&attach(std::move(root), nullptr, &scene));
  }
  refreshActivity(roots);
}

// Takes the first root anew each time, because hooks may add or remove roots. The survivors are
// emptied but stay, as `State` holds them by value.
void Lifecycle::closeScene(Scene& scene) {
  while (!scene.m_roots.empty()) destroyNow(*scene.m_roots.front());
  if (&scene != &survivors()) retire(extract(state().scenes, scene));
}

void Lifecycle::closeAllScenes() {
  // The survivors, which are the managers, outlast the scenes that rely on them.
  while (!state().scenes.empty() || !survivors().m_roots.empty()) {
    closeScene(state().scenes.empty() ? survivors() : *state().scenes.front());
  }
  state().destructions.clear();
  for (HookList& list : state().hooks) list.components.clear();
}

}  // namespace engine
