#pragma once

#include "assets/utility/object_pool.h"

namespace Utility {

// In whose name something was asked for, held weakly: an object, or nobody.
class Master {
 public:
  Master(const Object* object = nullptr) : m_id(object ? object->objectId() : ObjectId{}) {}
  template <class T>
  Master(Ref<T> object) : m_id(object.id()) {}

  bool isGone() const { return m_id != ObjectId{} && !m_id.alive(); }
  bool is(const Object* object) const { return object && m_id == object->objectId(); }

 private:
  ObjectId m_id;
};

template <class T1, class T2>
struct CallbackListFunc {
  using type = engine::Callback<void(const T1&, const T2&)>;
};
template <class T>
struct CallbackListFunc<T, void> {
  using type = engine::Callback<void(const T&)>;
};

// The completion callbacks that one pending request collects from all its askers: of two arguments,
// or of one as `CallbackList<T>`. Its entries are recycled through a pool of its own.
template <class T1, class T2 = void>
class CallbackList {
 public:
  using Func = typename CallbackListFunc<T1, T2>::type;

  // One asker's callback and, held weakly, in whose name it asked.
  struct Callback : IPooledObject {
    Func func;
    Master master;

    void create(const Func& callback, const Master& owner) {
      func = callback;
      master = owner;
    }
    void clean() override {
      func = nullptr;
      master = {};
    }
  };

  CallbackList() = default;
  CallbackList(CallbackList&&) noexcept = default;
  // Takes the other's entries in place of its own; the idle ones stay here for reuse, so a record
  // that is reset by assignment keeps them.
  CallbackList& operator=(CallbackList&& rhs) noexcept {
    if (this == &rhs) return *this;
    removeAll();
    m_callbacks = std::exchange(rhs.m_callbacks, {});
    return *this;
  }
  ~CallbackList() { removeAll(); }

  void add(const Func& func, const Master& master = {}) {
    if (!func) return;
    std::unique_ptr<Callback> entry = m_cb_pool.Pop();
    entry->create(func, master);
    m_callbacks.push_back(std::move(entry));
  }
  // Takes over the entries of `rhs`, which is left empty.
  void add(CallbackList&& rhs) {
    std::ranges::move(rhs.m_callbacks, std::back_inserter(m_callbacks));
    rhs.m_callbacks.clear();
  }
  void remove(const Object* master) {
    if (!master) return;
    const auto [first, last] = std::ranges::stable_partition(
        m_callbacks,
        [&](const std::unique_ptr<Callback>& entry) { return !entry->master.is(master); });
    recycle(first, last);
  }
  void removeAll() { recycle(m_callbacks.begin(), m_callbacks.end()); }
  bool empty() const { return m_callbacks.empty(); }
  size_t _pooled() const { return m_cb_pool._count(); }

  // Moves the entries to the list returned, so that askers who arrive while they are called are
  // kept for the next result. `giveBack` returns them to this list's idle ones once called.
  CallbackList take() {
    CallbackList taken;
    taken.m_callbacks = std::exchange(m_callbacks, {});
    return taken;
  }
  void giveBack(CallbackList&& called) {
    called.recycle(called.m_callbacks.begin(), called.m_callbacks.end(), m_cb_pool);
  }

  // Calls those that are listed now. One that throws is reported, and the others still hear.
  template <class U = T2>
  requires(!std::is_void_v<U>) void invoke(const T1& arg_0,
                                           const std::type_identity_t<U>& arg_1) const {
    invoke([&](const Callback& entry) { entry.func(arg_0, arg_1); });
  }
  template <class U = T2>
  requires std::is_void_v<U>
  void invoke(const T1& arg_0) const {
    invoke([&](const Callback& entry) { entry.func(arg_0); });
  }
  // The same walk, handing each entry whose owner is still there to `pred`. It walks a copy, so a
  // callback may change the list.
  template <std::invocable<const Callback&> Pred>
  void invoke(Pred pred) const {
    std::vector<Callback> entries;
    entries.reserve(m_callbacks.size());
    for (const std::unique_ptr<Callback>& entry : m_callbacks) entries.push_back(*entry);
    for (const Callback& entry : entries) {
      if (!entry.master.isGone()) guarded([&] { pred(entry); });
    }
  }

 private:
  using Entries = std::vector<std::unique_ptr<Callback>>;

  void recycle(typename Entries::iterator first, typename Entries::iterator last) {
    recycle(first, last, m_cb_pool);
  }
  void recycle(typename Entries::iterator first, typename Entries::iterator last,
               ObjectPool<Callback>& into) {
    Entries gone(std::make_move_iterator(first), std::make_move_iterator(last));
    m_callbacks.erase(first, last);
    for (std::unique_ptr<Callback>& entry : gone) into.Push(std::move(entry));
  }

  Entries m_callbacks;
  ObjectPool<Callback> m_cb_pool;
};

}  // namespace Utility
