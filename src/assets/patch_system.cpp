/*
 * Drives an update through the download queue in two stages: the catalog first, held in memory,
 * then a download for each bundle selected from it. A stage sets `m_state` and keeps its caller's
 * callback in a pending request; the queue's events come back to the `onRecv` and `onRecvError`
 * handlers, which first check that both still fit. A bundle is recorded as installed after its
 * file on disk has passed a CRC-32 check. A stage with something to fetch ends in `succeed`,
 * `giveUp` or, for a cancelled catalog, `abandonCatalog`, and these empty the pending requests
 * before they call back.
 */
#include "assets/patch_system.h"

#include "assets/asset_host.h"
#include "assets/catalog/file_catalog.h"
#include "assets/file_loader.h"
#include "assets/utility/crc32.h"
#include "assets/utility/debug_log.h"
#include "engine/io/files.h"
#include "shared/text/str_table.h"

namespace {

using ErrorType = DownloadMgr::ErrorType;

constexpr int32_t kCatalogFailedText = 0;
constexpr int32_t kBundlesFailedText = 1;
constexpr int32_t kFilesPerSave = 32;

}  // namespace

bool PatchSystem::initialize(Ptr<FileCatalog> catalog, std::string source_url) {
  reset();
  m_catalog = std::move(catalog);
  m_source_url = std::move(source_url);
  return true;
}

void PatchSystem::reset() { startRun(State::NONE); }

// The state of a new run: nothing pending, nothing counted.
void PatchSystem::startRun(State state) {
  m_state = state;
  m_list_req.reset();
  m_data_req.reset();
  m_num_update_files = m_num_recved_files = 0;
  m_total_size = m_recved_size = 0;
  // Reset per run and not per file, so all downloads of one run draw on the same allowance of
  // retries.
  m_retry_count = 0;
}

// Hands over the pending callback, or an empty one when nothing is pending. It is copied out
// first, since resetting a request destroys the callback in it.
PatchSystem::ResultCallback PatchSystem::dropRequests() {
  ResultCallback callback = m_list_req ? m_list_req->callback : ResultCallback();
  if (m_data_req) callback = m_data_req->callback;
  m_list_req.reset();
  m_data_req.reset();
  return callback;
}

bool PatchSystem::isUpdating() const {
  return _state() == State::REQUEST_PATCHLIST || _state() == State::REQUEST_PATCHDATA;
}

bool PatchSystem::requestPatchList(ResultCallback callback) {
  if (!m_catalog || isUpdating()) return false;
  // Must come before the request is stored, because starting a run clears both pending requests.
  startRun(State::REQUEST_PATCHLIST);
  m_list_req = ListRequest{std::string(CATALOG_FNAME), std::move(callback)};

  const auto req = makePtr<DownloadMgr::LoadOnMemoryRequest>();
  req->source_url = m_source_url;
  req->request_path = m_list_req->catalog_fname;
  req->load_end_callback += bind(this, &PatchSystem::onRecv_PatchList);
  req->error_callback += bind(this, &PatchSystem::onRecvError_PatchList);
  // The queue's own dialog is turned off, as `giveUp` opens one when the retries are used up.
  req->show_err_dialog = false;
  DownloadMgr::Instance()->addLoadRequest(req);
  DownloadMgr::Instance()->startRequests();
  return true;
}

void PatchSystem::onRecv_PatchList(DownloadMgr::LoadOnMemoryRequest& req) {
  if (!m_list_req) return;
  if (_state() != State::REQUEST_PATCHLIST) return m_list_req.reset();
  // The request stays pending here, so that the error handler can still retry it or give up.
  if (!req.error().empty()) return;
  m_catalog->Clean();
  // Noise parses too, as lines of unknown kinds, and would have every installed file swept away.
  if (!m_catalog->ParseCatalogFile(req.GetByteData(), true) ||
      m_catalog->GetBundleMap().size() == 0) {
    return req.reject("The catalog is damaged");
  }
  // The order matters: the version file is read into the fresh catalog first, and lost bundles are
  // then struck out, which a later read could undo.
  m_catalog->LoadVersionFile(FileLoader::GetVersionFileName());
  forgetLostBundles();
  fileLoader().removeGabageFiles();
  succeed(State::READY_UPDATE);
}

// The loader does not fetch these on demand, so a lost one would be missing for good.
void PatchSystem::forgetLostBundles() {
  for (const auto& [name, bundle] : m_catalog->GetBundleMap()) {
    // Bundles of other types keep what the version file says, even when their file is absent.
    const bool is_normal = bundle->settings.type == BundleSettings::Type::NORMAL;
    if (is_normal && !FileLoader::isExistBundleFile(name)) bundle->local_crc = 0;
  }
}

