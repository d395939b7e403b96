#pragma once

#include "engine/prelude.h"

namespace Utility {

// In whose name something was asked for, held weakly: an object, or nobody. The owner of a callback
// made by `bind` counts too, so such a caller need not name itself again.
class Master {
 public:
  Master(const Object* object = nullptr) : m_id(object ? object->objectId() : ObjectId{}) {}
  template <class T>
  Master(Ref<T> object) : m_id(object.id()) {}

  // Also stands for the owner of this callback. The first one given holds.
  Master orOwnerOf(const CallbackBase& callback) const {
    Master both = *this;
    if (!m_callback) both.m_callback = callback;
    return both;
  }

  bool isGone() const { return m_id != ObjectId{} && !m_id.alive(); }
  bool is(const Object* object) const {
    return object && (m_id == object->objectId() || m_callback.belongsTo(object));
  }

 private:
  ObjectId m_id;
  CallbackBase m_callback;
};

// The completion callbacks that one pending request collects from all its askers.
template <class... Args>
class CallbackList {
 public:
  using Func = Callback<void(const Args&...)>;

  void add(const Func& func, const Master& master = {}) {
    if (func) m_callbacks.push_back({func, master.orOwnerOf(func)});
  }
  void add(const CallbackList& rhs) {
    m_callbacks.insert(m_callbacks.end(), rhs.m_callbacks.begin(), rhs.m_callbacks.end());
  }
  void remove(const Object* master) {
    std::erase_if(m_callbacks, [&](const Entry& entry) { return entry.master.is(master); });
  }
  void removeAll() { m_callbacks.clear(); }
  bool empty() const { return m_callbacks.empty(); }

  // Empties the list and returns what it held.
  CallbackList take() { return std::exchange(*this, {}); }

  struct Entry {
    Func func;
    Master master;
  };

  // Calls those that are listed now. One that throws is reported, and the others still hear.
  void invoke(const Args&... args) const {
    invoke([&](const Entry& entry) { entry.func(args...); });
  }
  // The same walk, handing each entry whose owner is still there to `pred`.
  template <std::invocable<const Entry&> Pred>
  void invoke(Pred pred) const {
    for (const Entry& entry : std::vector(m_callbacks)) {
      if (!entry.master.isGone()) guarded([&] { pred(entry); });
    }
  }

 private:
  std::vector<Entry> m_callbacks;
};

}  // namespace Utility
