#pragma once

#include "engine/prelude.h"

namespace Utility {

// Named instances, counted by reference: one for the cache, and one for each handle.
template <class T>
class Cache : public Object {
 public:
  struct CacheObject {
    std::unique_ptr<T> instance;
    int32_t ref_count = 1;
  };
  using Map = std::map<std::string, Ptr<CacheObject>, std::less<>>;

  // One counted reference, given up when it is destroyed. A copy is a clone.
  class Handle {
   public:
    Handle() = default;
    Handle(const Handle& other) : Handle(other.m_master, other.m_name, other.m_cache_obj) {}
    Handle& operator=(Handle other) {
      std::swap(m_master, other.m_master);
      std::swap(m_name, other.m_name);
      std::swap(m_cache_obj, other.m_cache_obj);
      return *this;
    }
    ~Handle() { Dispose(); }

    // False once it is disposed, or its instance destroyed.
    explicit operator bool() const { return m_cache_obj && m_cache_obj->instance; }
    T* operator->() const {
      if (!*this) throwAbsent(typeid(T*));
      return m_cache_obj->instance.get();
    }
    const std::string& name() const { return m_name; }
    // Null once the handle is disposed or the instance destroyed.
    T* instance() const { return m_cache_obj ? m_cache_obj->instance.get() : nullptr; }
    // Another counted reference on the same entry; an empty handle when this one is disposed.
    Handle clone() const { return *this; }

    void Dispose() {
      const Ptr<CacheObject> entry = std::exchange(m_cache_obj, nullptr);
      const std::string name = std::exchange(m_name, {});
      if (entry && m_master) m_master->onReleaseHandle(name, *entry);
    }

   private:
    friend class Cache;
    Handle(Ref<Cache> master, std::string name, Ptr<CacheObject> entry)
        : m_master(master), m_name(std::move(name)), m_cache_obj(std::move(entry)) {
      if (m_cache_obj) ++m_cache_obj->ref_count;
    }

    Ref<Cache> m_master;
    std::string m_name;
    Ptr<CacheObject> m_cache_obj;
  };

  Cache() = default;
  Cache(const Cache&) = delete;
  // Forced, as instances may hold handles to each other.
  ~Cache() override { Cache::removeAll(true); }

  size_t _count() const { return m_cache_objs.size(); }
  const Map& _cache_objs() const { return m_cache_objs; }
  bool isExist(std::string_view name) const { return m_cache_objs.contains(name); }

  // False when the name is taken; the caller then keeps its instance.
  bool add(const std::string& name, std::unique_ptr<T>&& instance) {
    if (isExist(name)) return false;
    m_cache_objs[name] = makePtr<CacheObject>(CacheObject{std::move(instance)});
    return true;
  }
  // Also gives a handle on the new entry.
  bool add(const std::string& name, std::unique_ptr<T>&& instance, Handle& handle) {
    if (!add(name, std::move(instance))) return false;
    handle = getHandle(name);
    return true;
  }

  Handle getHandle(std::string_view name) {
    const auto found = m_cache_objs.find(name);
    return found == m_cache_objs.end() ? Handle() : Handle(this, found->first, found->second);
  }

  int32_t getRefCount(std::string_view name) const {
    const auto found = m_cache_objs.find(name);
    return found == m_cache_objs.end() ? 0 : found->second->ref_count;
  }

  virtual void remove(const std::string& name) { remove(name, false); }
  // Unless it is forced, the instance lasts until its last handle goes.
  virtual void remove(const std::string& name, bool force_destroy) {
    if (const auto entry = m_cache_objs.extract(name)) release(*entry.mapped(), force_destroy);
  }

  virtual void removeAll() { removeAll(false); }
  virtual void removeAll(bool force_destroy) {
    for (const auto& [name, entry] : std::exchange(m_cache_objs, {})) {
      release(*entry, force_destroy);
    }
  }

 protected:
  virtual void release(CacheObject& entry, bool force_destroy) {
    const bool was_last = --entry.ref_count == 0;
    if (entry.instance && (was_last || force_destroy)) destroy(std::move(entry.instance));
  }
  virtual void destroy(std::unique_ptr<T> /*instance*/) {}
  // A handle on the entry was given up.
  virtual void onReleaseHandle(const std::string& /*name*/, CacheObject& entry) {
    release(entry, false);
  }

 private:
  Map m_cache_objs;
};

}  // namespace Utility
