/*
 * Keeps a TCP connection that is read by lines or by chunks, without a thread of its own for
 * reading and writing. `LineConnection` resolves and connects through asio, whose handlers run
 * only while its context is polled; once open, it reads and writes the non-blocking socket
 * directly. Bytes to send wait in `unsent` and arrived ones in `received`, so callers do not wait
 * for the peer. `LineStream` passes its calls on to the connection, and its `poll` must be called
 * regularly, because connecting, receiving and time-outs advance there.
 */
#include "engine/io/line_stream.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/time.h>
#endif

#include "engine/core/time.h"
#include "engine/io/background.h"

namespace engine {

using asio::ip::tcp;

class LineConnection {
 public:
  using State = LineStream::State;

  LineConnection(const std::string& host, int32_t port) {
    s_all.push_back(this);
    // Ports 0 and 65536 both fail here, leaving a closed connection with an error instead of
    // throwing.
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
    // The context matters only while connecting, as an open connection starts no asynchronous
    // work.
    if (state == State::Connecting) m_context.poll();
    if (state == State::Connecting && Time::realNow() >= m_connect_deadline)
      close(asio::error::timed_out);
    send();
    // Checked after sending, so bytes that have just gone out count as progress.
    if (isSendOverdue()) failSend(asio::error::timed_out);
    receive();
  }

  void queue(std::string_view bytes) {
    // Starts the clock anew for an empty queue. Otherwise, with a time-out of 5 seconds, a write
    // after a quiet minute would be overdue at once.
    if (unsent.empty()) m_send_progress_time = Time::realNow();
    unsent += bytes;
    send();
  }

  void send() {
    asio::error_code result;
    while (state == State::Open && !unsent.empty() && !result) {
      // May take only part of the bytes: if 3 of 10 go out, the other 7 stay in front of the queue
      // for the next round.
      const size_t sent = m_socket.write_some(asio::buffer(unsent), result);
      if (sent > 0) m_send_progress_time = Time::realNow();
      unsent.erase(0, sent);
    }
    // A full system buffer is normal; the rest waits for the next `poll` or write.
    if (result && result != asio::error::would_block) failSend(result);
  }

  bool isSendOverdue() const {
    // A time-out of 0 means no limit.
    return state == State::Open && !unsent.empty() && send_timeout > 0 &&
           Time::realNow() - m_send_progress_time > send_timeout;
  }

  void failSend(asio::error_code reason) {
    // A connection that has already closed keeps its first reason and is not marked as a failed
    // send.
    if (state == State::Closed) return;
    close(reason);
    send_failed = true;
  }

