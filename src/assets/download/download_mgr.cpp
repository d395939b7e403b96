/*
 * Runs a queue of downloads one at a time, driven by repeated calls of update. Requests wait in a
 * pool until startRequests moves them to the list; update starts the first, polls it, watches it
 * for stalls and, once the list is empty, ends the batch. File requests report their end through
 * an HttpRequest callback, in-memory ones through polling, and both arrive at onRequestDone, which
 * counts the request or calls onError. There the request's error callback decides whether the
 * queue goes on or release cancels it. Callbacks may change the queue, so the current request is
 * compared again after they run.
 */
#include "assets/download/download_mgr.h"

#include "assets/asset_host.h"
#include "assets/file_loader.h"
#include "assets/utility/storage_util.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "shared/log/dbg.h"
#include "shared/settings/settings_mgr.h"
#include "shared/text/str_table.h"

namespace {

using ErrorType = DownloadMgr::ErrorType;

template <class Signature>
void addHandlers(Multicast<Signature>& event, const Multicast<Signature>& more) {
  if (more) event += more;
}

// Only a request of the same kind brings its end handlers along.
template <class Kind, auto kEndCallback>
void addEndHandlers(DownloadMgr::IRequest& into, const DownloadMgr::IRequest& from) {
  auto* same = dynamic_cast<Kind*>(&into);
  const auto* other = dynamic_cast<const Kind*>(&from);
  if (same && other) addHandlers(same->*kEndCallback, other->*kEndCallback);
}

// A second part that is an absolute path stands alone.
std::string pathJoin(std::string_view first, std::string_view second) {
  // "res" and "a.bin" give "res/a.bin", and so do "res/" and "a.bin"; an empty part adds no slash.
  if (second.starts_with('/') || first.empty()) return std::string(second);
  if (second.empty() || first.ends_with('/') || first.ends_with('\\')) {
    return fmt::format("{}{}", first, second);
  }
  return fmt::format("{}/{}", first, second);
}

int32_t errorTextId(ErrorType type) {
  return type == ErrorType::TimeOut ? 1 : type == ErrorType::DiskFull ? 3 : 2;
}

}  // namespace

// A rejection outranks the transfer's own error. Empty text means that nothing has failed, which
// is how onRequestDone tells success.
std::string DownloadMgr::IRequest::error() const {
  return m_rejection.empty() && request_impl ? request_impl->error() : m_rejection;
}

float DownloadMgr::IRequest::GetProgress() const { return 0; }

void DownloadMgr::IRequest::Stop() {
  if (request_impl) request_impl->cancel();
}

// Clears the path as well, so whoever needs it for a message or a callback must read it before.
void DownloadMgr::IRequest::Dispose() {
  request_impl = nullptr;
  request_path.clear();
  request_done_callback.clear();
}

// Writes the default into the request's empty `source_url`, so a retry copied from it goes to the
// same place.
std::string DownloadMgr::IRequest::address(std::string& source_url) const {
  if (source_url.empty()) source_url = SettingsMgr::Instance()->settings()->res_patch_url;
  return pathJoin(source_url, request_path);
}

void DownloadMgr::DownloadRequest::Start() {
  if (install_target_path.empty()) install_target_path = StorageUtil::installTargetPath();
  // The name is joined to the target folder, so an unsafe one must be turned down before a
  // transfer starts. `request_impl` then stays null, and Update reports the end.
  if (!isSafeName(install_path)) return reject("Refused the file name");
  request_impl = HttpRequest::install(
      address(source_url), joinPath(install_target_path, install_path),
      bind(this, [this] { request_done_callback(request_impl); }), expected_crc);
}

void DownloadMgr::DownloadRequest::Update() {
  // Normally the HttpRequest reports its own end. Without one nothing else would, and the queue
  // would stand still until the stall watch gave up.
  if (!request_impl) request_done_callback(nullptr);
}

float DownloadMgr::DownloadRequest::GetProgress() const {
  return request_impl ? request_impl->progress() : 0;
}

bool DownloadMgr::DownloadRequest::hasWrongCrc() const {
  return request_impl && request_impl->hasWrongCrc();
}

