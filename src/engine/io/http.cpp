/*
 * Connects the requests that callers hold with the transfers that the network thread runs.
 * Starting a request fills an `HttpTransfer`, hands it to that thread and notes the request in a
 * list of weak pointers. Once a frame `poll` copies the transfer's counters, and at the end its
 * results, into the request and then calls its callback. The list has no lock, so starting,
 * polling and resetting belong on one thread.
 */
#include "engine/io/http.h"

#include <charconv>

#include "engine/core/world.h"
#include "engine/io/background.h"
#include "engine/io/http_transfer.h"

namespace engine {

// Brings what the network thread has done to the requests, once a frame.
class HttpPoller {
 public:
  static Ptr<HttpRequest> start(const std::string& url, const HttpHeaders& headers,
                                std::optional<std::string> postBody, std::string installPath,
                                std::optional<uint32_t> expectedCrc = {}) {
    const auto transfer = std::make_shared<HttpTransfer>();
    transfer->url = url;
    transfer->headers = headers;
    transfer->postBody = std::move(postBody);
    transfer->installPath = std::move(installPath);
    transfer->expectedCrc = expectedCrc;
    // The network thread reads the fields above without a lock, so they must all be set before
    // this call.
    startTransfer(transfer);

    // The constructor is private to `HttpPoller`, so `make_shared` could not reach it.
    const std::shared_ptr<HttpRequest> request(new HttpRequest);
    request->m_transfer = transfer;
    s_pending.push_back(request);
    return request;
  }

  static void poll() {
    // A completion may start further requests, which wait for the next frame.
    for (size_t i = 0, count = s_pending.size(); i < count; ++i) {
      // The locked pointer keeps the request alive through `update`, even if its callback drops
      // the last other one. The index stays valid when a callback's new request makes the vector
      // grow.
      if (const auto request = s_pending[i].lock()) update(*request);
    }
    std::erase_if(s_pending,
                  [](const auto& each) { return each.expired() || each.lock()->isDone(); });
  }

  static void reset() {
    for (const auto& each : std::exchange(s_pending, {})) {
      if (const auto request = each.lock()) stopTransfer(*request->m_transfer);
    }
  }

  // Compares the byte sum of the running transfers before and after a short wait: 500 and then 800
  // is `Moving`, 500 twice is `Waiting`. When the last one finishes there is no sum any more,
  // which differs from any number and so counts as `Moving`.
  static BackgroundSource::State advance() {
    using enum BackgroundSource::State;
    const std::optional<int64_t> before = bytesOfRunning();
    if (!before) return Idle;
    awaitTransfers();
    return bytesOfRunning() == before ? Waiting : Moving;
  }

 private:
  // Nothing when none is running.
  static std::optional<int64_t> bytesOfRunning() {
    // Keeps a transfer that runs without a byte so far, a sum of 0, apart from none running.
    std::optional<int64_t> total;
    for (const auto& each : s_pending) {
      const auto request = each.lock();
      if (!request || request->m_transfer->isFinished) continue;
      total = total.value_or(0) + request->m_transfer->received;
    }
    return total;
  }

  static void update(HttpRequest& request) {
    HttpTransfer& transfer = *request.m_transfer;
    // Read before the counters: the flag is set after the last of them, so once it is true the
    // values copied below are final and the plain fields may be touched.
    const bool isFinished = transfer.isFinished;
    request.m_received = transfer.received;
    request.m_expected = transfer.expected;
    if (!isFinished) return;

    request.m_isDone = true;
    request.m_status = transfer.status;
    request.m_hasWrongCrc = transfer.hasWrongCrc;
    request.m_isDiskFull = transfer.isDiskFull;
    request.m_error = request.m_isCancelled ? "Cancelled" : std::move(transfer.error);
    request.m_body = std::move(transfer.body);
    // Last, so that the callback sees the finished request.
    guarded(request.m_completed.take());
  }

  static inline std::vector<std::weak_ptr<HttpRequest>> s_pending;
};

namespace {

const FrameSystem kPoll(Phase::Poll, &HttpPoller::poll);
const FrameSystem kReset(Phase::Reset, &HttpPoller::reset);
const BackgroundSource kTransfers(&HttpPoller::advance);

// The byte that a text such as "%2F..." begins with.
std::optional<char> leadingEscape(std::string_view text) {
  if (text.size() < 3 || text[0] != '%') return std::nullopt;
  uint8_t byte = 0;
  const char* end = text.data() + 3;
  // Both digits must be used up: "%2F" gives "/", while "%2G" stops at the "G" and gives nothing.
  if (std::from_chars(text.data() + 1, end, byte, 16).ptr != end) return std::nullopt;
  return static_cast<char>(byte);
}

}  // namespace

Ptr<HttpRequest> HttpRequest::get(const std::string& url, const HttpHeaders& headers) {
  return HttpPoller::start(url, headers, std::nullopt, {});
}

Ptr<HttpRequest> HttpRequest::post(const std::string& url, std::string body,
                                   const HttpHeaders& headers) {
  return HttpPoller::start(url, headers, std::move(body), {});
}

Ptr<HttpRequest> HttpRequest::install(const std::string& url, const std::string& path,
                                      Action completed, std::optional<uint32_t> expectedCrc) {
  // An empty path would mean a reply kept in memory.
  if (path.empty()) fail("No path to install {} to", url);
  const Ptr<HttpRequest> request = HttpPoller::start(url, {}, std::nullopt, path, expectedCrc);
  // Not too late after the start, since only a later `poll` takes the callback.
  request->m_completed = std::move(completed);
  return request;
}

// Waits for the network thread to let go of the transfer.
HttpRequest::~HttpRequest() { stopTransfer(*m_transfer); }

void HttpRequest::cancel() {
  m_isCancelled = true;
  stopTransfer(*m_transfer);
}

float HttpRequest::progress() const {
  if (m_isDone && m_error.empty()) return 1;
  // An unknown size arrives from curl as -1 and gives 0 here.
  return m_expected > 0 ? clamp01(static_cast<float>(double(m_received) / double(m_expected))) : 0;
}

std::string escapeUrl(std::string_view text) {
  std::string escaped;
  // Unsigned, because `isalnum` is undefined for negative values. A blank becomes "%20".
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      escaped += static_cast<char>(c);
    } else {
      escaped += fmt::format("%{:02X}", c);
    }
  }
  return escaped;
}

std::string unescapeUrl(std::string_view text) {
  std::string plain;
  while (!text.empty()) {
    const std::optional<char> escape = leadingEscape(text);
    // A "%" without two hex digits stays as it is: "a+b%21" gives "a b!", and "100%" stays "100%".
    plain += escape.value_or(text[0] == '+' ? ' ' : text[0]);
    text.remove_prefix(escape ? 3 : 1);
  }
  return plain;
}

}  // namespace engine
