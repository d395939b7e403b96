/*
 * Runs all transfers on one background thread around a curl multi handle. Callers queue a transfer
 * under a mutex and wake the thread, which wraps it in an `Exchange`; curl then hands the reply's
 * bytes to `onData`, which stores them in memory or in a file. Success, failure and cancelling all
 * pass through `end`, which completes the result, sets `isFinished` and notifies those who wait.
 * Apart from set-up, tear-down and wake-ups, curl is used on that thread only.
 */
#include "engine/io/http_transfer.h"

#include <curl/curl.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/io/digest.h"
#include "engine/io/files.h"

namespace engine {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 8;
constexpr long kInstallBufferBytes = 256 << 10;
// Checked before a piece is added, so a body can pass it by up to one piece.
constexpr size_t kMaxBodyBytes = 512 << 20;
constexpr long kFirstErrorStatus = 400;
constexpr int kIdleMilliseconds = 1000;

// A transfer's handle and file, on the network thread.
class Exchange {
 public:
  // A request that begins with https may be redirected to https only. Signals are off because curl
  // runs beside other threads here.
  explicit Exchange(std::shared_ptr<HttpTransfer> transfer) : m_transfer(std::move(transfer)) {
    set(CURLOPT_URL, m_transfer->url.c_str());
    set(CURLOPT_PROTOCOLS_STR, kProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, m_transfer->url.starts_with("https:") ? "https" : kProtocols);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_WRITEFUNCTION, &onData);
    set(CURLOPT_WRITEDATA, this);
    // The option would override the environment variables, so it is set only when neither exists.
    if (!std::getenv("no_proxy") && !std::getenv("NO_PROXY")) {
      set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    }
    // An install asks for no decoding, so the file and the CRC get the bytes as they were sent.
    if (isInstall()) {
      set(CURLOPT_BUFFERSIZE, kInstallBufferBytes);
    } else {
      set(CURLOPT_ACCEPT_ENCODING, "");
    }
    // Curl keeps the pointer to the body without copying it; `m_transfer` holds the bytes for as
    // long as the handle lives. An empty body still makes a POST, as only its presence counts.
    if (const auto& body = m_transfer->postBody) {
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
      set(CURLOPT_POSTFIELDS, body->data());
    }
    setHeaders();
  }
  Exchange(const Exchange&) = delete;
  ~Exchange() {
    // The handle refers to the header list, so it goes first.
    curl_easy_cleanup(m_handle);
    curl_slist_free_all(m_headers);
  }

  CURL* handle() const { return m_handle; }
  HttpTransfer& transfer() const { return *m_transfer; }

  void finish(CURLcode code) {
    HttpTransfer& result = *m_transfer;
    result.status = static_cast<int32_t>(status());
    // An error thrown while storing came first and stays, since curl would report it merely as a
    // failed write.
    if (result.error.empty()) result.error = describe(code);
    if (result.error.empty() && isInstall()) attempt([&] { install(); });
    // Drops an uncommitted file with its temporary one, before `end` tells anyone that the
    // transfer has finished.
    m_file.reset();
  }

 private:
  template <class Value>
  void set(CURLoption option, Value value) {
    curl_easy_setopt(m_handle, option, value);
  }

  void setHeaders() {
    // Keeps curl from sending an "Expect: 100-continue" header and waiting for the answer to it.
    m_headers = curl_slist_append(m_headers, "Expect:");
    for (const auto& [name, value] : m_transfer->headers) {
      std::string line = name + ": " + value;
      // Keeps each header on one line.
      std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
      m_headers = curl_slist_append(m_headers, line.c_str());
    }
    set(CURLOPT_HTTPHEADER, m_headers);
  }

  bool isInstall() const { return !m_transfer->installPath.empty(); }

  long status() const {
    long status = 0;
    curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
    return status;
  }

  std::string describe(CURLcode code) const {
    // The status goes before curl's own code: a complete reply with 404 is "404 HTTP error",
    // though curl reports success.
    if (status() >= kFirstErrorStatus) return fmt::format("{} HTTP error", status());
    return code == CURLE_OK ? "" : curl_easy_strerror(code);
  }

  FileWriter& file() {
    // Opened at the first byte, or by `install` when the reply was empty, which then makes an
    // empty file.
    if (!m_file) m_file.emplace(m_transfer->installPath);
    return *m_file;
  }

  void install() {
    // Without an expected value the CRC is compared with itself and so matches.
    m_transfer->hasWrongCrc = m_crc != m_transfer->expectedCrc.value_or(m_crc);
    if (m_transfer->hasWrongCrc) fail("CRC check error");
    file().commit();
  }

  // Turns what the step throws into the transfer's error.
  template <class Step>
  bool attempt(Step step) {
    // No exception may pass through curl's C code, which calls `onData`.
    try {
      step();
      return true;
    } catch (const std::exception& error) {
      const auto* fileError = dynamic_cast<const FileError*>(&error);
      m_transfer->isDiskFull = fileError && fileError->isDiskFull();
      m_transfer->error = error.what();
      return false;
    }
  }

