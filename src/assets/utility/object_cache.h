#pragma once

#include <list>

#include "engine/prelude.h"

namespace Utility {

// Keeps the most recently used assets loaded, up to a limit.
class ObjectCache {
 public:
  static constexpr int64_t LIMIT_OBJECTS = 32;

  struct CacheObject {
    Ptr<Asset> obj;
  };

  int64_t _total_objects() const { return m_total_objects; }
  // 0 or less is no limit.
  int64_t _limit_objects() const { return m_limit_objects; }
  void set__limit_objects(int64_t limit) { m_limit_objects = limit; }

  bool initialize(int64_t limit_objects) {
    clean();
    m_limit_objects = limit_objects;
    return true;
  }
  // Also brings back the default limit.
  void clean() {
    m_cache.clear();
    m_history.clear();
    m_total_objects = 0;
    m_limit_objects = LIMIT_OBJECTS;
  }

  bool add(const std::string& name, Ptr<Asset> obj) {
    if (CacheObject* found = getCacheObject(name)) {
      found->obj = std::move(obj);
    } else {
      m_cache.emplace(name, CacheObject{std::move(obj)});
      m_history.push_back(name);
      ++m_total_objects;
    }
    while (m_limit_objects > 0 && m_total_objects > m_limit_objects) {
      --m_total_objects;
      m_cache.erase(m_history.front());
      m_history.pop_front();
    }
    return true;
  }

  Ptr<Asset> get(const std::string& name) {
    const CacheObject* found = getCacheObject(name);
    return found ? found->obj : nullptr;
  }
  // Null when absent. A hit counts as the latest use.
  CacheObject* getCacheObject(const std::string& name) {
    const auto found = m_cache.find(name);
    if (found == m_cache.end()) return nullptr;
    m_history.remove(name);
    m_history.push_back(name);
    return &found->second;
  }

 private:
  int64_t m_total_objects = 0;
  int64_t m_limit_objects = LIMIT_OBJECTS;
  std::unordered_map<std::string, CacheObject> m_cache;
  // Every name once, the least recently used first.
  std::list<std::string> m_history;
};

}  // namespace Utility
