/*
 * Turns asset names into loaded assets, and sets up and tears down what that takes. A name is
 * normalised, then looked for among the retained assets, then in the catalog, whose entry names
 * the bundle to open; a name that the catalog does not list goes to the built-in resources.
 * `load`, and `loadAsync` for an uncompressed bundle, answer before they return, while a
 * compressed bundle goes through a queued chain of requests. `initialize` has to come first for
 * bundles to be found, since no lookup succeeds without `m_catalog`. Both ways share the retained
 * assets and the bundle cache.
 */
#include "assets/file_loader.h"

#include "assets/asset_host.h"
#include "assets/download/downloader.h"
#include "assets/utility/debug_log.h"
#include "assets/utility/storage_util.h"
#include "engine/device/device.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "shared/global/global.h"

namespace {

constexpr std::string_view kSecondaryCatalog = "settings/secondary.csv";
// In bytes: 90 << 20 is 94,371,840. The shift is done in `int` before it is widened, so a count of
// 2048 or more would no longer fit.
constexpr int64_t kHighMemoryThreshold = 90 << 20;
constexpr int64_t kLowMemoryThreshold = 50 << 20;

// An unload of unused assets. The engine's takes no time, so it has finished once it is made.
struct UnloadUnusedAssets : Operation {
  UnloadUnusedAssets() { AssetStore::unloadUnused(); }
  bool isDone() const override { return true; }
};

// Turns the engine's exception into a null asset, so that callers can still answer their callback,
// with nothing, when no built-in resource has the name.
Ptr<Asset> loadBuiltIn(const std::string& name) {
  try {
    return Resources::load(name);
  } catch (const Error& error) {
    logError("{}", error.what());
    return nullptr;
  }
}

}  // namespace

// It owns the callbacks of its assets, so that they die with it.
struct FileLoader::LoadMultiAssetsRequest : Object {
  // Counts list entries, not distinct names: {"a", "a", "b"} makes 3.
  int32_t num_requests = 0;
  int32_t num_loaded = 0;
  int32_t num_failed = 0;
  FileLoader::AssetMap resource_map;
  FileLoader::AssetsCallback callback;
  Utility::Master master;

  // True once every asset has answered.
  bool count(const std::string& name, const Ptr<Asset>& asset) {
    if (asset) {
      ++num_loaded;
      // For a name that is listed twice the first entry stays, yet `num_loaded` has gone up both
      // times, as it must to reach `num_requests`.
      resource_map.emplace(name, asset);
    } else {
      ++num_failed;
    }
    return num_loaded + num_failed == num_requests;
  }
};

FileLoader::FileLoader() = default;
FileLoader::~FileLoader() = default;

std::string FileLoader::GetInstallDir() { return StorageUtil::persistentDataPath() + "/patch/"; }

std::string FileLoader::GetOldDataDir() { return StorageUtil::installTargetPath() + "/patch/"; }

// "ui/window.png" becomes "ui/window", while "data/list.csv" keeps its extension. A name that is
// nothing but its extension is kept too, since stripping it would leave an empty name, which the
// loads reject.
std::string FileLoader::modifyAssetName(std::string_view asset_name) {
  const std::string_view extension = extensionOf(asset_name);
  if (extension == ".exp") FileLoader::outputErrorLog("**** CHECK_EXT ****");
  const bool keeps_it =
      std::ranges::count(OMIT_EXTENSIONS, extension) > 0 || extension == asset_name;
  return std::string(keeps_it ? asset_name : withoutExtension(asset_name));
}

// The retained assets, the pending requests and the catalog lookups use the name in this form, so
// "Resources/ui/a.png" and "ui/a" share one entry. The prefix is matched with its case and removed
// once; "Resources/" alone becomes empty and is rejected.
std::string FileLoader::normalise(std::string_view assetName) {
  constexpr std::string_view kPrefix = "Resources/";
  if (assetName.starts_with(kPrefix)) assetName.remove_prefix(kPrefix.size());
  return modifyAssetName(assetName);
}

void FileLoader::onCreate() {
  AssetSource::onCreate();
  // Lets the asset store have the bundle of an asset opened by name, through `openBundleOf`.
  AssetStore::setBundleOpener(bind(this, &FileLoader::openBundleOf));
  // They come with the loader, which binds them when it is initialized.
  object()->getOrAddComponent<BundleLoader>();
  object()->getOrAddComponent<BundleDownloader>();
}

bool FileLoader::initialize() {
  // `m_catalog` doubles as the mark of being set up: it is set here, reset by `finalize`, and
  // tested by both to make a repeated call do nothing.
  if (m_catalog) return true;
  makeFolder(GetInstallDir());
  m_catalog = makePtr<FileCatalog>();
  m_retain_assets.initialize(-1);
  m_storage = makePtr<LocalStorage>();
  m_bundle_loader = object()->getOrAddComponent<BundleLoader>();
  // The bundle loader works on this object's own cache, so what it loads is found by `loadBundle`
  // and `loadBundleAsync`.
  m_bundle_loader->initialize(&m_bundle_cache, m_storage);
  m_downloader = object()->getOrAddComponent<BundleDownloader>();
  m_downloader->initialize(m_catalog);
  // The secondary catalog is optional; without it set-up still succeeds.
  if (std::optional<std::string> text = Resources::read(kSecondaryCatalog)) {
    m_catalog->ParseCatalogFile(std::move(*text), false, FileCatalog::Target::Secondary);
  }
  return true;
}

