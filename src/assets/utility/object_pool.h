#pragma once

#include "engine/prelude.h"

namespace Utility {

// A record that a pool hands out again: `clean` returns it to its freshly made state.
class IPooledObject {
 public:
  virtual ~IPooledObject() = default;
  virtual void clean() = 0;

 protected:
  IPooledObject() = default;
  IPooledObject(const IPooledObject&) = default;
  IPooledObject(IPooledObject&&) = default;
  IPooledObject& operator=(const IPooledObject&) = default;
  IPooledObject& operator=(IPooledObject&&) = default;
};

// A bounded stack of idle records.
template <class T>
requires std::derived_from<T, IPooledObject>
class ObjectPool {
 public:
  static constexpr int64_t LimitObjects = 16;

  // 0 is the default limit.
  explicit ObjectPool(int64_t limit = 0) : limitObjects(limit == 0 ? LimitObjects : limit) {}

  // Most idle records kept; a change does not drop those kept already.
  int64_t _limit_objects() const { return limitObjects; }
  void set__limit_objects(int64_t limit) { limitObjects = limit; }

  std::unique_ptr<T> Pop() {
    if (pool.empty()) return std::make_unique<T>();
    std::unique_ptr<T> record = std::move(pool.back());
    pool.pop_back();
    return record;
  }

  void Push(std::unique_ptr<T> record) {
    if (!record) return;
    record->clean();
    if (std::ssize(pool) < limitObjects) pool.push_back(std::move(record));
  }

  void Clean() { pool.clear(); }
  size_t _count() const { return pool.size(); }

 private:
  int64_t limitObjects;
  std::vector<std::unique_ptr<T>> pool;
};

}  // namespace Utility
