#pragma once

#include "assets/catalog/bundle_info.h"
#include "assets/loader/bundle_loader.h"
#include "assets/utility/callback_list.h"
#include "assets/utility/debug_log.h"
#include "assets/utility/object_cache.h"
#include "engine/io/asset_store.h"
#include "shared/singleton/asset_source.h"

class BundleDownloader;
class FileCatalog;

// Where every screen gets its assets: from the bundles that the catalog lists, downloaded on demand
// where need be, or else from the built-in resources.
//
//   fileLoader().loadAsync<Template>("03_UI_Assets/Cmn_Window02", bind(this, &Screen::onLoaded));
//
// A callback comes exactly once, often before the call returns, and with nothing on failure. It is
// dropped when its master is gone, as one made by `bind` is when its owner is.
class FileLoader : public AssetSource,
                   public Utility::ChannelLog<Utility::DebugLog::Channel::FILE_LOADER> {
 public:
  using Master = Utility::Master;
  using DL_Type = BundleSettings::DL_Type;
  // Names in results are normalised.
  using AssetCallback = Callback<void(const std::string& name, const Ptr<Asset>& asset)>;
  using AssetMap = std::map<std::string, Ptr<Asset>, std::less<>>;
  using AssetsCallback = Callback<void(const AssetMap& loaded)>;
  using DownloadCallback = Callback<void(const std::string& name, const bool& success)>;

  // The extensions that asset names keep.
  static constexpr std::array<std::string_view, 5> OMIT_EXTENSIONS{".csv", ".cfg", ".json", ".moc",
                                                                   ".mtn"};
  // The stored setting of an optional download type, by the type's name.
  static constexpr std::string_view DOWNLOADMODE_KEY_FMT = "{0}_DownloadMode";

  // With a closing "/".
  static std::string GetInstallDir();
  // Where an earlier install kept its bundles; the upkeep empties it when it is not the install
  // folder.
  static std::string GetOldDataDir();
  static std::string GetVersionFileName() { return GetInstallDir() + "version.dat"; }
  static std::string modifyAssetName(std::string_view asset_name);

  FileLoader();
  ~FileLoader() override;

  // Harmless when it is set up already. Until then only built-in resources load.
  bool initialize();
  void finalize();

  // Absent before `initialize`.
  const Ptr<FileCatalog>& _catalog() const { return m_catalog; }
  // Empty when there is no patch source.
  const std::string& _source_url() const { return m_source_url; }
  // Where bundles are downloaded to and loaded from, with a closing "/": `GetInstallDir()` unless
  // another is set, and again after `finalize`.
  const std::string& _install_dir();
  void set__install_dir(std::string install_dir) { m_install_dir = std::move(install_dir); }
  // Takes the login's base address; an empty one clears it.
  void setSourceURL(std::string_view source_url);
  void clearCatalog();
  void ClearLocalStorage();

  // At once, and never downloads. False for an empty name, and when the bundle cannot be loaded.
  bool load(std::string_view assetName, const AssetCallback& callback, bool retain = false);
  template <class T = Asset>
  Ptr<T> load(std::string_view assetName) {
    Ptr<Asset> loaded;
    load(assetName, [&](const std::string&, const Ptr<Asset>& asset) { loaded = asset; });
    return loaded.as<T>();
  }

  // False, without a callback, for an empty name. A smaller priority is served first.
  bool loadAsync(std::string_view assetName, const AssetCallback& callback,
                 const Master& master = {}, int32_t priority = 0, bool retain = false);
  // An asset of another type arrives as nothing.
  template <class T>
  bool loadAsync(std::string_view assetName,
                 const std::type_identity_t<Callback<void(Ptr<T>)>>& callback,
                 const Master& master = {}, bool retain = false) {
    const auto narrow = [callback](const std::string&, const Ptr<Asset>& asset) {
      callback(asset.as<T>());
    };
    return loadAsync(assetName, narrow, master, 0, retain);
  }
  // One callback with those that loaded. False, and no callback, for an empty list or an empty
  // name.
  bool loadAsync(std::span<const std::string> asset_names, const AssetsCallback& callback,
                 const Master& master = {}, int32_t priority = 0, bool keep_bundle = false);

  Ptr<Asset> loadFromCache(const std::string& asset_name);
  bool loadFromResources(const std::string& asset_name, const AssetCallback& callback);
  // On the next frame.
  bool loadFromResourcesAsync(std::string asset_name, AssetCallback callback);

  // With its dependencies, at once and without downloading. Nothing when the catalog does not list
  // it or it cannot be loaded.
  BundleHandle loadBundle(const std::string& bundleName);
  // Downloads the bundle first where need be. Repeated requests for one bundle share one load.
  void loadBundleAsync(const std::string& bundleName, int32_t priority,
                       const BundleCallback& callback, const Master& master = {});

  void loadText(std::string_view path, TextCallback on_loaded) override;
  void removeCallback(const Object* master) override;
  bool isLoading() const override;
  void outputLoadingList() const;

  // These ask the catalog alone: a built-in resource does not count.
  bool isExistFile(std::string_view assetName) const { return isExistFileInPatch(assetName); }
  bool isExistFileInPatch(std::string_view assetName) const;
  bool isExistFileInResources(std::string_view /*assetName*/) const { return false; }

  // Whether a load may clear the caches when much memory is in use. Battles turn it off.
  bool _auto_clearcache() const { return m_auto_clearcache; }
  void set__auto_clearcache(bool auto_clearcache) { m_auto_clearcache = auto_clearcache; }
  // Unloads what is unused; with `clearAll`, the retained assets too.
  void clearCache(bool clearAll);
  Ptr<Operation> clearAllCache();
  // Reclaims every unreferenced asset; the clean-up has finished when it returns.
  static void execGC();

  // Makes sure that a bundle, or an asset's, is installed and current, without loading it. A name
  // that the catalog does not know counts as a success. True when there was a bundle to see to.
  bool DownloadBundleAsync(const std::string& name, int32_t priority,
                           const DownloadCallback& callback = {});
  bool DownloadBundlesAsync(std::span<const std::string> names, int32_t priority,
                            Callback<void(bool all_succeeded)> callback = {});
  bool isDownloading() const;
  void CancelAllRequests();
  void CancelCardRequests();

  bool isDownloadForDlType(DL_Type dl_type) const;
  // Off deletes the type's bundles. On, for models and avatar parts, opens the download screen.
  void setDownloadModeForDLType(DL_Type dl_type, bool is_download);

  void removeAllFiles();
  // Deletes what is optional. The number of files, or -1 while loads are pending.
  int32_t removeAllAppendFiles();
  // Deletes what the catalog does not list.
  void removeGabageFiles();
  void removeBundleFiles(DL_Type dl_type);
  // Its file has been replaced: the next load opens the new one.
  void forgetBundle(const std::string& bundleName);
  static bool isExistBundleFile(std::string_view bundleName);

  // The loaded bundles, and the assets kept by name.
  const BundleCache& _bundle_cache() const { return m_bundle_cache; }
  const Utility::ObjectCache& _retain_assets() const { return m_retain_assets; }

  void onCreate() override;

 private:
  // One asset that is waited for; its bundle is on the way.
  struct LoadAssetRequest : Utility::IPooledObject {
    std::string asset_name;
    AssetInfo asset_info;
    int32_t priority = 0;
    bool retain = false;
    Ref<FileLoader> loader;
    Utility::CallbackList<std::string, Ptr<Asset>> callbacks;

    void clean() override { *this = {}; }
  };
  // One bundle that is waited for, and then its dependencies. The handles are given up by `clean`:
  // the dependencies' first, then its own.
  struct LoadBundleRequest : Utility::IPooledObject {
    std::string bundleName;
    int32_t priority = 0;
    Ref<FileLoader> loader;
    Ptr<BundleInfo> bundleInfo;
    BundleHandle handle;
    std::vector<BundleHandle> dependencies;
    Utility::CallbackList<std::string, BundleHandle> callbacks;

    void clean() override {
      dependencies.clear();
      *this = {};
    }
  };
  // The owner of the callbacks of a multi-asset load.
  struct LoadMultiAssetsRequest;

  static std::string normalise(std::string_view assetName);
  std::optional<AssetInfo> findAsset(std::string_view name) const;
  void openBundleOf(std::string_view assetName);
  bool needsDownload(const std::string& bundleName, const BundleInfo& bundle) const;
  Routine loadOnNextFrame(std::string asset_name, AssetCallback callback);
  void checkMemory();
  template <class Step>
  auto bindStep(Step step);
  void loadAssetAsync(const std::string& asset_name, const AssetInfo& asset_info, int32_t priority,
                      bool retain, const AssetCallback& callback, const Master& master);
  void onAssetBundle(const std::string& asset_name, const BundleHandle& handle);
  void onDownloadComplete(const std::string& bundleName, bool success);
  void onBundle(const std::string& bundleName, const BundleHandle& handle);
  void loadDependencies(std::unique_ptr<LoadBundleRequest> request);
  int32_t removeFilesBut(const std::function<bool(const BundleInfo&)>& stays);
  void removeOldDataFiles();

  Ptr<FileCatalog> m_catalog;
  Utility::ObjectCache m_retain_assets;
  BundleCache m_bundle_cache;
  Ptr<IStorage> m_storage;
  Ref<BundleLoader> m_bundle_loader;
  Ref<BundleDownloader> m_downloader;
  std::map<std::string, std::unique_ptr<LoadAssetRequest>> m_load_asset_requests;
  // Those whose bundle has not arrived yet.
  std::map<std::string, std::unique_ptr<LoadBundleRequest>> m_load_bundle_requests;
  // Those whose bundle has arrived and whose dependencies are on the way, by a number of their own.
  std::map<uint32_t, std::unique_ptr<LoadBundleRequest>> m_dependency_waits;
  uint32_t m_last_dependency_wait = 0;
  Utility::ObjectPool<LoadAssetRequest> m_load_asset_req_pool;
  Utility::ObjectPool<LoadBundleRequest> m_load_bundle_req_pool;
  // Counts the set-ups: `finalize` moves it on, so that the steps of a load begun before it (see
  // `bindStep`) drop an answer that comes afterwards instead of completing the requests of a
  // later `initialize`.
  uint32_t m_generation = 0;
  std::string m_source_url;
  // Empty stands for `GetInstallDir()`.
  std::string m_install_dir;
  bool m_auto_clearcache = true;
  // The last unload started by `clearCache`.
  Ptr<Operation> unloadUnusedAssetsAsync;
};

inline FileLoader& fileLoader() { return *ServiceLocator<FileLoader>::Instance(); }
