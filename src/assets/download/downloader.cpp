#include "assets/download/downloader.h"

#include "assets/file_loader.h"
#include "assets/utility/crc32.h"
#include "assets/utility/debug_log.h"
#include "assets/utility/storage_util.h"

using Utility::kDownloaderLog;

namespace {

// Whether it holds "card_", eight digits, "_img" or "_icon", any one character and "dat".
bool isCardPicture(std::string_view name) {
  constexpr std::string_view kHead = "card_";
  constexpr size_t kDigits = 8;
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

void Downloader::initialize(Ptr<VirtualStorage> vstorage) {
  finalize();
  m_vstorage = std::move(vstorage);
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
  *request = {std::move(name), std::move(source_url), std::move(install_dir), priority};
  request->callbacks.add(callback, master);
  addRequest(std::move(request));
}

void Downloader::addRequest(RequestPtr request) {
  kDownloaderLog.output("Downloader.addRequest( {0} ) : source_url = {1}, install_dir = {2}",
                        request->name, request->source_url, request->install_dir);
  if (m_cur_req && m_cur_req->Equals(*request)) {
    m_cur_req->callbacks.add(request->callbacks);
  } else {
    m_req_list.add(std::move(request));
  }
}

void Downloader::onFrame() {
  if (m_cur_req || m_req_list.empty()) return;
  m_cur_req = m_req_list.takeFirst();
  m_cur_req->crc = expectedCrc(*m_cur_req);
  ++m_attempt;
  DownloadMgr::Instance()->_pause = false;
  m_vstorage ? execLoadOnMemory() : execInstall();
  DownloadMgr::Instance()->startRequests();
}

void Downloader::execInstall() {
  const auto req = makePtr<DownloadMgr::DownloadRequest>();
  prepare(*req);
  req->install_target_path = m_cur_req->install_dir;
  req->install_path = m_cur_req->name;
  req->expected_crc = m_cur_req->crc;
  req->install_end_callback +=
      bind(this, [this, attempt = m_attempt](auto& done) { onEnd(attempt, done.error()); });
  DownloadMgr::Instance()->addDownloadRequest(req);
}

void Downloader::execLoadOnMemory() {
  const auto req = makePtr<DownloadMgr::LoadOnMemoryRequest>();
  prepare(*req);
  req->load_end_callback += bind(this, [this, attempt = m_attempt](auto& done) {
    if (isCurrent(attempt) && done.error().empty()) storeInMemory(done);
    onEnd(attempt, done.error());
  });
  DownloadMgr::Instance()->addLoadRequest(req);
}

void Downloader::prepare(DownloadMgr::IRequest& req) {
  req.source_url = m_cur_req->source_url;
  req.request_path = m_cur_req->name;
  // A failure here never ends the queue's batch.
  req.error_callback += bind(this, [this, attempt = m_attempt](auto&, DownloadMgr::ErrorType type) {
    onEnd(attempt, enumName(type));
    return false;
  });
}

void Downloader::storeInMemory(DownloadMgr::LoadOnMemoryRequest& req) {
  std::string data = req.GetByteData();
  const std::optional<uint32_t> crc = m_cur_req->crc;
  if (crc && crc != Utility::CRC32::Compute(data)) return req.reject("CRC check error.");
  m_vstorage->store(m_cur_req->install_dir + m_cur_req->name, std::move(data));
}

void Downloader::onEnd(int64_t attempt, std::string_view error) {
  if (!isCurrent(attempt)) return;
  RequestPtr request = std::move(m_cur_req);
  if (error.empty()) return onSuccess(std::move(request));
  kDownloaderLog.outputError(
      "[{0}] : {1} > {2} install failed. ( Reason: {3}, AvailableSize: {4} )", request->name,
      request->source_url, request->install_dir, error, StorageUtil::GetAvailableSize());
  onFailure(std::move(request));
}

void Downloader::CancelAllRequests() {
  cancelIf([](std::string_view) { return true; });
}

void Downloader::CancelCardRequests() { cancelIf(&isCardPicture); }

void Downloader::cancelIf(bool (*matches)(std::string_view name)) {
  auto cancelled = m_req_list.takeIf([&](const Request& request) { return matches(request.name); });
  if (m_cur_req && matches(m_cur_req->name)) {
    cancelled.insert(cancelled.begin(), std::move(m_cur_req));
  }
  for (RequestPtr& request : cancelled) {
    kDownloaderLog.output("[{0}] : {1} > {2} download canceled.", request->name,
                          request->source_url, request->install_dir);
    finish(std::move(request), false);
  }
}

void Downloader::finish(RequestPtr request, bool success) {
  request->callbacks.invoke(request->name, success);
  m_req_pool.Push(std::move(request));
}

void BundleDownloader::initialize(Ptr<FileCatalog> catalog, Ptr<VirtualStorage> vstorage) {
  Downloader::initialize(std::move(vstorage));
  m_catalog = std::move(catalog);
}

void BundleDownloader::finalize() {
  m_catalog = nullptr;
  Downloader::finalize();
}

std::optional<uint32_t> BundleDownloader::expectedCrc(const Request& request) const {
  const Ptr<BundleInfo> bundle = m_catalog->GetBundleInfo(request.name);
  if (!bundle) return std::nullopt;
  return bundle->patch_crc;
}

void BundleDownloader::onSuccess(RequestPtr request) {
  if (const Ptr<BundleInfo> bundle = m_catalog->GetBundleInfo(request->name)) {
    // The catalog may have been fetched anew since the transfer began.
    if (bundle->patch_crc != request->crc) return onFailure(std::move(request));
    bundle->markInstalled();
    if (!isDownloading()) m_catalog->SaveVersionFile(FileLoader::GetVersionFileName());
  }
  Downloader::onSuccess(std::move(request));
}

void BundleDownloader::onFailure(RequestPtr request) {
  if (++request->retryCount >= MaxRetryCount) return Downloader::onFailure(std::move(request));
  kDownloaderLog.output("BundleDownloader.onFailure() : Retry({0}) ... {1}", request->retryCount,
                        request->install_dir + request->name);
  addRequest(std::move(request));
}
