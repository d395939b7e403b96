/*
 * Serves HTTP on loopback with the library's threads and hands requests to whoever calls take. A
 * connection's thread puts the path, the body and an answer function into a queue, blocks on a
 * future, and writes the Response out once the answer function has been called. The queue and its
 * two flags are shared under one mutex, and a condition variable ends the wait in take. An
 * exchange destroyed unanswered breaks its promise, which the waiting thread turns into status
 * 503.
 */
#include "sandbox/server/listener.h"

#include <httplib.h>

#include <future>

namespace sandbox {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr size_t kMaxRequestSize = 4 << 20;
constexpr int32_t kUnavailable = 503;
constexpr int32_t kPacesPerSecond = 20;

// A slice of the body at each pace, on the library's thread.
void writeSlowly(Response response, httplib::Response& out) {
  const auto body = std::make_shared<const std::string>(std::move(response.body));
  // At 100000 bytes per second a slice is 5000 bytes every 50 ms. Rates below 20 would divide to 0
  // and never finish, hence the minimum of 1.
  const size_t slice = std::max<int64_t>(1, response.bytes_per_second / kPacesPerSecond);
  out.set_content_provider(
      body->size(), response.content_type,
      [body, slice](size_t offset, size_t length, httplib::DataSink& sink) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000) / kPacesPerSecond);
        return sink.write(body->data() + offset, std::min(slice, length));
      });
}

void write(Response response, httplib::Response& out) {
  out.status = response.status;
  if (response.bytes_per_second > 0 && !response.is_cut)
    return writeSlowly(std::move(response), out);
  if (!response.is_cut) return out.set_content(response.body, response.content_type);
  // Promises one byte more than there is, so that even an empty body counts as cut. A body of 14
  // bytes promises 15 and sends 7, then returning false makes the library drop the connection.
  const size_t promised = response.body.size() + 1;
  out.set_content_provider(promised, response.content_type,
                           [body = response.body](size_t, size_t, httplib::DataSink& sink) {
                             sink.write(body.data(), body.size() / 2);
                             return false;
                           });
}

// The library's default would let a second server share the port unnoticed.
void reuseAddressOnly(socket_t socket) {
  const int on = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
}

// A thread for each connection, so that connections which send nothing keep only their own
// thread waiting, never a request behind them.
class ThreadPerConnection : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> work) override {
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_threads, [](Worker& worker) {
      if (!*worker.is_done) return false;
      // A finished thread must still be joined, as destroying a joinable std::thread ends the
      // program. The flag is set last, so this hardly waits.
      worker.thread.join();
      return true;
    });
    auto is_done = std::make_shared<std::atomic<bool>>(false);
    m_threads.push_back({std::thread([work = std::move(work), is_done] {
                           work();
                           *is_done = true;
                         }),
                         is_done});
  }

  void shutdown() override {
    std::vector<Worker> threads;
    {
      const std::lock_guard lock(m_mutex);
      threads = std::move(m_threads);
    }
    for (Worker& worker : threads) worker.thread.join();
  }

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> is_done;
  };
  std::mutex m_mutex;
  std::vector<Worker> m_threads;
};

}  // namespace

class Listener::Impl {
 public:
  explicit Impl(int32_t wanted_port) {
    configure();
    if (wanted_port == 0) {
      port = m_http.bind_to_any_port(kLoopback);
    } else if (m_http.bind_to_port(kLoopback, wanted_port)) {
      port = wanted_port;
    }
    if (port <= 0) fail("Cannot listen on port {}", wanted_port);
    m_thread = std::thread([this] { m_http.listen_after_bind(); });
    // A stop that came before this would be lost.
    while (!m_http.is_running()) std::this_thread::yield();
  }

  // The order matters. Clearing the queue breaks the promises of waiting requests and the flag
  // turns new ones away; without that, join would wait forever for their threads. An exchange that
  // take has already given out must be answered or dropped before this runs.
  ~Impl() {
    {
      const std::lock_guard lock(m_mutex);
      m_is_closing = true;
      m_waiting.clear();
    }
    m_http.stop();
    m_thread.join();
  }

  // A wait of 0 or less only looks at the queue. A wake that came between two calls is remembered
  // and ends the next wait at once; each call uses it up, even one that returns a request.
  std::optional<Exchange> take(double wait_seconds) {
    std::unique_lock lock(m_mutex);
    if (m_waiting.empty() && wait_seconds > 0 && !m_is_woken) {
      m_arrived.wait_for(lock, std::chrono::duration<double>(wait_seconds),
                         [&] { return !m_waiting.empty() || m_is_woken; });
    }
    m_is_woken = false;
    if (m_waiting.empty()) return std::nullopt;
    Exchange exchange = std::move(m_waiting.front());
    m_waiting.pop_front();
    return exchange;
  }

  void wake() {
    {
      const std::lock_guard lock(m_mutex);
      m_is_woken = true;
    }
    m_arrived.notify_one();
  }

  int32_t port = 0;

 private:
  void configure() {
    m_http.new_task_queue = [] { return new ThreadPerConnection; };
    m_http.set_socket_options(reuseAddressOnly);
    m_http.set_tcp_nodelay(true);
    // One request per connection lets its thread end after the answer instead of waiting for
    // another.
    m_http.set_keep_alive_max_count(1);
    m_http.set_payload_max_length(kMaxRequestSize);
    m_http.Get(".*", [this](const httplib::Request& request, httplib::Response& out) {
      write(await(request.path, ""), out);
    });
    // With a reader of our own the body is not taken for a form, whatever its content type says.
    m_http.Post(".*", [this](const httplib::Request& request, httplib::Response& out,
                             const httplib::ContentReader& read) {
      std::string body;
      const auto append = [&](const char* bytes, size_t size) {
        return body.append(bytes, size).size() <= kMaxRequestSize;
      };
      if (request.is_multipart_form_data() || !read(append)) return write({.status = 400}, out);
      write(await(request.path, std::move(body)), out);
    });
  }

  Response await(std::string path, std::string body) {
    // A std::function must be copyable and a promise is not, hence the shared pointer.
    auto promise = std::make_shared<std::promise<Response>>();
    std::future<Response> response = promise->get_future();
    {
      const std::lock_guard lock(m_mutex);
      if (m_is_closing) return {.status = kUnavailable};
      // The exchange becomes the promise's only owner, which is what makes dropping it visible to
      // the future. The answer function may be called once; a second set_value would throw.
      m_waiting.push_back(
          {std::move(path), std::move(body), [promise = std::move(promise)](Response answer) {
             promise->set_value(std::move(answer));
           }});
    }
    m_arrived.notify_one();
    try {
      return response.get();
    } catch (const std::future_error&) {
      return {.status = kUnavailable};
    }
  }

  httplib::Server m_http;
  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_arrived;
  std::deque<Exchange> m_waiting;
  bool m_is_closing = false;
  bool m_is_woken = false;
};

Listener::Listener(int32_t port) : m_impl(std::make_unique<Impl>(port)) {}
Listener::~Listener() = default;

int32_t Listener::port() const { return m_impl->port; }
std::optional<Exchange> Listener::take(double wait_seconds) { return m_impl->take(wait_seconds); }
void Listener::wake() { m_impl->wake(); }

}  // namespace sandbox
