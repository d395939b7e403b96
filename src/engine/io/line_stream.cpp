#include "engine/io/line_stream.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "engine/core/time.h"
#include "engine/io/background.h"

namespace engine {

using asio::ip::tcp;

class LineConnection {
 public:
  using State = LineStream::State;

  LineConnection(const std::string& host, int32_t port) {
    s_all.push_back(this);
    if (port <= 0 || port > UINT16_MAX) {
      close(asio::error::invalid_argument);
      return;
    }
    m_resolver.async_resolve(host, std::to_string(port), [this](auto error, const auto& addresses) {
      if (error || state == State::Closed) return close(error);
      asio::async_connect(m_socket, addresses, [this](auto result, auto) { onConnected(result); });
    });
  }
  ~LineConnection() { std::erase(s_all, this); }

  void poll() {
    if (state == State::Connecting) m_context.poll();
    if (state == State::Connecting && Time::realNow() >= m_connect_deadline)
      close(asio::error::timed_out);
    send();
    if (isSendOverdue()) failSend(asio::error::timed_out);
    receive();
  }

  void queue(std::string_view bytes) {
    if (unsent.empty()) m_send_progress_time = Time::realNow();
    unsent += bytes;
    send();
  }

  void send() {
    asio::error_code result;
    while (state == State::Open && !unsent.empty() && !result) {
      const size_t sent = m_socket.write_some(asio::buffer(unsent), result);
      if (sent > 0) m_send_progress_time = Time::realNow();
      unsent.erase(0, sent);
    }
    if (result && result != asio::error::would_block) failSend(result);
  }

  bool isSendOverdue() const {
    return state == State::Open && !unsent.empty() && send_timeout > 0 &&
           Time::realNow() - m_send_progress_time > send_timeout;
  }

  void failSend(asio::error_code reason) {
    if (state == State::Closed) return;
    close(reason);
    send_failed = true;
  }

  void close(asio::error_code reason = {}) {
    if (std::exchange(state, State::Closed) == State::Closed) return;
    if (reason && reason != asio::error::eof) {
      error = reason.message();
      error_value = reason.value();
    }
    refused = reason == asio::error::connection_refused;
    unsent.clear();
    m_resolver.cancel();
    asio::error_code closing;
    m_socket.close(closing);
    if (closing) close_error = closing.message();
  }

  std::string shutdownReceiving() {
    if (state != State::Open) return {};
    asio::error_code result;
    m_socket.shutdown(tcp::socket::shutdown_receive, result);
    return result ? result.message() : std::string();
  }

  // Only connecting can be waited for: nothing tells whether the peer has more to say.
  static BackgroundSource::State advanceAll() {
    auto busiest = BackgroundSource::State::Idle;
    for (LineConnection* connection : s_all) {
      if (connection->state != State::Connecting) continue;
      connection->m_context.run_for(std::chrono::milliseconds(1));
      busiest = BackgroundSource::State::Waiting;
    }
    return busiest;
  }

  State state = State::Connecting;
  std::string error;
  int32_t error_value = 0;
  bool refused = false;
  bool send_failed = false;
  std::string close_error;
  double send_timeout = 0;
  std::string unsent;
  std::deque<std::string> lines;

 private:
  static constexpr size_t kPieceBytes = 16 << 10;
  // So that a flooding peer can neither hold up the frame nor fill the memory.
  static constexpr int kMaxPiecesPerPoll = 64;
  static constexpr size_t kMaxUnreadLines = 100'000;

  void onConnected(asio::error_code result) {
    if (state == State::Closed) return;
    if (!result) m_socket.non_blocking(true, result);
    // Small frames written close together may share a segment.
    if (!result) m_socket.set_option(tcp::no_delay(false), result);
    if (result) return close(result);
    state = State::Open;
    m_send_progress_time = Time::realNow();
  }

  void receive() {
    std::array<char, kPieceBytes> piece;
    for (int i = 0; i < kMaxPiecesPerPoll; ++i) {
      if (state != State::Open || lines.size() >= kMaxUnreadLines) return;
      asio::error_code result;
      const size_t size = m_socket.read_some(asio::buffer(piece), result);
      if (result == asio::error::would_block) return;
      if (result) return close(result);
      splitLines({piece.data(), size});
    }
  }

  void splitLines(std::string_view bytes) {
    for (size_t end; (end = bytes.find('\n')) != bytes.npos; bytes.remove_prefix(end + 1)) {
      m_partial += bytes.substr(0, end);
      lines.push_back(std::exchange(m_partial, {}));
    }
    m_partial += bytes;
    if (m_partial.size() > LineStream::kMaxLineBytes) close(asio::error::message_size);
  }

  static inline std::vector<LineConnection*> s_all;

  double m_connect_deadline = Time::realNow() + LineStream::kConnectSeconds;
  // When a byte last went out, the queue was last empty or the connection opened.
  double m_send_progress_time = Time::realNow();
  asio::io_context m_context;
  tcp::resolver m_resolver{m_context};
  tcp::socket m_socket{m_context};
  std::string m_partial;
};

namespace {
const BackgroundSource kConnections(&LineConnection::advanceAll);
}  // namespace

LineStream::LineStream(const std::string& host, int32_t port)
    : m_connection(std::make_unique<LineConnection>(host, port)) {}

LineStream::~LineStream() = default;

void LineStream::poll() { m_connection->poll(); }

LineStream::State LineStream::state() const { return m_connection->state; }

const std::string& LineStream::error() const { return m_connection->error; }

bool LineStream::wasRefused() const { return m_connection->refused; }

int32_t LineStream::errorCode() const { return m_connection->error_value; }

bool LineStream::failedToSend() const { return m_connection->send_failed; }

void LineStream::setSendTimeout(double seconds) { m_connection->send_timeout = seconds; }

bool LineStream::write(std::string_view bytes) {
  if (state() == State::Closed) return false;
  m_connection->queue(bytes);
  return state() != State::Closed;
}

bool LineStream::hasUnsentBytes() const { return !m_connection->unsent.empty(); }

std::optional<std::string> LineStream::readLine() {
  std::deque<std::string>& lines = m_connection->lines;
  if (lines.empty()) return std::nullopt;
  std::string line = std::move(lines.front());
  lines.pop_front();
  return line;
}

std::string LineStream::closeReading() { return m_connection->shutdownReceiving(); }

std::string LineStream::close() {
  m_connection->close();
  return m_connection->close_error;
}

}  // namespace engine