void DownloadMgr::LoadOnMemoryRequest::Start() {
  const std::string url = replaceAll(address(source_url), "\\", "/");
  // The time makes the address differ from one second to the next, so that a cache does not answer
  // with an older copy. "a.txt" gets "?t=" and the time, "a.txt?x=1" gets "&t=" and the time.
  www_instance = HttpRequest::get(fmt::format("{}{}t={}", url, containsText(url, "?") ? '&' : '?',
                                              DateTime::Now().ToString("yyyyMMddHHmmss")));
}

// Polls, since this kind attaches no callback to its HttpRequest. The null argument is no sign of
// failure: the result is in `www_instance`.
void DownloadMgr::LoadOnMemoryRequest::Update() {
  if (www_instance && www_instance->isDone()) request_done_callback(nullptr);
}

std::string DownloadMgr::LoadOnMemoryRequest::error() const {
  return rejection().empty() && www_instance ? www_instance->error() : rejection();
}

float DownloadMgr::LoadOnMemoryRequest::GetProgress() const {
  return www_instance ? www_instance->progress() : 0;
}

// Empty on failure, so a caller has to ask error() to tell that from an empty file.
std::string DownloadMgr::LoadOnMemoryRequest::GetByteData() const {
  return www_instance && error().empty() ? www_instance->body() : std::string();
}

std::string DownloadMgr::LoadOnMemoryRequest::GetStringData() const {
  return std::string(withoutByteOrderMark(GetByteData()));
}

void DownloadMgr::LoadOnMemoryRequest::Dispose() {
  IRequest::Dispose();
  load_end_callback.clear();
  www_instance = nullptr;
}

void DownloadMgr::addDownloadRequests(std::span<const Ptr<DownloadRequest>> requests) {
  for (const auto& request : requests) addRequest(request);
}

void DownloadMgr::addLoadRequests(std::span<const Ptr<LoadOnMemoryRequest>> requests) {
  for (const auto& request : requests) addRequest(request);
}

void DownloadMgr::addRequest(const Ptr<IRequest>& request) {
  const auto mergeInto = [&](const std::deque<Ptr<IRequest>>& waiting, std::string_view warning) {
    // Goes by `request_path` alone: the waiting request keeps its own settings and only gains
    // handlers. The running request has left the list, so the same path is queued again behind it.
    const auto same = std::ranges::find(waiting, request->request_path, &IRequest::request_path);
    if (same == waiting.end()) return false;
    Dbg::LogWarning(warning);
    addHandlers((*same)->request_done_callback, request->request_done_callback);
    addHandlers((*same)->error_callback, request->error_callback);
    addEndHandlers<DownloadRequest, &DownloadRequest::install_end_callback>(**same, *request);
    addEndHandlers<LoadOnMemoryRequest, &LoadOnMemoryRequest::load_end_callback>(**same, *request);
    return true;
  };
  if (mergeInto(m_request_pool, "既にリクエストプールに追加済み")) return;
  if (mergeInto(m_request_list, "既にリクエスト済み")) return;
  m_request_pool.push_back(request);
}

void DownloadMgr::startRequests(const Action& request_end_callback) {
  // Added, not assigned, because an earlier batch may still be running.
  m_total_request_count += static_cast<int32_t>(m_request_pool.size());
  std::ranges::move(std::exchange(m_request_pool, {}), std::back_inserter(m_request_list));
  addDownloadEndCallback(request_end_callback);
  // Set even when the pool was empty, so that update reaches endBatch and the end callback runs.
  m_is_busy = true;
}

void DownloadMgr::addDownloadEndCallback(const Action& request_end_callback) {
  if (request_end_callback) m_download_end_callback += request_end_callback;
}

// Queues a copy, because the failed request itself is disposed of when the queue drops it.
void DownloadMgr::retryDownloadRequest(const DownloadRequest& request) {
  addRetry(makePtr<DownloadRequest>(request));
}

void DownloadMgr::retryLoadRequest(const LoadOnMemoryRequest& request) {
  const auto copy = makePtr<LoadOnMemoryRequest>(request);
  copy->www_instance = nullptr;
  addRetry(copy);
}

