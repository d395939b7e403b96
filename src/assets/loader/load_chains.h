#pragma once

#include "assets/file_loader.h"
#include "assets/loader/bundle_loader.h"
#include "assets/utility/object_cache.h"

struct FileLoader::LoadAssetRequest {
  std::string asset_name;
  AssetInfo asset_info;
  int32_t priority = 0;
  bool retain = false;
  Ref<FileLoader> loader;
  Utility::CallbackList<std::string, Ptr<Asset>> callbacks;

  void clean() { *this = {}; }
};

// The handles are given up by `clean`: the dependencies' first, then its own.
struct FileLoader::LoadBundleRequest {
  std::string bundleName;
  int32_t priority = 0;
  Ref<FileLoader> loader;
  Ptr<BundleInfo> bundleInfo;
  BundleHandle handle;
  std::vector<BundleHandle> dependencies;
  Utility::CallbackList<std::string, BundleHandle> callbacks;

  void clean() {
    dependencies.clear();
    *this = {};
  }
};

// The file loader's way from a name to an asset: download the bundle, load it and its dependencies,
// take the asset out. Repeated requests for one asset or bundle share one chain.
class LoadChains : public Object {
 public:
  LoadChains(Ref<FileLoader> loader, Ref<BundleLoader> bundle_loader);

  Utility::ObjectCache m_retain_assets;
  BundleCache m_bundle_cache;
  const Ptr<IStorage> m_storage = makePtr<LocalStorage>();

  // With its dependencies, at once and without downloading.
  BundleHandle loadBundle(const std::string& bundleName);
  void loadBundleAsync(const std::string& bundleName, int32_t priority,
                       const BundleCallback& callback, const Utility::Master& master = {});

  void loadAssetAsync(const std::string& asset_name, const AssetInfo& asset_info, int32_t priority,
                      bool retain, const FileLoader::AssetCallback& callback,
                      const Utility::Master& master);
  void removeCallback(const Object* master);
  std::vector<std::string> pendingAssets() const;
  bool isLoading() const { return !m_load_asset_requests.empty(); }

  // Every waiter hears of failure; then the storage, the caches and the pools are emptied.
  void finalize();

 private:
  using LoadAssetRequest = FileLoader::LoadAssetRequest;
  using LoadBundleRequest = FileLoader::LoadBundleRequest;

  void onAssetBundle(const std::string& asset_name, const BundleHandle& handle);
  void onDownloadComplete(const std::string& bundleName, bool success);
  void onBundle(const std::string& bundleName, const BundleHandle& handle);
  void loadDependencies(const Ptr<LoadBundleRequest>& request);

  Ref<FileLoader> m_loader;
  Ref<BundleLoader> m_bundle_loader;
  std::map<std::string, std::unique_ptr<LoadAssetRequest>> m_load_asset_requests;
  // Those whose bundle has not arrived yet.
  std::map<std::string, std::unique_ptr<LoadBundleRequest>> m_load_bundle_requests;
  Utility::ObjectPool<LoadAssetRequest> m_load_asset_req_pool;
  Utility::ObjectPool<LoadBundleRequest> m_load_bundle_req_pool;
};
