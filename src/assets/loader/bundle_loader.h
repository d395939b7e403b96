#pragma once

#include "assets/catalog/bundle_info.h"
#include "assets/download/storage.h"
#include "assets/utility/cache.h"
#include "assets/utility/callback_list.h"
#include "assets/utility/object_pool.h"
#include "assets/utility/request_queue.h"

namespace engine {
class AssetBundle;
}

struct Bundle;
using BundleHandle = Utility::Cache<Bundle>::Handle;
// The handle is empty on failure. Keep a copy to keep the bundle loaded.
using BundleCallback = Callback<void(const std::string& name, const BundleHandle& handle)>;

// One loaded bundle.
struct Bundle : Utility::IPooledObject {
  std::string name;
  Ptr<AssetBundle> bundle;
  std::vector<BundleHandle> dependencies;

  void clean() override { *this = {}; }
  // Absent when the bundle lacks it. Damage is logged as an error, and gives nothing too.
  Ptr<Asset> loadAsset(const std::string& asset_name, const AssetInfo& info) const;
};

// The loaded bundles. Unloading one keeps the assets that were taken from it.
class BundleCache : public Utility::Cache<Bundle> {
 public:
  static constexpr size_t LIMIT_BUNDLES = 256;

  ~BundleCache() override { Cache::removeAll(true); }

  std::unique_ptr<Bundle> createBundle() { return m_bundle_pool.Pop(); }
  // Unloads every bundle that no handle holds.
  virtual void clean();
  void removeAll() override { clean(); }
  void removeAll(bool /*force_destroy*/) override { clean(); }

 private:
  // What it depends on is let go before the bundle itself is unloaded.
  void destroy(std::unique_ptr<Bundle> instance) override {
    instance->dependencies.clear();
    m_bundle_pool.Push(std::move(instance));
  }

  Utility::ObjectPool<Bundle> m_bundle_pool{LIMIT_BUNDLES};
};

// Loads installed bundle files into the cache. A load ends within the call that starts it, so
// requests wait only while too many loads are nested in each other's callbacks.
class BundleLoader : public Component {
 public:
  static constexpr int32_t LIMIT_LOADING = 32;

  // False when the cache or the storage is missing.
  bool initialize(Ref<BundleCache> bundle_cache, Ptr<IStorage> storage,
                  int32_t limit_loading = LIMIT_LOADING);
  // Every waiter hears of failure.
  void finalize();

  // The file is `install_dir` + `bundle_name`; `compressed` says that it is scrambled.
  BundleHandle load(const std::string& bundle_name, const std::string& install_dir,
                    bool compressed);
  void addRequest(std::string bundle_name, std::string install_dir, int32_t priority,
                  bool compressed, const BundleCallback& callback,
                  const Utility::Master& master = {});

 private:
  struct Request : Utility::IPooledObject {
    std::string bundle_name;
    std::string install_dir;
    int32_t priority = 0;
    bool compressed = true;
    Utility::CallbackList<std::string, BundleHandle> callbacks;

    void clean() override { *this = {}; }
    virtual bool Equals(const Request& other) const {
      return bundle_name == other.bundle_name && install_dir == other.install_dir;
    }
    virtual size_t GetHashCode() const {
      return std::hash<std::string>{}(bundle_name) ^ std::hash<std::string>{}(install_dir);
    }
  };

  // `step` names the caller in the log. Nothing when the bundle cannot be read or built; an empty
  // handle when the cache already holds one of that name.
  std::optional<BundleHandle> read(const std::string& bundle_name, const std::string& path,
                                   bool compressed, std::string_view step);
  Ptr<AssetBundle> open(const std::string& bundle_name, const std::string& path, bool compressed,
                        std::string_view step) const;
  void execRequest();
  void runRequest(Request& request);
  std::unique_ptr<Request> leaveRunning(const Request& request);

  Utility::RequestQueue<Request> m_wait_requests;
  // The innermost last.
  std::vector<std::unique_ptr<Request>> m_exec_requests;
  Utility::ObjectPool<Request> m_req_pool;
  Ref<BundleCache> m_bundle_cache;
  Ptr<IStorage> m_storage;
  int32_t m_limit_loading = LIMIT_LOADING;
};