void DownloadMgr::addRetry(const Ptr<IRequest>& copy) {
  // The copied handlers include the one that startNextRequest bound to the failed request; the
  // next start adds a new one.
  copy->request_done_callback.clear();
  copy->request_impl = nullptr;
  copy->m_rejection.clear();
  // The total stays as it is, because a failed request is not counted as complete and the copy
  // takes its place: a batch of 3 with one retry still ends at 3 of 3.
  m_request_list.push_back(copy);
  m_is_busy = true;
}

void DownloadMgr::update() {
  if (m_is_pause || !m_is_busy) return;
  // The local pointer keeps the request alive while its own Update may cause it to be dropped. It
  // is watched for stalls only if it is still current afterwards.
  if (const Ptr<IRequest> running = m_current_request) {
    running->Update();
    if (m_current_request == running) watchForStall();
  } else if (!m_request_list.empty()) {
    startNextRequest();
  } else {
    endBatch();
  }
}

void DownloadMgr::startNextRequest() {
  resetStallWatch();
  m_current_request = m_request_list.front();
  m_request_list.pop_front();
  // An owner's handler, which comes first, may have released the queue.
  const Ref<IRequest> started = m_current_request.get();
  m_current_request->request_done_callback +=
      bind(this, [this, started](const Ptr<HttpRequest>&) { onRequestDone(started); });
  // Comes last, so that the request is current and its handler attached should the end be reported
  // at once.
  m_current_request->Start();
}

void DownloadMgr::endBatch() {
  // The counts and the busy flag are reset before the callbacks run: done afterwards, this would
  // wipe the state of a batch that they start.
  m_complete_request_count = m_total_request_count = 0;
  resetStallWatch();
  m_is_busy = false;
  // An end callback may start the next batch, with handlers of its own.
  const auto error_handlers = m_download_error_callback.take();
  try {
    m_download_end_callback.take()();
    Dbg::Log("all request end.");
  } catch (const std::exception& error) {
    Dbg::LogException(error);
    // No single request is to blame, hence the empty path. onError then releases whatever the
    // callbacks had queued and opens the dialog.
    error_handlers({});
    onError(dynamic_cast<const FileError*>(&error) ? ErrorType::DiskFull : ErrorType::Other);
  }
}

// Measures how long the progress has stood still, not how long the request takes.
// `m_stopped_began_time` is 0 while it moves, and the first update without change sets it. If
// `TIMEOUT_TIME` were 30 and the progress stayed at 0.4 from second 100 on, the update at 130
// would raise the error. The previous progress starts at 0, so a request that receives nothing is
// timed too.
void DownloadMgr::watchForStall() {
  const float progress = m_current_request->GetProgress();
  // A request that has all its bytes is never timed out while it finishes.
  if (progress >= 1) return resetStallWatch();
  const float now = static_cast<float>(Time::realNow());
  if (progress != m_prev_progress) {
    m_stopped_began_time = 0;
  } else if (m_stopped_began_time == 0) {
    m_stopped_began_time = now;
  }
  m_prev_progress = progress;
  if (m_stopped_began_time > 0 && now - m_stopped_began_time >= TIMEOUT_TIME) {
    Dbg::LogError(m_current_request->request_path + " timeout");
    Dbg::LogError(fmt::format("stopped at {:.1f}, now {:.1f}: {:.1f} s", m_stopped_began_time, now,
                              now - m_stopped_began_time));
    onError(ErrorType::TimeOut);
  }
}

void DownloadMgr::onRequestDone(const Ref<IRequest>& started) {
  // A request that was dropped or cancelled may still finish: that changes nothing. Ending the
  // batch for it would send the player to the title after the queue has gone on.
  if (!m_current_request) return Dbg::LogError("current request is null.");
  if (!started || started != m_current_request.get()) return;
  const Ptr<IRequest> request = m_current_request;
  Dbg::Log("request done : " + request->request_path);
  bool is_disk_failure = request->request_impl && request->request_impl->isDiskFull();
  try {
    // A FileError from this step counts as a full disk. Other exceptions are only reported, and
    // the request can still count as complete.
    request->RequestDoneProcess();
  } catch (const FileError& error) {
    Dbg::LogException(error);
    is_disk_failure = true;
  } catch (const std::exception& error) {
    reportException(error);
  }
  // A handler may have released the queue. The request must then be neither counted nor reported.
  if (m_current_request != request) return;

  // Tested first, since a full disk may leave an error text too, and that branch would report it
  // as `Other`.
  if (is_disk_failure) {
    onError(ErrorType::DiskFull);
  } else if (const std::string error = request->error(); !error.empty()) {
    Dbg::LogError(request->request_path + " request error : " + error);
    onError(ErrorType::Other);
  } else {
    ++m_complete_request_count;
    dropCurrentRequest();
  }
}

