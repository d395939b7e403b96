#pragma once

#include <list>

#include "engine/prelude.h"

namespace Utility {

// Values by name that know which of them was used least recently.
template <class Value>
class RecentMap {
 public:
  size_t size() const { return m_history.size(); }

  // Counts as a use. Null when absent.
  Value* find(const std::string& name) {
    const auto found = m_places.find(name);
    if (found == m_places.end()) return nullptr;
    m_history.splice(m_history.end(), m_history, found->second);
    return &found->second->second;
  }

  // Counts as a use, and adds the name when it is new.
  Value& operator[](const std::string& name) {
    if (Value* value = find(name)) return *value;
    m_places[name] = m_history.insert(m_history.end(), {name, Value()});
    return m_history.back().second;
  }

  Value takeOldest() {
    Value oldest = std::move(m_history.front().second);
    m_places.erase(m_history.front().first);
    m_history.pop_front();
    return oldest;
  }

  void clear() {
    m_places.clear();
    m_history.clear();
  }

 private:
  using History = std::list<std::pair<std::string, Value>>;

  History m_history;
  std::unordered_map<std::string, typename History::iterator> m_places;
};

// Keeps the most recently used assets loaded, up to a limit.
class ObjectCache {
 public:
  static constexpr int64_t LIMIT_OBJECTS = 32;

  struct CacheObject {
    Ptr<Asset> obj;
  };

  // 0 or less is no limit.
  int64_t _limit_objects = LIMIT_OBJECTS;
  int64_t _total_objects() const { return std::ssize(m_cache); }

  bool initialize(int64_t limit_objects) {
    clean();
    _limit_objects = limit_objects;
    return true;
  }
  // Also brings back the default limit.
  void clean() {
    m_cache.clear();
    _limit_objects = LIMIT_OBJECTS;
  }

  bool add(const std::string& name, Ptr<Asset> obj) {
    m_cache[name].obj = std::move(obj);
    while (_limit_objects > 0 && _total_objects() > _limit_objects) m_cache.takeOldest();
    return true;
  }

  Ptr<Asset> get(const std::string& name) {
    const CacheObject* found = getCacheObject(name);
    return found ? found->obj : nullptr;
  }
  // Null when absent.
  const CacheObject* getCacheObject(const std::string& name) { return m_cache.find(name); }

 private:
  RecentMap<CacheObject> m_cache;
};

}  // namespace Utility