  void close(asio::error_code reason = {}) {
    // Only the first close counts, so a later one cannot replace the error.
    if (std::exchange(state, State::Closed) == State::Closed) return;
    // The peer's ordinary end of the stream leaves the error empty.
    if (reason && reason != asio::error::eof) {
      error = reason.message();
      error_value = reason.value();
    }
    refused = reason == asio::error::connection_refused;
    // Unsent bytes are given up, while `received` stays and can still be read after the close.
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
      // Runs the handlers for up to a millisecond per connection, so three that are connecting can
      // take about three.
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
  double receive_timeout = 0;
  std::string unsent;
  // What has come and not been read yet, from `read_at` on.
  std::string received;
  size_t read_at = 0;

  size_t unread() const { return received.size() - read_at; }
  // Forgets what has been read, once it is more than half of what is held.
  void dropRead() {
    // Of 100 bytes held, nothing moves at 50 read; at 51 the other 49 move to the front. Each
    // erase thus moves fewer bytes than were read, which keeps many short reads from a large
    // buffer cheap.
    if (read_at <= received.size() / 2 && read_at < received.size()) return;
    received.erase(0, read_at);
    read_at = 0;
  }

 private:
  // With 64 pieces, one `poll` takes at most 1 MiB.
  static constexpr size_t kPieceBytes = 16 << 10;
  // So that a flooding peer can neither hold up the frame nor fill the memory.
  static constexpr int kMaxPiecesPerPoll = 64;
  // Checked before each read, so the last piece may pass it. After that the bytes stay with the
  // system, and TCP slows the peer down until something is read.
  static constexpr size_t kMaxUnreadBytes = 64 << 20;

  void onConnected(asio::error_code result) {
    if (state == State::Closed) return;
    // Each step runs only if the one before succeeded, and a failure closes the connection.
    if (!result) m_socket.non_blocking(true, result);
    // Small frames written close together may share a segment.
    if (!result) m_socket.set_option(tcp::no_delay(false), result);
    if (result) return close(result);
    // The time-outs are taken over once, here. A send time-out set later still works through
    // `isSendOverdue`.
    setSystemTimeouts();
    state = State::Open;
    // Bytes queued while connecting could not go out, so that wait must not count against the send
    // time-out.
    m_send_progress_time = Time::realNow();
  }

  void receive() {
    std::array<char, kPieceBytes> piece;
    for (int i = 0; i < kMaxPiecesPerPoll; ++i) {
      // Asked before each piece, because `take` may have closed the connection.
      if (state != State::Open || unread() >= kMaxUnreadBytes) return;
      asio::error_code result;
      const size_t size = m_socket.read_some(asio::buffer(piece), result);
      if (result == asio::error::would_block) return;
      if (result) return close(result);
      take({piece.data(), size});
    }
  }

  // A line runs on over reads, whoever has read its first part.
  void take(std::string_view bytes) {
    received += bytes;
    const size_t last_end = bytes.rfind('\n');
    // Counts only the unfinished line: "ab\ncd" leaves 2, and "ef" after it makes 4. Reading does
    // not change the count, so a line taken out in chunks still meets the limit.
    m_line_bytes =
        last_end == bytes.npos ? m_line_bytes + bytes.size() : bytes.size() - last_end - 1;
    if (m_line_bytes > LineStream::kMaxLineBytes) close(asio::error::message_size);
  }

  // The system's own time-outs for a read or a write that waits. Reads and writes here never
  // wait, so these bound only what the system itself does; the send time-out that acts is the one
  // on the game clock.
  void setSystemTimeouts() {
#ifndef _WIN32
    const auto set = [this](int option, double seconds) {
      if (seconds <= 0) return;
      // 2.5 seconds become 2 seconds and 500000 microseconds.
      timeval value{.tv_sec = static_cast<time_t>(seconds),
                    .tv_usec = static_cast<suseconds_t>(std::fmod(seconds, 1.0) * 1e6)};
      setsockopt(m_socket.native_handle(), SOL_SOCKET, option, &value, sizeof(value));
    };
    set(SO_RCVTIMEO, receive_timeout);
    set(SO_SNDTIMEO, send_timeout);
#endif
  }

  // Plain pointers, which the constructor adds and the destructor removes. There is no lock, so
  // connections belong on one thread.
  static inline std::vector<LineConnection*> s_all;

  // Counts from construction, so resolving the name and connecting share it.
  double m_connect_deadline = Time::realNow() + LineStream::kConnectSeconds;
  // When a byte last went out, the queue was last empty or the connection opened.
  double m_send_progress_time = Time::realNow();
  // Declared before the resolver and the socket, which use it and must be destroyed first.
  asio::io_context m_context;
  tcp::resolver m_resolver{m_context};
  tcp::socket m_socket{m_context};
  size_t m_line_bytes = 0;  // of the line still on its way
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

void LineStream::setReceiveTimeout(double seconds) { m_connection->receive_timeout = seconds; }

// True means that the bytes were queued, perhaps while still connecting, not that they have
// arrived. An error in sending them at once closes the connection and gives false.
bool LineStream::write(std::string_view bytes) {
  if (state() == State::Closed) return false;
  m_connection->queue(bytes);
  return state() != State::Closed;
}

bool LineStream::dataAvailable() const {
  // Also true once closed, so that a waiting reader goes on and gets 0 bytes from `read` when
  // nothing is left.
  return m_connection->unread() > 0 || state() == State::Closed;
}

size_t LineStream::read(std::span<char> chunk) {
  LineConnection& connection = *m_connection;
  // Gives 0 both when nothing has come yet and at the end; `state` tells them apart.
  const size_t size = std::min(chunk.size(), connection.unread());
  std::copy_n(connection.received.begin() + static_cast<ptrdiff_t>(connection.read_at), size,
              chunk.begin());
  connection.read_at += size;
  connection.dropRead();
  return size;
}

bool LineStream::hasUnsentBytes() const { return !m_connection->unsent.empty(); }

std::optional<std::string> LineStream::readLine() {
  LineConnection& connection = *m_connection;
  const size_t end = connection.received.find('\n', connection.read_at);
  // An unfinished line stays in the buffer, where `read` can still fetch it. Only the "\n" is cut
  // off, so "ab\r\n" gives "ab\r".
  if (end == std::string::npos) return std::nullopt;
  std::string line = connection.received.substr(connection.read_at, end - connection.read_at);
  connection.read_at = end + 1;
  connection.dropRead();
  return line;
}

std::string LineStream::closeReading() { return m_connection->shutdownReceiving(); }

std::string LineStream::close() {
  m_connection->close();
  // A repeated call gives the text of the first close again.
  return m_connection->close_error;
}

bool StreamWriter::flush() {
  const bool sent = m_socket->write(m_pending);
  // Cleared even when the write failed, so the same bytes are not tried again.
  m_pending.clear();
  return sent;
}

std::string StreamWriter::close() {
  // Reports bytes that are still queued or were never flushed; the socket itself stays as it is.
  if (m_socket->hasUnsentBytes() || !m_pending.empty()) {
    return "Written bytes had not gone out before the close";
  }
  return {};
}

}  // namespace engine
