// The file loader's way from a name to an asset: download the bundle, load it and its dependencies,
// take the asset out. Repeated requests for one asset or bundle share one chain.

#include "assets/download/downloader.h"
#include "assets/file_loader.h"
#include "assets/utility/debug_log.h"

using Utility::LoaderLog;

// A step of a chain, bound to the set-up that began it. Downloads and queued bundle loads answer
// later; one that answers after `finalize` finds requests of the same name made since `initialize`,
// which it must not complete, and is dropped.
template <class Step>
auto FileLoader::bindStep(Step step) {
  // The number is copied when the step is bound. A step bound at 3 that answers after `finalize`
  // has moved the count to 4 is dropped by the test below.
  return bind(this, [this, step, generation = m_generation](const auto&... args) -> void {
    if (generation != m_generation) return;
    if constexpr (std::is_member_function_pointer_v<Step>) {
      (this->*step)(args...);
    } else {
      step(args...);
    }
  });
}

// Recursive over the dependencies, and done when it returns. It does not fetch a missing file: the
// result is then empty. The bundle has to be listed even if it is cached.
BundleHandle FileLoader::loadBundle(const std::string& bundleName) {
  const Ptr<BundleInfo> info = m_catalog ? m_catalog->GetBundleInfo(bundleName) : nullptr;
  if (info && m_bundle_cache.isExist(bundleName)) return m_bundle_cache.getHandle(bundleName);

  BundleHandle handle;
  if (info && m_bundle_loader)
    handle = m_bundle_loader->load(bundleName, _install_dir(), info->settings.compress);
  if (!handle) {
    LoaderLog::outputErrorLog("FileLoader.loadBundle( {0} ) failed.", bundleName);
    return {};
  }
  // It is in the cache by now, so a cycle of dependencies ends.
  for (const std::string& dependency : info->dependencies) {
    if (loadBundle(dependency)) continue;
    // A bundle that lacks a dependency must not stay in the cache, or the next call would return
    // it at once. Dependencies that did load before the failing one stay cached.
    m_bundle_cache.remove(bundleName);
    return {};
  }
  return handle;
}

// Answers from the cache, joins a pending request, refuses, or starts a new one, in that order.
// The callback may run before this returns in each case but that of joining.
void FileLoader::loadBundleAsync(const std::string& bundleName, int32_t priority,
                                 const BundleCallback& callback, const Master& master) {
  if (const BundleHandle cached = m_bundle_cache.getHandle(bundleName)) {
    LoaderLog::outputLog("FileLoader.loadBundleAsync( {0} ) : Find from cache.", bundleName);
    return callback(bundleName, cached);
  }
  if (m_load_bundle_requests.contains(bundleName)) {
    LoaderLog::outputLog("FileLoader.loadBundleAsync( {0} ) : Already requested.", bundleName);
    // The priority of the first request stands; a later one does not change it.
    return m_load_bundle_requests[bundleName]->callbacks.add(callback, master);
  }
  // Without a catalog, as while shutting down, nothing is listed.
  const Ptr<BundleInfo> info = m_catalog ? m_catalog->GetBundleInfo(bundleName) : nullptr;
  if (!info) {
    LoaderLog::outputLog("FileLoader.loadBundleAsync( {0} ) : Not exist.", bundleName);
    return callback(bundleName, {});
  }
  // Refused only when both hold: the download type is switched off and the easy type is not
  // APPEND.
  if (!isDownloadForDlType(info->settings.dl_type) &&
      info->settings.easy_type != BundleSettings::Type::APPEND) {
    LoaderLog::outputLog("FileLoader.loadBundleAsync( {0} ) : Not Dl_Type FULL.", bundleName);
    return callback(bundleName, {});
  }

  LoaderLog::outputLog("FileLoader.loadBundleAsync( {0} ) : New request.", bundleName);
  // The request has to be in the map, complete with its callback, before the steps below:
  // `onDownloadComplete` and `onBundle` look it up by name and may run within this very call.
  // After that `request` may be back in the pool and must not be touched.
  LoadBundleRequest& request = *(m_load_bundle_requests[bundleName] = m_load_bundle_req_pool.Pop());
  request.bundleName = bundleName;
  request.priority = priority;
  request.loader = this;
  request.bundleInfo = info;
  request.callbacks.add(callback, master);
  if (!needsDownload(bundleName, *info)) return onDownloadComplete(bundleName, true);
  LoaderLog::outputLog("FileLoader.updateBundle( {0} )", bundleName);
  m_downloader->addRequest(bundleName, m_source_url, _install_dir(), priority,
                           bindStep(&FileLoader::onDownloadComplete));
}

// Runs after a download, or directly when none was needed. It needs the request to be still in the
// map.
void FileLoader::onDownloadComplete(const std::string& bundleName, bool success) {
  LoaderLog::outputLog("FileLoader.onDownloadComplete( {0} )", bundleName);
  // A synchronous load may have cached it meanwhile.
  const BundleHandle cached = m_bundle_cache.getHandle(bundleName);
  // Either way the loader's queue is skipped: a failed download has nothing to open, and a cached
  // bundle is open already.
  if (!success || cached) return onBundle(bundleName, success ? cached : BundleHandle());

  const LoadBundleRequest& request = *m_load_bundle_requests.at(bundleName);
  m_bundle_loader->addRequest(request.bundleName, request.loader->_install_dir(), request.priority,
                              request.bundleInfo->settings.compress,
                              bindStep(&FileLoader::onBundle));
}

