#pragma once

#include "engine/core/callback.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {

class Camera;
class ComponentType;
class SceneObject;

// What a message, a button or a clip event may hand to a handler that it calls by name.
using Message =
    std::variant<std::monostate, Ref<SceneObject>, std::string, int32_t, float, bool, Vec2>;

// Which objects a search below an object looks at.
enum class Search { ActiveOnly, All };

// A piece of behaviour on a scene object. The constructor only sets fields: the object and the
// template's values are there from `onCreate` on.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Ref<SceneObject> object() const;
  const ComponentType& componentType() const { return *m_componentType; }

  // A component gets its frame hooks while it is enabled and its object is active in the hierarchy.
  bool enabled() const { return m_isEnabled; }
  void set_enabled(bool enabled);
  bool isActiveAndEnabled() const { return m_isLive; }

  // The searches of `SceneObject`, from this component's object.
  template <class T>
  Ref<T> getComponent() const;
  template <class T>
  Ref<T> getComponentInParents() const;
  template <class T>
  Ref<T> getComponentInChildren(Search search = Search::ActiveOnly) const;
  template <class T>
  std::vector<Ref<T>> getComponentsInChildren(Search search = Search::ActiveOnly) const;

  // Runs the routine's first step now, and the rest on later frames. Routines end with their owner
  // and when its object is deactivated; on an inactive object none starts.
  RoutineHandle startRoutine(Routine routine, std::string_view name = {});
  void stopRoutine(std::string_view name);
  void stopAllRoutines();

  // Timed calls run on game time, active or not, until they are cancelled or the component ends.
  void callAfter(float delay, Action call, std::string_view name = {});
  void callRepeating(float delay, float interval, Action call, std::string_view name = {});
  bool isCallPending(std::string_view name) const;
  void cancelCall(std::string_view name);
  void cancelAllCalls();

  // Calls the handler of that name. False when this component has none.
  bool receive(std::string_view handler, const Message& message = {});

  // Once, as soon as the object is active in the hierarchy, enabled or not.
  virtual void onCreate() {}
  // Once, before the first of the frame hooks below.
  virtual void onFirstFrame() {}
  virtual void onFixedStep() {}
  virtual void onFrame() {}
  virtual void onLateFrame() {}
  virtual void onEnabled() {}
  virtual void onDisabled() {}
  // Only when `onCreate` has run. Handles to what is destroyed along with it are still true.
  virtual void onDestroyed() {}
  virtual void onAppPause(bool /*paused*/) {}
  virtual void onAppFocus(bool /*focused*/) {}
  // Immediate-mode drawing, over all cameras.
  virtual void onOverlayGui() {}
  // For every camera that draws.
  virtual void onPreCull(Camera& /*camera*/) {}
  virtual void onPreRender(Camera& /*camera*/) {}
  virtual void onPostRender(Camera& /*camera*/) {}

  // Once per template, when it is loaded and the fields are set. Throw to refuse their values.
  virtual void onTemplateLoaded() {}
  // On a clone, after its bound fields were copied and before `onCreate`: copies any other state.
  virtual void onCloned(const Component& /*original*/) {}

  // The end of the chain that `COMPONENT` builds.
  using Described = Component;
  template <class = void>
  static void describe(ComponentType&) {}

 private:
  friend class SceneObject;
  friend class World;
  friend class Lifecycle;
  friend class RoutineScheduler;

  SceneObject* m_carrier = nullptr;
  const ComponentType* m_componentType = nullptr;
  bool m_isEnabled = true;
  bool m_isLive = false;
  bool m_wasCreated = false;
  bool m_hadFirstFrame = false;
  bool m_isEnding = false;
  bool m_hasStartedRoutines = false;
  // One bit for each hook list that holds this component.
  uint16_t m_listedHooks = 0;
};

}  // namespace engine
