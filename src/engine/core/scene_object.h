#pragma once

#include "engine/core/component.h"

namespace engine {

class CloneMap;
class Scene;

// What stays as it is when an object gets another parent.
enum class Keep { World, Local };

template <class T>
const ComponentType& componentTypeOf();

// A node of the scene tree: a name, a placement, children and components. The tree owns it.
class SceneObject final : public Object {
 public:
  // At the parent's origin and on its layer; without a parent, a root of the active scene.
  static Ref<SceneObject> create(std::string_view name, Ref<SceneObject> parent = {});
  // The root of a tree outside all scenes, where no hook ever runs: what a template holds.
  static std::unique_ptr<SceneObject> createPrototype(std::string_view name);

  // The first active object with that name or path ("Camera/Anchor", "/Root/Child"), or that tag.
  static Ref<SceneObject> find(std::string_view nameOrPath);
  static Ref<SceneObject> findWithTag(std::string_view tag);

  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject() override;

  const std::string& name() const { return m_name; }
  void set_name(std::string name) { m_name = std::move(name); }
  const std::string& tag() const { return m_tag; }
  void set_tag(std::string tag) { m_tag = std::move(tag); }
  // From 0 to 31; cameras choose what they draw by it.
  int32_t layer() const { return m_layer; }
  void set_layer(int32_t layer) { m_layer = layer; }
  void setLayerRecursively(int32_t layer);
  // The names from the root down, joined by "/".
  std::string path() const;

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  void setActive(bool active);

  // The tree.
  Ref<SceneObject> parent() const { return m_parent; }
  Ref<SceneObject> root();
  // Makes this the last child; without a parent, a root of the scene that it is in.
  void setParent(Ref<SceneObject> parent, Keep keep = Keep::World);
  int32_t childCount() const { return static_cast<int32_t>(m_children.size()); }
  Ref<SceneObject> child(int32_t index) const { return m_children.at(index).get(); }
  // A copy, so the tree may be changed while going through it.
  std::vector<Ref<SceneObject>> children() const;
  // By name or path, active or not. A part that the object's template must have: a debug build
  // tells of one that is not there. `tryFindChild` asks for one that may well be missing.
  Ref<SceneObject> findChild(std::string_view path) const;
  Ref<SceneObject> tryFindChild(std::string_view path) const;
  // The first of that name at any depth, active or not; told of, and asked for, as above.
  Ref<SceneObject> findDescendant(std::string_view name) const;
  Ref<SceneObject> tryFindDescendant(std::string_view name) const;
  // True for itself too.
  bool isChildOf(Ref<SceneObject> ancestor) const;
  int32_t siblingIndex() const;
  void set_siblingIndex(int32_t index);
  // Moves the whole tree that this object is in out of reach of scene loads.
  void surviveLoads();

  // Placement within the parent.
  Vec3 localPosition() const { return m_localPosition; }
  void set_localPosition(Vec3 position);
  void setLocalX(float x) { set_localPosition({x, m_localPosition.y, m_localPosition.z}); }
  void setLocalY(float y) { set_localPosition({m_localPosition.x, y, m_localPosition.z}); }
  void setLocalZ(float z) { set_localPosition({m_localPosition.x, m_localPosition.y, z}); }
  Quat localRotation() const { return m_localRotation; }
  void set_localRotation(Quat rotation);
  Vec3 localEulerAngles() const { return toEuler(m_localRotation); }
  void set_localEulerAngles(Vec3 degrees) { set_localRotation(fromEuler(degrees)); }
  Vec3 localScale() const { return m_localScale; }
  void set_localScale(Vec3 scale);
  // Back to the parent's origin, unturned and unscaled.
  void resetLocalPlacement();

  // Placement in the world; right for inactive objects too.
  Vec3 position() const { return Vec3(worldMatrix()[3]); }
  void set_position(Vec3 position);
  Quat rotation() const;
  void set_rotation(Quat rotation);
  Vec3 eulerAngles() const { return toEuler(rotation()); }
  void set_eulerAngles(Vec3 degrees) { set_rotation(fromEuler(degrees)); }
  Vec3 worldScale() const;
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  void lookAt(Vec3 target, Vec3 up = {0, 1, 0});
  Vec3 localToWorld(Vec3 point) const { return Vec3(worldMatrix() * Vec4(point, 1)); }
  // An axis with a scale of zero gives zero.
  Vec3 worldToLocal(Vec3 point) const;
  const Mat4& worldMatrix() const {
    if (m_matrixIsStale) refreshMatrix();
    return m_worldMatrix;
  }
  // Differs whenever the world matrix may: lets a renderer keep what it has built.
  uint32_t placementVersion() const { return worldMatrix(), m_placementVersion; }