bool PatchSystem::onRecvError_PatchList(DownloadMgr::IRequest& req, ErrorType type) {
  if (_state() != State::REQUEST_PATCHLIST || !m_list_req) return false;
  if (type == ErrorType::Cancel) return abandonCatalog();
  // The count is compared before it grows, so exactly `MAX_RETRY_COUNT` retries are made and the
  // next error ends the run.
  if (m_retry_count++ < MAX_RETRY_COUNT) {
    DownloadMgr::Instance()->retryLoadRequest(dynamic_cast<DownloadMgr::LoadOnMemoryRequest&>(req));
    return false;
  }
  giveUp(kCatalogFailedText, 0);
  return true;
}

// The queue is being emptied, so a copy would not stay in it: the fetch ends and its caller hears
// so, without a dialog, as whoever released the queue decides what follows.
bool PatchSystem::abandonCatalog() {
  const ResultCallback callback = dropRequests();
  // Back to `NONE` before the callback runs, so that the callback may ask for the catalog again.
  reset();
  callback(false);
  return false;
}

bool PatchSystem::requestPatchData(ResultCallback callback) {
  // The bundles are collected only if a run may start; otherwise the result is false and the
  // callback is not called.
  return canRequestData() && requestPatchData(getUpdateBundles(), std::move(callback));
}

bool PatchSystem::requestPatchData(int32_t category, ResultCallback callback) {
  return canRequestData() && requestPatchData(getUpdateBundles(category), std::move(callback));
}

bool PatchSystem::requestPatchData(DL_Type dl_type, ResultCallback callback) {
  return canRequestData() && requestPatchData(getUpdateBundles(dl_type), std::move(callback));
}

bool PatchSystem::requestPatchData(const Bundles& update_bundles, ResultCallback callback) {
  startRun(State::REQUEST_PATCHDATA);
  m_error_code = kNoError;
  // With nothing to fetch, the callback runs before this function returns, and no request is left
  // pending.
  if (update_bundles.empty()) {
    m_state = State::UPDATE_COMPLETED;
    callback(true);
    return true;
  }
  m_data_req = DataRequest{std::move(callback)};
  for (const auto& [name, bundle] : update_bundles) {
    // A bundle name may hold folders.
    const std::string folder(folderOf(joinPath(FileLoader::GetInstallDir(), name)));
    if (!folderExists(folder)) makeFolder(folder);
    const auto req = makePtr<DownloadMgr::DownloadRequest>();
    req->source_url = m_source_url;
    // The same name serves as source path, install path and the key by which `onRecv_PatchData`
    // finds the bundle in the catalog.
    req->request_path = req->install_path = name;
    req->install_target_path = FileLoader::GetInstallDir();
    req->expected_crc = bundle->patch_crc;
    req->install_end_callback += bind(this, &PatchSystem::onRecv_PatchData);
    req->error_callback += bind(this, &PatchSystem::onRecvError_PatchData);
    req->show_err_dialog = false;
    DownloadMgr::Instance()->addDownloadRequest(req);
    m_total_size += bundle->size;
  }
  // Set before the queue is started, because the last download is recognised by reaching this
  // number.
  m_num_update_files = static_cast<int32_t>(update_bundles.size());
  DownloadMgr::Instance()->startRequests();
  return true;
}

void PatchSystem::onRecv_PatchData(DownloadMgr::DownloadRequest& req) {
  if (!m_data_req) return;
  if (_state() != State::REQUEST_PATCHDATA) return m_data_req.reset();
  const Ptr<BundleInfo> bundle = m_catalog->GetBundleInfo(req.request_path);
  if (!bundle) {
    // The code is noted before the rejection, since `onRecvError_PatchData` passes it to the
    // dialog if the run ends there.
    m_error_code = kNotListed;
    return req.reject("The catalog does not list it");
  }
  // A download of another CRC-32 is not installed: the copy that was there is verified instead, so
  // that a damaged one never takes the place of a sound one.
  if (!req.error().empty() && !req.hasWrongCrc()) {
    m_error_code = kTransferError;
    return;
  }
  // The queue reports a `FileError` from here as a full disk, which is not retried.
  const std::string installed = joinPath(req.install_target_path, req.install_path);
  uint32_t crc = 0;
  if (!Utility::CRC32::Compute(installed, crc)) {
    m_error_code = kFileMissing;
    throw FileError("verify", installed, ENOENT);
  }
  if (crc != bundle->patch_crc) {
    m_error_code = kWrongCrc;
    throw FileError("verify", installed, EIO);
  }

  // Reached only with a matching checksum, so a failed download leaves the bundle's recorded
  // version as it was.
  bundle->local_ver = bundle->patch_ver;
  bundle->local_crc = crc;
  fileLoader().forgetBundle(req.request_path);
  m_recved_size += bundle->size;
  const bool was_last = ++m_num_recved_files == m_num_update_files;
  // Of 40 bundles, the first 39 pass 32 here and the last passes 0. The save comes before
  // `succeed`, so the caller hears of completion after it.
  m_catalog->SaveVersionFile(FileLoader::GetVersionFileName(), was_last ? 0 : kFilesPerSave);
  if (was_last) succeed(State::UPDATE_COMPLETED);
}

