#include "assets/loader/bundle_loader.h"

#include "assets/utility/debug_log.h"
#include "assets/utility/scramble.h"
#include "engine/io/bundle.h"
#include "engine/io/files.h"

using Utility::LoaderLog;

namespace {

constexpr std::string_view kQueuedStep = "BundleLoader.execRequest";

}  // namespace

Ptr<Asset> Bundle::loadAsset(const std::string& asset_name, const AssetInfo& info) const {
  // The top of a bundle stands for the default folder, so that assets name each other there just as
  // the built-in ones do.
  const std::string folder = info.base_dir == AssetInfo::kDefaultBaseDir ? "" : info.base_dir;
  try {
    return bundle->load(folder + asset_name + info.extension);
  } catch (const Error& error) {
    logError("{}", error.what());
    return nullptr;
  }
}

void BundleCache::clean() {
  // Unloading one bundle can leave those that it depended on unused.
  while (true) {
    const auto unused = std::ranges::find_if(
        _cache_objs(), [](const auto& entry) { return entry.second->ref_count == 1; });
    if (unused == _cache_objs().end()) return;
    remove(unused->first);
  }
}

bool BundleLoader::initialize(Ref<BundleCache> bundle_cache, Ptr<IStorage> storage,
                              int32_t limit_loading) {
  finalize();
  if (!bundle_cache || !storage) return false;
  m_bundle_cache = bundle_cache;
  m_storage = std::move(storage);
  m_limit_loading = limit_loading;
  return true;
}

void BundleLoader::finalize() {
  // A running load leaves its list itself as soon as its callbacks are done; taking it away here,
  // from inside one of them, would free the record that the load is still using.
  for (size_t i = 0; i < m_exec_requests.size(); ++i) {
    m_exec_requests[i]->callbacks.take().invoke(m_exec_requests[i]->bundle_name, {});
  }
  for (const auto& request : m_wait_requests.takeIf([](const Request&) { return true; })) {
    request->callbacks.invoke(request->bundle_name, {});
  }
  m_req_pool.Clean();
  m_bundle_cache = nullptr;
  m_storage = nullptr;
  m_limit_loading = LIMIT_LOADING;
}

BundleHandle BundleLoader::load(const std::string& bundle_name, const std::string& install_dir,
                                bool compressed) {
  LoaderLog::outputLog("BundleLoader.load( {0} ) : install_dir = {1}", bundle_name, install_dir);
  return read(bundle_name, install_dir + bundle_name, compressed, "BundleLoader.load")
      .value_or(BundleHandle{});
}

std::optional<BundleHandle> BundleLoader::read(const std::string& bundle_name,
                                               const std::string& path, bool compressed,
                                               std::string_view step) {
  // A queued scrambled bundle learns that its file is missing from the failed read.
  const bool reads_unseen = compressed && step == kQueuedStep;
  if (!m_storage || !isSafeName(bundle_name) || (!reads_unseen && !m_storage->exists(path))) {
    LoaderLog::outputErrorLog("{0}( {1} ) : File not exists.", step, bundle_name);
    return std::nullopt;
  }
  const Ptr<AssetBundle> opened = open(bundle_name, path, compressed, step);
  if (!opened) return std::nullopt;

  std::unique_ptr<Bundle> record = m_bundle_cache->createBundle();
  record->name = bundle_name;
  record->bundle = opened;
  BundleHandle handle;
  m_bundle_cache->add(bundle_name, std::move(record), handle);
  return handle;
}

Ptr<AssetBundle> BundleLoader::open(const std::string& bundle_name, const std::string& path,
                                    bool compressed, std::string_view step) const {
  try {
    if (!compressed) return AssetBundle::openFile(path);
    std::string data;
    const auto decode = [](std::string& bytes) { Utility::Scramble::Decode(bytes); };
    if (m_storage->load(path, data, decode)) return AssetBundle::openBytes(std::move(data), path);
    if (step == kQueuedStep) {
      LoaderLog::outputWarningLog("{0}( {1} ) : IStorage.Load() failed.", step, bundle_name);
    } else {
      LoaderLog::outputWarningLog("BundleHandle.load( {0} ) failed.", bundle_name);
    }
  } catch (const Error& error) {
    logError("{}", error.what());
    // Recorded as current, it would fail for ever; missing, it is fetched again.
    guarded([&] { removeFile(path); });
  }
  return nullptr;
}

void BundleLoader::addRequest(std::string bundle_name, std::string install_dir, int32_t priority,
                              bool compressed, const BundleCallback& callback,
                              const Utility::Master& master) {
  std::unique_ptr<Request> request = m_req_pool.Pop();
  request->bundle_name = std::move(bundle_name);
  request->install_dir = std::move(install_dir);
  request->priority = priority;
  request->compressed = compressed;
  request->callbacks.add(callback, master);
  // The request may be gone once it has been handed on.
  const std::string name = request->bundle_name;
  LoaderLog::outputLog("BundleLoader.addRequest( {0} ) : install_dir = {1}", name,
                       request->install_dir);
  for (const auto& running : m_exec_requests) {
    if (!running->Equals(*request)) continue;
    LoaderLog::outputLog("BundleLoader.addRequest( {0} ) : Now processing.", name);
    return running->callbacks.add(std::move(request->callbacks));
  }
  if (!m_wait_requests.add(std::move(request))) {
    return LoaderLog::outputLog("BundleLoader.addRequest( {0} ) : Already requested.", name);
  }
  LoaderLog::outputLog("BundleLoader.addRequest( {0} ) : New request.", name);
  execRequest();
}

// Starts at most one request; each one that ends steps the queue again.
void BundleLoader::execRequest() {
  if (m_wait_requests.empty() || std::ssize(m_exec_requests) >= m_limit_loading) return;
  runRequest(*m_exec_requests.emplace_back(m_wait_requests.takeFirst()));
}

void BundleLoader::runRequest(Request& request) {
  LoaderLog::outputLog("BundleLoader.execRequest( {0} ) : install_dir = {1}", request.bundle_name,
                       request.install_dir);
  const std::optional<BundleHandle> handle =
      read(request.bundle_name, request.install_dir + request.bundle_name, request.compressed,
           kQueuedStep);
  if (handle) {
    // Askers may join from within a callback.
    while (!request.callbacks.empty()) {
      auto called = request.callbacks.take();
      called.invoke(request.bundle_name, *handle);
      request.callbacks.giveBack(std::move(called));
    }
    m_req_pool.Push(leaveRunning(request));
  } else {
    std::unique_ptr<Request> failed = leaveRunning(request);
    auto called = failed->callbacks.take();
    called.invoke(failed->bundle_name, {});
    failed->callbacks.giveBack(std::move(called));
    m_req_pool.Push(std::move(failed));
  }
  execRequest();
}

std::unique_ptr<BundleLoader::Request> BundleLoader::leaveRunning(const Request& request) {
  const auto place = std::ranges::find_if(
      m_exec_requests,
      [&](const std::unique_ptr<Request>& each) { return each.get() == &request; });
  std::unique_ptr<Request> record = std::move(*place);
  m_exec_requests.erase(place);
  return record;
}