  // Components. `T` may be a base class; searches go depth first, from this object.
  template <class T>
  Ref<T> addComponent() {
    return static_cast<T*>(addComponent(componentTypeOf<T>()).get());
  }
  Ref<Component> addComponent(const ComponentType& type);
  template <class T>
  Ref<T> getOrAddComponent() {
    const Ref<T> found = getComponent<T>();
    return found ? found : addComponent<T>();
  }
  template <class T>
  Ref<T> getComponent() const {
    return static_cast<T*>(firstHere(&isA<T>));
  }
  template <class T>
  std::vector<Ref<T>> getComponents() const {
    return refsTo<T>(allHere(&isA<T>));
  }
  template <class T>
  Ref<T> getComponentInParents() const {
    return static_cast<T*>(firstAbove(&isA<T>));
  }
  // `Search::ActiveOnly` skips deactivated objects below this one, but never this one.
  template <class T>
  Ref<T> getComponentInChildren(Search search = Search::ActiveOnly) const {
    return static_cast<T*>(firstBelow(&isA<T>, search));
  }
  template <class T>
  std::vector<Ref<T>> getComponentsInChildren(Search search = Search::ActiveOnly) const {
    return refsTo<T>(allBelow(&isA<T>, search));
  }
  // Those on the active objects of all scenes.
  template <class T>
  static std::vector<Ref<T>> findComponents() {
    return refsTo<T>(allInScenes(&isA<T>));
  }
  template <class T>
  static Ref<T> findComponent() {
    const std::vector<Ref<T>> all = findComponents<T>();
    return all.empty() ? nullptr : all.front();
  }

  // Calls the handler of that name on each of this object's components that has one, while the
  // object is active. False when none has.
  bool sendMessage(std::string_view handler, const Message& message = {});
  // The same, here and on every active object below.
  void broadcastMessage(std::string_view handler, const Message& message = {});

  // Without a copy, for engine code that does not change the tree while it walks it.
  std::span<const std::unique_ptr<SceneObject>> ownedChildren() const { return m_children; }
  std::span<const std::unique_ptr<Component>> ownedComponents() const { return m_components; }

 private:
  friend class Lifecycle;
  using Filter = bool (*)(const Component&);

  explicit SceneObject(std::string_view name) : m_name(name) {}

  template <class T>
  static bool isA([[maybe_unused]] const Component& component) {
    if constexpr (std::is_same_v<T, Component>) {
      return true;
    } else {
      return dynamic_cast<const T*>(&component) != nullptr;
    }
  }
  template <class T>
  static std::vector<Ref<T>> refsTo(const std::vector<Component*>& components) {
    std::vector<Ref<T>> refs;
    for (Component* component : components) refs.push_back(static_cast<T*>(component));
    return refs;
  }

  Component* firstHere(Filter filter) const;
  Component* firstAbove(Filter filter) const;
  Component* firstBelow(Filter filter, Search search) const;
  std::vector<Component*> allHere(Filter filter) const;
  std::vector<Component*> allBelow(Filter filter, Search search) const;
  static std::vector<Component*> allInScenes(Filter filter);

  void markMoved();
  void refreshMatrix() const;

  // What moving and drawing an object reads first, together in as few cache lines as may be.
  bool m_activeSelf = true;
  bool m_activeInHierarchy = false;
  bool m_isEnding = false;
  mutable bool m_matrixIsStale = true;
  int32_t m_layer = 0;
  Vec3 m_localPosition;
  Quat m_localRotation;
  Vec3 m_localScale{1, 1, 1};
  std::vector<std::unique_ptr<SceneObject>> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
  SceneObject* m_parent = nullptr;
  mutable uint32_t m_placementVersion = 0;
  mutable Mat4 m_worldMatrix;

  // Set on the roots of a scene only.
  Scene* m_scene = nullptr;

  std::string m_name;
  std::string m_tag;
};

// Clones a tree, live or prototype, as its name + "(Clone)" with its local placement. Handles into
// the tree point into the clone. When the clone is active, `onCreate` has run on return.
Ref<SceneObject> instantiate(Ref<SceneObject> original, Ref<SceneObject> parent = {});

// At the end of the frame, or after `delay` seconds of game time. Harmless twice and on nothing.
void destroy(Ref<SceneObject> object, float delay = 0);
// Only the component; its object stays.
void destroy(Ref<Component> component);
// Runs the hooks and makes the handles false now. `this` still lasts until the end of the frame.
void destroyNow(Ref<SceneObject> object);
void destroyNow(Ref<Component> component);

inline Ref<SceneObject> Component::object() const { return m_carrier; }

template <class T>
Ref<T> Component::getComponent() const {
  return object()->template getComponent<T>();
}
template <class T>
Ref<T> Component::getComponentInParents() const {
  return object()->template getComponentInParents<T>();
}
template <class T>
Ref<T> Component::getComponentInChildren(Search search) const {
  return object()->template getComponentInChildren<T>(search);
}
template <class T>
std::vector<Ref<T>> Component::getComponentsInChildren(Search search) const {
  return object()->template getComponentsInChildren<T>(search);
}

}  // namespace engine