void FileLoader::finalize() {
  if (!m_catalog) return;
  // Waiters that ask again when they hear of the failure find no catalog, and get only what is
  // built in.
  const Ptr<FileCatalog> catalog = std::exchange(m_catalog, nullptr);
  // Both members are emptied before their `finalize` runs, so a callback that comes from inside it
  // already sees a loader that is shut down: `DownloadBundleAsync`, for one, answers with failure
  // instead of queueing anew.
  std::exchange(m_downloader, nullptr)->finalize();
  std::exchange(m_bundle_loader, nullptr)->finalize();
  // A bundle whose download is being answered right now, by a callback that shut the loader down,
  // is no longer in either queue; its waiters hear of failure here.
  while (!m_load_bundle_requests.empty()) onBundle(m_load_bundle_requests.begin()->first, {});
  std::exchange(m_storage, nullptr)->clean();
  m_bundle_cache.clean();
  m_retain_assets.clean();
  // Their dependencies have failed by now; what is left waits for answers that will be dropped.
  m_dependency_waits.clear();
  m_load_asset_req_pool.Clean();
  m_load_bundle_req_pool.Clean();
  // Moved on only after the queues have been shut down. Steps that answer from within those calls
  // still carry the current number and are let through; the ones that come later are dropped.
  ++m_generation;
  catalog->Clean();
  m_source_url.clear();
  m_install_dir.clear();
}

const std::string& FileLoader::_install_dir() {
  if (m_install_dir.empty()) m_install_dir = GetInstallDir();
  return m_install_dir;
}

// The base needs its own closing "/": "base/" gives "base/Android/patch/". While the result is
// empty, `needsDownload` does not ask for a bundle merely because its file is missing.
void FileLoader::setSourceURL(std::string_view source_url) {
  m_source_url = source_url.empty() ? "" : fmt::format("{}Android/patch/", source_url);
}

// Empties the catalog but keeps the object, so the loader still counts as set up.
void FileLoader::clearCatalog() {
  if (m_catalog) m_catalog->Clean();
}

void FileLoader::ClearLocalStorage() {
  if (m_storage) m_storage->clean();
}

// Expects a name that is already normalised. Without a catalog it finds nothing, which sends the
// loads on to the built-in resources.
std::optional<AssetInfo> FileLoader::findAsset(std::string_view name) const {
  return m_catalog ? m_catalog->GetAssetInfo(name) : std::nullopt;
}

// The handle can be let go, since `loadBundle` leaves the bundle in the cache.
void FileLoader::openBundleOf(std::string_view assetName) {
  if (const auto info = findAsset(normalise(assetName))) loadBundle(info->bundle_name);
}

// A bundle that cannot be opened answers with nothing and returns false. One that opens but does
// not yield the asset falls back to the built-in resource instead, and then the result is true
// even if that is missing too.
bool FileLoader::load(std::string_view assetName, const AssetCallback& callback, bool retain) {
  const std::string name = normalise(assetName);
  if (name.empty()) {
    callback(name, nullptr);
    return false;
  }
  Ptr<Asset> asset = loadFromCache(name);
  if (const std::optional<AssetInfo> info = findAsset(name); info && !asset) {
    const BundleHandle handle = loadBundle(info->bundle_name);
    if (!handle) {
      FileLoader::outputErrorLog("FileLoader.load( {0} ) : {1} load failed.", name,
                                 info->bundle_name);
      callback(name, nullptr);
      return false;
    }
    asset = handle->loadAsset(name, *info);
    if (asset && retain) m_retain_assets.add(name, asset);
  }
  callback(name, asset ? asset : loadBuiltIn(name));
  return true;
}

bool FileLoader::loadAsync(std::string_view assetName, const AssetCallback& callback,
                           const Master& master, int32_t priority, bool retain) {
  const std::string name = normalise(assetName);
  if (name.empty()) return false;
  if (const Ptr<Asset> retained = loadFromCache(name)) {
    callback(name, retained);
    return true;
  }

  const std::optional<AssetInfo> info = findAsset(name);
  // `info` can only be set while there is a catalog, so `m_catalog` may be used here.
  const Ptr<BundleInfo> bundle = info ? m_catalog->GetBundleInfo(info->bundle_name) : nullptr;
  if (!bundle) return loadFromResources(name, callback);
  if (!bundle->settings.compress) return load(assetName, callback);
  loadAssetAsync(name, *info, priority, retain, callback, master);
  return true;
}

