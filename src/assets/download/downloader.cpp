/*
 * Moves one record at a time from the waiting list to `DownloadMgr` and turns the end of its
 * transfer into an answer for its waiters. `onFrame` hands a record over as an install to disk or,
 * with a virtual storage, as a load into memory. Both ways come back through `onEnd`, which picks
 * the success, failure or error hook. `BundleDownloader` overrides these hooks to compare
 * checksums and to put a failed record back in the list. `m_cur_req` holds the record in flight,
 * and `m_attempt` tells its reports from those of earlier transfers.
 */
#include "assets/download/downloader.h"

#include "assets/file_loader.h"
#include "assets/utility/crc32.h"
#include "assets/utility/debug_log.h"
#include "assets/utility/storage_util.h"
#include "engine/io/files.h"

namespace {

// Whether it holds "card_", eight digits, "_img" or "_icon", any one character and "dat".
bool isCardPicture(std::string_view name) {
  constexpr std::string_view kHead = "card_";
  constexpr size_t kDigits = 8;
  // In `card_12345678_img.dat` the text after the head has its first non-digit at 8, `_img`
  // follows, and `dat` starts at 8 + 4 + 1 = 13, so it matches. A ninth digit would move that
  // first non-digit to 9 and fail.
  for (size_t at = name.find(kHead); at != name.npos; at = name.find(kHead, at + 1)) {
    const std::string_view rest = name.substr(at + kHead.size());
    if (rest.find_first_not_of("0123456789") != kDigits) continue;
    for (const std::string_view kind : {"_img", "_icon"}) {
      const size_t tail = kDigits + kind.size() + 1;
      if (rest.substr(kDigits).starts_with(kind) && rest.find("dat", tail) == tail) return true;
    }
  }
  return false;
}

}  // namespace

bool Downloader::initialize(Ptr<VirtualStorage> vstorage) {
  finalize();
  m_vstorage = std::move(vstorage);
  return true;
}

void Downloader::finalize() {
  CancelAllRequests();
  m_req_pool.Clean();
  m_vstorage = nullptr;
}

void Downloader::addRequest(std::string name, std::string source_url, std::string install_dir,
                            int32_t priority, const ResultCallback& callback,
                            const Utility::Master& master) {
  RequestPtr request = m_req_pool.Pop();
  request->name = std::move(name);
  request->source_url = std::move(source_url);
  request->install_dir = std::move(install_dir);
  request->priority = priority;
  request->callbacks.add(callback, master);
  addRequest(std::move(request));
}

void Downloader::addRequest(RequestPtr request) {
  Downloader::outputLog("Downloader.addRequest( {0} ) : source_url = {1}, install_dir = {2}",
                        request->name, request->source_url, request->install_dir);
  // Copied, because the record may have moved into the list before the name is logged.
  const std::string name = request->name;
  if (m_cur_req && m_cur_req->Equals(*request)) {
    FileLoader::outputLog("Downloader.addRequest( {0} ) : Now processing.", name);
    // The new waiters join the running transfer; the new record is dropped, and its priority with
    // it.
    m_cur_req->callbacks.add(std::move(request->callbacks));
  } else if (m_req_list.add(std::move(request))) {
    Downloader::outputLog("Download.addRequest( {0} ) : New request.", name);
  } else {
    Downloader::outputLog("Downloader.addRequest( {0} ) : Already requested.", name);
  }
}

void Downloader::onFrame() {
  if (m_cur_req || m_req_list.empty()) return;
  m_cur_req = m_req_list.takeFirst();
  // Looked up as each attempt starts, not when the file was added, so a retry is checked against
  // the current value.
  m_cur_req->crc = expectedCrc(*m_cur_req);
  // Has to precede the hand-over, whose callbacks capture the new number.
  ++m_attempt;
  DownloadMgr::Instance()->set__pause(false);
  m_vstorage ? execLoadOnMemory() : execInstall();
  DownloadMgr::Instance()->startRequests();
}

void Downloader::execInstall() {
  Downloader::outputLog("Downloader.execRequest( {0} ) : source_url = {1}, install_dir = {2}",
                        m_cur_req->name, m_cur_req->source_url, m_cur_req->install_dir);
  makeInstallFolder();
  const auto req = makePtr<DownloadMgr::DownloadRequest>();
  prepare(*req);
  req->install_target_path = m_cur_req->install_dir;
  req->install_path = m_cur_req->name;
  req->expected_crc = m_cur_req->crc;
  req->install_end_callback += bind(this, [this, attempt = m_attempt](auto& done) {
    onEnd(attempt, done, done.error(), Outcome::Failed);
  });
  DownloadMgr::Instance()->addDownloadRequest(req);
}