void DownloadMgr::onError(ErrorType type) {
  // Held here so that `show_err_dialog` can still be read after release.
  const Ptr<IRequest> request = m_current_request;
  if (request) request->Stop();
  m_download_error_callback.take()(request ? request->request_path : std::string());
  // The request's error callback has the say: false drops this request alone, and the queue goes
  // on with the rest, a retry queued by the callback included. True, or no callback, leads to
  // release, which cancels everything.
  if (request && request->error_callback && !request->error_callback(*request, type)) {
    if (m_current_request == request) dropCurrentRequest();
    return;
  }

  release();
  // Without a request, as when an end callback has thrown, the dialog opens regardless.
  if (request && !request->show_err_dialog) return;
  std::string text = StrTable::format(StrTable::PROTO_ERR, 0, errorTextId(type));
  if (const Ref<FileLoader> loader = ServiceLocator<FileLoader>::getInstance()) {
    loader->startRoutine(openErrorDialog(std::move(text)));
  } else {
    AssetHost::open_error_dialog(text);
  }
}

// Takes its text by value, because a coroutine may still run when the caller's string is gone.
Routine DownloadMgr::openErrorDialog(std::string fmt) {
  AssetHost::open_error_dialog(fmt);
  co_return;
}

void DownloadMgr::dropCurrentRequest() {
  if (m_current_request) m_current_request->Dispose();
  m_current_request = nullptr;
  resetStallWatch();
}

void DownloadMgr::resetStallWatch() {
  m_prev_progress = 0;
  m_stopped_began_time = 0;
}

// Owners of unfinished requests are told `Cancel` even when the manager itself goes away.
DownloadMgr::~DownloadMgr() { release(); }

void DownloadMgr::release() {
  // The requests move to a local list first, the running one in front, so that nothing the
  // callbacks do to the queue disturbs the loop below.
  std::deque<Ptr<IRequest>> cancelled = std::exchange(m_request_list, {});
  if (m_current_request) cancelled.push_front(std::exchange(m_current_request, nullptr));
  std::ranges::move(std::exchange(m_request_pool, {}), std::back_inserter(cancelled));
  // The current request has been moved out by now, so this only resets the stall watch.
  dropCurrentRequest();
  for (const Ptr<IRequest>& request : cancelled) {
    // Comes before Dispose, which clears the path that the callback may want to read.
    guarded([&] { request->error_callback(*request, ErrorType::Cancel); });
    request->Dispose();
  }

  // What the callbacks have queued in answer goes too.
  m_request_list.clear();
  m_request_pool.clear();
  m_download_error_callback.clear();
  m_download_end_callback.clear();
  m_complete_request_count = m_total_request_count = 0;
  m_is_pause = m_is_busy = false;
}

// The running request counts by its fraction: 3 of 10 done and a fourth at 0.5 give 0.35. With no
// total the answer is 0, which avoids a division by zero.
float DownloadMgr::getProgress() const {
  if (m_total_request_count == 0) return 0;
  const float running = m_current_request ? m_current_request->GetProgress() : 0;
  return clamp01((m_complete_request_count + running) / m_total_request_count);
}

// Rounds up, so that a small file is not announced as taking no time.
double DownloadMgr::Reference3GTime(float file_size_mb) {
  return std::ceil(file_size_mb / REFERENCE_3G_MBPS);
}

double DownloadMgr::ReferenceWifiTime(float file_size_mb) {
  return std::ceil(file_size_mb / REFERENCE_WIFI_MBPS);
}
