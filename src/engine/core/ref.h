#pragma once

#include "engine/core/error.h"

namespace engine {

class Object;

// Names one object for as long as it lives, and nothing afterwards.
struct ObjectId {
  uint32_t slot = 0;
  uint32_t generation = 0;

  bool alive() const { return generation != 0 && s_slots[slot].generation == generation; }
  Object* object() const { return alive() ? s_slots[slot].object : nullptr; }
  bool operator==(const ObjectId&) const = default;

 private:
  friend class Object;
  struct Slot {
    Object* object;
    uint32_t generation;
    uint32_t nextFree;
  };
  static Slot* s_slots;
};

// Anything that a `Ref` can point at or a callback can belong to: scene objects, components,
// managers and their helpers. Main thread only. A copy is a new object.
class Object {
 public:
  Object();
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  ObjectId objectId() const { return m_objectId; }
  bool alive() const { return m_objectId.alive(); }

  // Makes every `Ref` to this object false and ends its callbacks, ahead of its destructor.
  void expire();

  static size_t liveCount();

 private:
  ObjectId m_objectId;
};

// Expires the object at once and frees it at the end of the frame, so that it may be the caller.
void retire(std::unique_ptr<Object> object);

// A weak handle: false once its target is destroyed, and throws `AbsentError` when followed then.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : m_target(target), m_id(target ? target->objectId() : ObjectId{}) {}
  template <class U>
  Ref(const Ref<U>& other) requires std::is_convertible_v<U*, T*> : m_target(other.get()),
                                                                    m_id(other.id()) {}

  explicit operator bool() const { return m_id.alive(); }
  T* get() const { return m_id.alive() ? m_target : nullptr; }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    if (!m_id.alive()) throwAbsent(typeid(T*));
    return m_target;
  }

  // The same target as a `U`, or nothing when it is none.
  template <class U>
  Ref<U> as() const {
    return dynamic_cast<U*>(get());
  }

  ObjectId id() const { return m_id; }

  // All dead and empty handles are equal.
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return m_id.object() == other.id().object();
  }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* m_target = nullptr;
  ObjectId m_id;
};

}  // namespace engine