// The queue refuses a name that would leave the install folder, so no folder is made for one. A
// folder that cannot be made fails the install, which reports it.
void Downloader::makeInstallFolder() const {
  if (!isSafeName(m_cur_req->name)) return;
  const std::string path = m_cur_req->install_dir + m_cur_req->name;
  const std::string_view folder = folderOf(path);
  if (!folder.empty() && !folderExists(std::string(folder))) {
    guarded([&] { makeFolder(std::string(folder)); });
  }
}

void Downloader::execLoadOnMemory() {
  FileLoader::outputLog("Downloader.execRequest_Download( {0} ) : source_url = {1}",
                        m_cur_req->name, m_cur_req->source_url);
  const auto req = makePtr<DownloadMgr::LoadOnMemoryRequest>();
  prepare(*req);
  req->load_end_callback += bind(this, [this, attempt = m_attempt](auto& done) {
    // After a cancel `m_cur_req` may be empty or belong to another file, so the attempt is checked
    // before anything is stored. The error is asked for again afterwards, because `storeInMemory`
    // may reject the request.
    if (isCurrent(attempt) && done.error().empty()) storeInMemory(done);
    onEnd(attempt, done, done.error(), Outcome::Failed);
  });
  DownloadMgr::Instance()->addLoadRequest(req);
}

template <class Kind>
void Downloader::prepare(Kind& req) {
  req.source_url = m_cur_req->source_url;
  req.request_path = m_cur_req->name;
  // A failure here never ends the queue's batch.
  req.error_callback += bind(this, [this, attempt = m_attempt](DownloadMgr::IRequest& failed,
                                                               DownloadMgr::ErrorType type) {
    // The name of the error type serves as the error text; as it is not empty, `onEnd` cannot take
    // this for a success.
    onEnd(attempt, failed, enumName(type), Outcome::Error);
    return false;
  });
}

void Downloader::storeInMemory(DownloadMgr::LoadOnMemoryRequest& req) {
  std::string data = req.GetByteData();
  const std::optional<uint32_t> crc = m_cur_req->crc;
  // Without a known CRC the bytes are stored unchecked. The check precedes `store`, so a mismatch
  // leaves a copy held under the same path alone.
  if (crc && crc != Utility::CRC32::Compute(data)) return req.reject("CRC check error.");
  m_vstorage->store(m_cur_req->install_dir + m_cur_req->name, std::move(data));
}

void Downloader::onEnd(int64_t attempt, DownloadMgr::IRequest& req, std::string_view error,
                       Outcome failure) {
  // Only the first report of an attempt counts, because it empties `m_cur_req` below. Likewise, if
  // attempt 7 was cancelled and 8 is running, word of 7 is ignored.
  if (!isCurrent(attempt)) return;
  // Emptied before the hooks run. Otherwise a retry, or a waiter that asks for the same file
  // again, would join the record that has just ended instead of being queued.
  RequestPtr request = std::move(m_cur_req);
  const Request& r = *request;
  if (m_vstorage) {
    if (error.empty()) {
      FileLoader::outputLog("[{0}] : {1} download success.", r.name, r.source_url);
    } else if (failure == Outcome::Error) {
      FileLoader::outputErrorLog("[{0}] : {1} download error.", r.name, r.source_url);
    } else {
      FileLoader::outputErrorLog("[{0}] : {1} download failed.", r.name, r.source_url);
    }
  } else if (error.empty()) {
    Downloader::outputLog("[{0}] : {1} > {2} install success.", r.name, r.source_url,
                          r.install_dir);
  } else if (failure == Outcome::Error) {
    Downloader::outputWarningLog(
        "[{0}] : {1} > {2} install error. ( Reason: {3}, AvailableSize: {4} )", r.name,
        r.source_url, r.install_dir, error, StorageUtil::GetAvailableSize());
  } else {
    Downloader::outputErrorLog(
        "[{0}] : {1} > {2} install failed. ( Reason: {3}, AvailableSize: {4} )", r.name,
        r.source_url, r.install_dir, error, StorageUtil::GetAvailableSize());
  }
  const bool is_done = error.empty()               ? onSuccess(request, req)
                       : failure == Outcome::Error ? onError(request, req)
                                                   : onFailure(request, req);
  // A hook gets the record by reference and may move it back to the list; it is then null here and
  // must not be pooled.
  if (is_done && request) m_req_pool.Push(std::move(request));
}

void Downloader::CancelAllRequests() {
  cancelIf([](std::string_view) { return true; });
}

void Downloader::CancelCardRequests() { cancelIf(&isCardPicture); }