  void take(std::string_view bytes) {
    if (isInstall()) {
      file().write(bytes);
      if (m_transfer->expectedCrc) m_crc = crc32Of(bytes, m_crc);
    } else {
      if (m_transfer->body.size() > kMaxBodyBytes) fail("The reply is too large");
      m_transfer->body += bytes;
    }
    curl_off_t expected = 0;
    curl_easy_getinfo(m_handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    m_transfer->expected = expected;
    m_transfer->received += std::ssize(bytes);
  }

  static size_t onData(char* data, size_t, size_t size, void* self) {
    auto& exchange = *static_cast<Exchange*>(self);
    // Any count other than `size` makes curl end the transfer.
    return exchange.attempt([&] { exchange.take({data, size}); }) ? size : 0;
  }

  std::shared_ptr<HttpTransfer> m_transfer;
  CURL* m_handle = curl_easy_init();
  curl_slist* m_headers = nullptr;
  std::optional<FileWriter> m_file;
  uint32_t m_crc = 0;
};

class NetworkThread {
 public:
  static NetworkThread& instance() {
    static NetworkThread thread;
    return thread;
  }

  void start(std::shared_ptr<HttpTransfer> transfer) {
    const std::lock_guard lock(m_mutex);
    m_arrivals.push_back(std::move(transfer));
    // A wake-up sent while the thread is not in its poll makes the next poll return at once, so it
    // is not lost.
    curl_multi_wakeup(m_multi);
  }

  void stop(HttpTransfer& transfer) {
    std::unique_lock lock(m_mutex);
    curl_multi_wakeup(m_multi);
    // `end` sets the flag under the same mutex, so its notification cannot fall between the check
    // and the wait. On the network thread this would wait for itself.
    m_finished.wait(lock, [&] { return transfer.isFinished.load(); });
  }

  void await() {
    std::unique_lock lock(m_mutex);
    m_finished.wait_for(lock, std::chrono::milliseconds(1));
  }

 private:
  NetworkThread() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_multi = curl_multi_init();
    m_thread = std::thread([this] { run(); });
  }

  ~NetworkThread() {
    m_isEnding = true;
    curl_multi_wakeup(m_multi);
    m_thread.join();
    curl_multi_cleanup(m_multi);
    curl_global_cleanup();
  }

  void run() {
    while (!m_isEnding) {
      // Arrivals come before cancelling, so a transfer cancelled while still queued ends in the
      // same round.
      takeArrivals();
      endCancelled();
      int running = 0;
      curl_multi_perform(m_multi, &running);
      endCompleted();
      curl_multi_poll(m_multi, nullptr, 0, kIdleMilliseconds, nullptr);
    }
    // Transfers that came too late to run are ended too, so that nobody waits for them forever.
    takeArrivals();
    while (!m_exchanges.empty()) end(m_exchanges.begin()->first, CURLE_ABORTED_BY_CALLBACK);
  }

  void takeArrivals() {
    const std::lock_guard lock(m_mutex);
    for (auto& transfer : std::exchange(m_arrivals, {})) {
      auto exchange = std::make_unique<Exchange>(std::move(transfer));
      CURL* handle = exchange->handle();
      curl_multi_add_handle(m_multi, handle);
      m_exchanges[handle] = std::move(exchange);
    }
  }

  void endCancelled() {
    for (auto next = m_exchanges.begin(); next != m_exchanges.end();) {
      // Steps on first, because `end` takes the entry out of the map.
      const Exchange& exchange = *(next++)->second;
      if (exchange.transfer().isCancelled) end(exchange.handle(), CURLE_ABORTED_BY_CALLBACK);
    }
  }

  void endCompleted() {
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
      if (message->msg == CURLMSG_DONE) end(message->easy_handle, message->data.result);
    }
  }

  void end(CURL* handle, CURLcode code) {
    // Keeps the exchange alive until the function returns; its handle must leave the multi handle
    // before it is cleaned up.
    const std::unique_ptr<Exchange> exchange = std::move(m_exchanges.extract(handle).mapped());
    curl_multi_remove_handle(m_multi, handle);
    // Outside the lock, as committing a file can take long. The results must be complete before
    // `isFinished` lets other threads read them.
    exchange->finish(code);
    const std::lock_guard lock(m_mutex);
    exchange->transfer().isFinished = true;
    m_finished.notify_all();
  }

  CURLM* m_multi = nullptr;
  std::map<CURL*, std::unique_ptr<Exchange>> m_exchanges;
  std::mutex m_mutex;
  std::condition_variable m_finished;
  std::vector<std::shared_ptr<HttpTransfer>> m_arrivals;
  std::atomic<bool> m_isEnding = false;
  std::thread m_thread;
};

}  // namespace

void startTransfer(std::shared_ptr<HttpTransfer> transfer) {
  NetworkThread::instance().start(std::move(transfer));
}

void stopTransfer(HttpTransfer& transfer) {
  // Set before the wake-up, so that the woken thread sees it.
  transfer.isCancelled = true;
  if (!transfer.isFinished) NetworkThread::instance().stop(transfer);
}

void awaitTransfers() { NetworkThread::instance().await(); }

}  // namespace engine