bool PatchSystem::onRecvError_PatchData(DownloadMgr::IRequest& req, ErrorType type) {
  if (_state() != State::REQUEST_PATCHDATA || !m_data_req) return false;
  // Only these two kinds are retried. Any other ends the run at once and, as the test comes first,
  // does not use up a retry.
  const bool may_pass = type == ErrorType::TimeOut || type == ErrorType::Other;
  if (may_pass && m_retry_count++ < MAX_RETRY_COUNT) {
    DownloadMgr::Instance()->retryDownloadRequest(dynamic_cast<DownloadMgr::DownloadRequest&>(req));
    return false;
  }
  // This leaves the state at `NONE`, so later errors from the same batch are turned away at the
  // top and open no further dialogs.
  giveUp(kBundlesFailedText, m_error_code);
  return true;
}

void PatchSystem::succeed(State state) {
  // Set before the callback runs, so that it sees the final state and can start the next stage
  // from within.
  m_state = state;
  dropRequests()(true);
}

void PatchSystem::giveUp(int32_t text_number, int32_t param) {
  PatchSystem::outputErrorLog("The update failed with code {}", param);
  m_state = State::UPDATE_FAILED;
  const ResultCallback callback = dropRequests();
  // Guarded, so that a callback that throws does not keep the dialog from opening or the state
  // from being reset.
  guarded([&] { callback(false); });
  openErrorDialog(text_number, param);
  reset();
}

// A failed catalog passes 0 and 0; failed bundles pass 1 and the last error code noted.
void PatchSystem::openErrorDialog(int32_t number, int32_t param) {
  AssetHost::open_error_dialog(StaticStrTable::format(StaticStrTable::DOWNLOAD, 1, number, param));
}

PatchSystem::Bundles PatchSystem::selectBundles(const SelectBundle& matches) const {
  Bundles selected;
  // Before `initialize` there is no catalog, and the selection is empty.
  if (!m_catalog) return selected;
  std::ranges::copy_if(m_catalog->GetBundleMap(), std::back_inserter(selected),
                       [&](const auto& entry) { return matches(*entry.second); });
  return selected;
}

PatchSystem::Bundles PatchSystem::getUpdateBundles_(const SelectBundle& selectFunc) const {
  return selectBundles([&](const BundleInfo& bundle) {
    // A given `selectFunc` replaces the test for `NORMAL` instead of adding to it, so a selection
    // by category can hold bundles of other types.
    return bundle.isChanged() && fileLoader().isDownloadForDlType(bundle.settings.dl_type) &&
           (selectFunc ? selectFunc(bundle) : bundle.settings.type == BundleSettings::Type::NORMAL);
  });
}

PatchSystem::Bundles PatchSystem::getUpdateBundles(int32_t category) const {
  return getUpdateBundles_(
      [&](const BundleInfo& bundle) { return bundle.settings.category == category; });
}

// Selects by download type alone, whether or not a bundle has changed.
PatchSystem::Bundles PatchSystem::getUpdateBundles(DL_Type dl_type) const {
  return selectBundles(
      [&](const BundleInfo& bundle) { return bundle.settings.dl_type == dl_type; });
}

float PatchSystem::getupdateBundlesSize(DL_Type dl_type) const {
  int64_t bytes = 0;
  for (const auto& [name, bundle] : getUpdateBundles(dl_type)) bytes += bundle->size;
  // Decimal megabytes: 2,500,000 bytes give 2.5. The sum is kept in 64-bit integers and converted
  // once, so rounding does not build up.
  return static_cast<float>(bytes) / 1'000'000;
}

bool PatchSystem::isUpdateFile(DL_Type dl_type) const {
  if (!ServiceLocator<FileLoader>::getInstance()) return false;
  // True as soon as one file is missing. An outdated file that is still there does not count, and
  // an empty selection gives false.
  return std::ranges::any_of(getUpdateBundles(dl_type), [](const auto& entry) {
    return !FileLoader::isExistBundleFile(entry.first);
  });
}