void Downloader::cancelIf(bool (*matches)(std::string_view name)) {
  // The matches are taken out before the first waiter is told, so a callback that adds requests
  // does not disturb the loop below.
  auto cancelled = m_req_list.takeIf([&](const Request& request) { return matches(request.name); });
  if (m_cur_req && matches(m_cur_req->name)) {
    // Emptying `m_cur_req` also makes `isCurrent` false for the running transfer, and lets the
    // next `onFrame` start another record.
    cancelled.insert(cancelled.begin(), std::move(m_cur_req));
  }
  for (RequestPtr& request : cancelled) {
    Downloader::outputLog("[{0}] : {1} > {2} download canceled.", request->name,
                          request->source_url, request->install_dir);
    // Dropped, not pooled: its transfer may still be running.
    onCancel(request);
    request->callbacks.removeAll();
  }
}

// The result means that the record is done with, not that the download went well.
bool Downloader::tell(RequestPtr& request, bool success) {
  if (request) request->callbacks.invoke(request->name, success);
  return true;
}

bool BundleDownloader::initialize(Ptr<FileCatalog> catalog, Ptr<VirtualStorage> vstorage) {
  finalize();
  if (!Downloader::initialize(std::move(vstorage))) return false;
  // Set last, because the base `initialize` calls the virtual `finalize`, which clears the catalog
  // again.
  m_catalog = std::move(catalog);
  return true;
}

void BundleDownloader::finalize() {
  m_catalog = nullptr;
  Downloader::finalize();
}

std::optional<uint32_t> BundleDownloader::expectedCrc(const Request& request) const {
  const Ptr<BundleInfo> bundle = m_catalog->GetBundleInfo(request.name);
  // A file that the catalog does not list is accepted without a CRC check.
  if (!bundle) return std::nullopt;
  return bundle->patch_crc;
}

bool BundleDownloader::onSuccess(RequestPtr& request, DownloadMgr::IRequest& req) {
  const Ptr<BundleInfo> bundle = m_catalog->GetBundleInfo(request->name);
  if (!isInstalledSound(*request, bundle)) return onFailure(request, req);
  if (bundle) {
    bundle->markInstalled();
    // `onEnd` has already emptied `m_cur_req`, so only waiting records count here. When three
    // bundles install in turn, each is marked, and the version file is written after the third.
    if (!isDownloading()) m_catalog->SaveVersionFile(FileLoader::GetVersionFileName());
  }
  return Downloader::onSuccess(request, req);
}

// The transfer has checked the bytes as it wrote them. The catalog may have been fetched anew since
// it began, and the file may have gone since it ended; another attempt mends either.
bool BundleDownloader::isInstalledSound(const Request& request,
                                        const Ptr<BundleInfo>& bundle) const {
  // `storeInMemory` has compared the bytes with `request.crc`, so the catalog only has to ask for
  // the same value still. A bundle listed since the attempt began fails, as `request.crc` is then
  // empty.
  if (isInMemory()) return !bundle || bundle->patch_crc == request.crc;
  const std::string path = request.install_dir + request.name;
  uint32_t crc = 0;
  if (!Utility::CRC32::Compute(path, crc)) {
    Downloader::outputErrorLog("BundleDownloader.onSuccess() : CRC32.Compute( {0} ) failed.", path);
    return false;
  }
  if (bundle && bundle->patch_crc != crc) {
    Downloader::outputErrorLog("BundleDownloader.onSuccess() : CRC check error.");
    return false;
  }
  return true;
}

// The queue refuses to install a file whose CRC-32 is not the catalog's, so that a damaged
// download never takes the place of a sound file.
bool BundleDownloader::onFailure(RequestPtr& request, DownloadMgr::IRequest& req) {
  if (const auto install = dynamic_cast<DownloadMgr::DownloadRequest*>(&req);
      install && install->hasWrongCrc()) {
    Downloader::outputErrorLog("BundleDownloader.onSuccess() : CRC check error.");
  }
  // After a retry the record belongs to the list. False keeps `onEnd` from pooling it, and its
  // waiters hear nothing yet.
  return !retry(request, "onFailure") && Downloader::onFailure(request, req);
}

bool BundleDownloader::onError(RequestPtr& request, DownloadMgr::IRequest& req) {
  return !retry(request, "onError") && Downloader::onError(request, req);
}

bool BundleDownloader::retry(RequestPtr& request, std::string_view outcome) {
  // Failures and errors share the count. The first four bad ends raise it to 1 to 4 and lead to
  // another attempt; the fifth makes it 5 and gives up.
  if (++request->retryCount >= MaxRetryCount) return false;
  Downloader::outputLog("BundleDownloader.{0}() : Retry({1}) ... {2}", outcome, request->retryCount,
                        request->install_dir + request->name);
  // Leaves `request` null, so the log line has to come first.
  addRequest(std::move(request));
  return true;
}