// If the second of three names is empty, the first has been asked for but the third never is. At
// most one answer is counted of three, so the callback stays silent, as the result false implies.
bool FileLoader::loadAsync(std::span<const std::string> asset_names, const AssetsCallback& callback,
                           const Master& master, int32_t priority, bool keep_bundle) {
  if (asset_names.empty()) return false;
  const auto request = makePtr<LoadMultiAssetsRequest>();
  request->num_requests = static_cast<int32_t>(asset_names.size());
  request->callback = callback;
  request->master = master;
  // The callback keeps the request, its owner, alive until every asset has answered.
  const AssetCallback collect = [request](const std::string& name, const Ptr<Asset>& asset) {
    if (request->count(name, asset) && !request->master.isGone()) {
      request->callback(request->resource_map);
    }
  };
  for (const std::string& name : asset_names) {
    // Only a rejected name gives no answer. One whose bundle cannot be loaded has answered with
    // nothing, and must not hold up the others.
    if (!loadAsync(name, collect, request.get(), priority, keep_bundle) && normalise(name).empty())
      return false;
  }
  return true;
}

Ptr<Asset> FileLoader::loadFromCache(const std::string& asset_name) {
  return m_retain_assets.get(asset_name);
}

bool FileLoader::loadFromResources(const std::string& asset_name, const AssetCallback& callback) {
  if (asset_name.empty()) return false;
  callback(asset_name, loadBuiltIn(asset_name));
  return true;
}

// Unlike `loadFromResources`, it never calls back before it returns.
bool FileLoader::loadFromResourcesAsync(std::string asset_name, AssetCallback callback) {
  if (asset_name.empty()) return false;
  startRoutine(loadOnNextFrame(std::move(asset_name), std::move(callback)));
  return true;
}

// The parameters are taken by value on purpose: the coroutine outlives the call that starts it,
// and references to the caller's strings would dangle after the wait.
Routine FileLoader::loadOnNextFrame(std::string asset_name, AssetCallback callback) {
  co_await nextFrame();
  loadFromResources(asset_name, callback);
}

void FileLoader::loadText(std::string_view path, TextCallback on_loaded) {
  // `loadAsync` gives no callback for an empty name, so the answer has to be given here.
  if (normalise(path).empty()) return on_loaded(std::nullopt);
  loadAsync<TextAsset>(path, [on_loaded](Ptr<TextAsset> file) {
    on_loaded(file ? std::optional(file->text()) : std::nullopt);
  });
}

// Only the callbacks go. The requests stay, so their bundles go on loading and `isLoading` stays
// true until they are answered.
void FileLoader::removeCallback(const Object* master) {
  for (const auto& [name, request] : m_load_asset_requests) request->callbacks.remove(master);
}

// Counts the queued asset requests alone, not bundles that were asked for directly nor built-in
// resources due on the next frame.
bool FileLoader::isLoading() const { return !m_load_asset_requests.empty(); }

void FileLoader::outputLoadingList() const {
  for (const auto& [name, request] : m_load_asset_requests) {
    Dbg::Log(fmt::format("Waiting ... asset_name = {0}", name));
  }
}

bool FileLoader::isExistFileInPatch(std::string_view assetName) const {
  return findAsset(normalise(assetName)).has_value();
}

void FileLoader::checkMemory() {
  const int64_t used = Device::allocatedBytes();
  const int64_t threshold =
      Global::isSystemMemoryHigh() ? kHighMemoryThreshold : kLowMemoryThreshold;
  // Use equal to the threshold does not clear yet.
  if (!m_auto_clearcache || used <= threshold) return;
  FileLoader::outputWarningLog("pre used mem size = {0}", used);
  clearCache(false);
  FileLoader::outputWarningLog("post used mem size = {0}", Device::allocatedBytes());
  for (const auto& [name, bundle] : m_bundle_cache._cache_objs()) {
    FileLoader::outputWarningLog("bundle : {0}", name);
  }
}

void FileLoader::clearCache(bool clearAll) {
  AssetHost::clearing_cache();
  const auto logCounts = [this] {
    FileLoader::outputWarningLog("num retain_assets = {0}", m_retain_assets._total_objects());
    FileLoader::outputWarningLog("num bundle_cache  = {0}", m_bundle_cache._count());
  };
  logCounts();
  // References are given up before the unload below, which reclaims only what nothing uses any
  // more.
  if (clearAll) m_retain_assets.clean();
  m_bundle_cache.clean();
  logCounts();
  if (!unloadUnusedAssetsAsync || unloadUnusedAssetsAsync->isDone()) {
    unloadUnusedAssetsAsync = makePtr<UnloadUnusedAssets>();
  }
}

Ptr<Operation> FileLoader::clearAllCache() {
  clearCache(true);
  // Starts an unload of its own whatever `clearCache` did, so the caller gets an operation that
  // began after the caches were emptied.
  unloadUnusedAssetsAsync = makePtr<UnloadUnusedAssets>();
  return unloadUnusedAssetsAsync;
}
