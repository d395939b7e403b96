#pragma once

#include "engine/prelude.h"
#include "shared/singleton/ozm_component.h"

// The bases of everything that exists at most once. `Instance()` may create, for `TSingleton` and
// `ServiceLocator`; `getInstance()` never does.

namespace singleton {

// Owns the plain single instances. `World::reset` ends them, the youngest first.
void keep(std::unique_ptr<Object> instance);
void discard(Object* instance);

// A new object named after the type, out of reach of scene loads.
Ref<SceneObject> makeCarrier(const std::type_info& type);
void adoptService(Ref<SceneObject> service);

}  // namespace singleton

// A manager without a scene object, made on first use.
template <class T, class Base = Object>
class TSingleton : public Base {
 public:
  static Ref<T> Instance() {
    if (!m_instance) {
      auto made = std::make_unique<T>();
      m_instance = made.get();
      singleton::keep(std::move(made));
      if constexpr (requires { m_instance->onInstanceMade(); }) m_instance->onInstanceMade();
    }
    return m_instance;
  }

  static Ref<T> getInstance() { return m_instance; }

  // Forgets the instance now and frees it at the end of the frame, so it may be the caller.
  static void delete_() { singleton::discard(m_instance.get()); }

 private:
  static inline Ref<T> m_instance;
};

// A component that is reached by its type from its creation to its destruction. A subclass that
// overrides either hook calls this class's.
template <class T, class Base>
class TPlacedSingleton : public Base {
 public:
  static Ref<T> Instance() { return m_instance; }
  static Ref<T> getInstance() { return m_instance; }

  void onCreate() override {
    m_instance = static_cast<T*>(this);
    Base::onCreate();
  }

  // An older one that goes after a newer has taken its place leaves the newer reachable.
  void onDestroyed() override {
    if (isRegistered()) m_instance = nullptr;
    Base::onDestroyed();
  }

 protected:
  bool isRegistered() const { return m_instance.id() == this->objectId(); }

  static inline Ref<T> m_instance;
};

// A placed single component that code may also make, on an object of its own.
template <class T, class Base = OZMComponent>
class TComponentSingleton : public TPlacedSingleton<T, Base> {
  using Placed = TPlacedSingleton<T, Base>;

 public:
  static Ref<T> createInstance() {
    if (!Placed::m_instance) {
      Placed::m_instance = singleton::makeCarrier(typeid(T))->template addComponent<T>();
      m_independence = true;
    }
    return Placed::m_instance;
  }

  static void delete_() { destroy(Ref<Component>(Placed::m_instance)); }

  static void deleteSceneObject() {
    if (Placed::m_instance) destroy(Placed::m_instance->object());
  }

  void onDestroyed() override {
    if (Placed::isRegistered() && std::exchange(m_independence, false)) deleteSceneObject();
    Placed::onDestroyed();
  }

 private:
  static inline bool m_independence = false;
};

// Its object is the parent of every other service's.
class ServiceLocatorRoot : public Component {
 public:
  // Disables every component of the active objects but the root itself.
  static void pause();
};

// Holds one service component of a type, across scene loads.
template <class T>
class ServiceLocator {
 public:
  // Makes one when given nothing. An earlier one is replaced, not destroyed.
  static void set(Ref<T> instance = {}) {
    if (!instance) instance = singleton::makeCarrier(typeid(T))->template addComponent<T>();
    implementation = instance;
    refTarget = instance;
    if constexpr (std::is_same_v<T, ServiceLocatorRoot>) {
      instance->object()->surviveLoads();
    } else {
      singleton::adoptService(instance->object());
    }
    isInisitallized = true;
  }

  // A service whose object has gone without `delete_` is made again, so that callers that need
  // it always have one.
  static Ref<T> Instance() {
    if (!isInisitallized || !refTarget) set();
    return getInstance();
  }

  static Ref<T> getInstance() { return refTarget; }

  static void delete_() {
    if (!implementation) return;
    isInisitallized = false;
    refTarget = nullptr;
    destroy(std::exchange(implementation, nullptr)->object());
  }

 private:
  static inline Ref<T> implementation;
  // What `getInstance` reads; it is nothing once the service's object has gone.
  static inline Ref<T> refTarget;
  static inline bool isInisitallized = false;
};