// The name must have a pending request, as the extracted node is used without a test. Taking it
// out before the callbacks run means that a callback asking for the same bundle does not join a
// request that is just being answered.
void FileLoader::onBundle(const std::string& bundleName, const BundleHandle& handle) {
  auto request = std::move(m_load_bundle_requests.extract(bundleName).mapped());
  if (handle && !request->bundleInfo->dependencies.empty()) {
    request->handle = handle;
    return loadDependencies(std::move(request));
  }
  auto callbacks = request->callbacks.take();
  callbacks.invoke(bundleName, handle);
  request->callbacks.giveBack(std::move(callbacks));
  m_load_bundle_req_pool.Push(std::move(request));
}

void FileLoader::loadDependencies(std::unique_ptr<LoadBundleRequest> request) {
  // Copied out because the request moves into `m_dependency_waits` below, and dependencies that
  // answer at once can finish it and return it to the pool while the loop still reads
  // `info->dependencies`.
  const Ptr<BundleInfo> info = request->bundleInfo;
  const std::string bundleName = request->bundleName;
  const int32_t priority = request->priority;
  const uint32_t wait = ++m_last_dependency_wait;
  m_dependency_waits.emplace(wait, std::move(request));
  // Runs once for each dependency and looks the wait up by number, since an earlier answer may
  // have ended it.
  const auto onDependency = [=, this](const std::string&, const BundleHandle& dependency) {
    const auto waiting = m_dependency_waits.find(wait);
    // Another one has failed already.
    if (waiting == m_dependency_waits.end()) return;
    LoadBundleRequest& gathering = *waiting->second;
    if (dependency) {
      gathering.dependencies.push_back(dependency);
      // With three dependencies, the first two answers return here and the third goes on to
      // complete the bundle.
      if (gathering.dependencies.size() < info->_num_dependencies()) return;
      // The bundle's handle now holds its dependencies, so they stay referenced as long as it
      // does.
      gathering.handle->dependencies = std::move(gathering.dependencies);
    } else {
      // Left in the cache, it would be handed out next time as if it were complete.
      m_bundle_cache.remove(bundleName);
    }
    // Handle and callbacks are taken out before `Push`, because cleaning the request gives them
    // up. The callbacks come last and rely on nothing in the request.
    const BundleHandle result = dependency ? gathering.handle : BundleHandle();
    std::unique_ptr<LoadBundleRequest> done =
        std::move(m_dependency_waits.extract(waiting).mapped());
    const auto callbacks = done->callbacks.take();
    m_load_bundle_req_pool.Push(std::move(done));
    callbacks.invoke(bundleName, result);
  };
  // A failure does not end the loop: the remaining dependencies are still asked for, and their
  // answers find the wait gone.
  for (const std::string& dependency : info->dependencies) {
    loadBundleAsync(dependency, priority, bindStep(onDependency));
  }
}

void FileLoader::loadAssetAsync(const std::string& asset_name, const AssetInfo& asset_info,
                                int32_t priority, bool retain, const AssetCallback& callback,
                                const Master& master) {
  // The lookup creates an empty slot for a new name, so a null pointer means that no request is
  // pending.
  std::unique_ptr<LoadAssetRequest>& request = m_load_asset_requests[asset_name];
  if (request) {
    LoaderLog::outputLog("FileLoader.loadAsync( {0} ) : Already requested.", asset_name);
    // Whoever joins shares the priority and the `retain` of the first request.
    return request->callbacks.add(callback, master);
  }

  request = m_load_asset_req_pool.Pop();
  request->asset_name = asset_name;
  request->asset_info = asset_info;
  request->priority = priority;
  request->retain = retain;
  request->loader = this;
  request->callbacks.add(callback, master);
  // Last, because a cached or refused bundle answers within this call, and `onAssetBundle` then
  // removes the entry that `request` refers to.
  loadBundleAsync(asset_info.bundle_name, request->priority,
                  bindStep([this, asset_name](const std::string&, const BundleHandle& handle) {
                    onAssetBundle(asset_name, handle);
                  }));
}

void FileLoader::onAssetBundle(const std::string& asset_name, const BundleHandle& handle) {
  // Taken out first, so `isLoading` no longer counts this asset while its callbacks run, and one
  // that asks for it again starts a new request.
  auto request = std::move(m_load_asset_requests.extract(asset_name).mapped());
  const std::string& name = request->asset_name;
  const Ptr<Asset> asset = handle ? handle->loadAsset(name, request->asset_info) : nullptr;
  if (asset && request->retain) m_retain_assets.add(name, asset);
  auto callbacks = request->callbacks.take();

  if (asset) {
    callbacks.invoke(name, asset);
  } else {
    LoaderLog::outputErrorLog("FileLoader.loadAsset() : {0} load failed.", name);
    // Answers before it returns, which is why the lambda may capture `callbacks` by reference.
    loadFromResources(name, [&](const std::string& built_in_name, const Ptr<Asset>& built_in) {
      callbacks.invoke(built_in_name, built_in);
    });
  }
  request->callbacks.giveBack(std::move(callbacks));
  m_load_asset_req_pool.Push(std::move(request));
  // After the callbacks, so that receivers have had their chance to take hold of the asset before
  // unused ones are unloaded. Without a handle no bundle was added, and there is nothing to check.
  if (handle) checkMemory();
}
