/*
 * Carries lines between sockets and the thread that serves the rooms. One network thread runs the
 * asio context and alone touches the map of connections; send and close post their work to it, and
 * what it reads is queued as arrivals for take. Each connection runs a chain of reads, and a chain
 * of writes while messages are queued. Two mutexes guard what both threads use, the arrivals and
 * the set of socket handles, and the byte counts are atomic.
 */
#include "sandbox/rooms/room_net.h"

#include <sys/ioctl.h>

#include <set>
#include <thread>

#include <asio/buffer.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/read_until.hpp>
#include <asio/streambuf.hpp>
#include <asio/write.hpp>

namespace sandbox {

using asio::ip::tcp;

class RoomNet::Impl {
 public:
  Impl(int32_t port, std::function<void()> wake, int32_t second_port)
      : m_wake(std::move(wake)),
        m_acceptor(m_context, tcp::endpoint(asio::ip::address_v4::loopback(), port)) {
    // Queued before the thread starts, so run already has work and no handler runs while the
    // constructor is still setting up.
    accept(m_acceptor, false);
    if (second_port >= 0) {
      m_second.emplace(m_context, tcp::endpoint(asio::ip::address_v4::loopback(), second_port));
      accept(*m_second, true);
    }
    m_thread = std::thread([this] { m_context.run(); });
  }

  // Once every connection has ended, the network's thread has nothing left to do.
  ~Impl() {
    // Closing is posted so that it happens on the thread that owns the connections. The closed
    // sockets fail their pending reads and writes, those handlers find no connection in the map,
    // and with the work guard reset run returns and join completes.
    asio::post(m_context, [this] {
      asio::error_code ignored;
      m_acceptor.close(ignored);
      if (m_second) m_second->close(ignored);
      {
        // The handles are forgotten before the sockets close, so unreadBytes does not query a
        // closed descriptor.
        const std::lock_guard lock(m_sockets_mutex);
        m_sockets.clear();
      }
      for (auto& [link, connection] : m_connections) connection->socket.close(ignored);
      m_connections.clear();
      m_is_closed = true;
    });
    m_work.reset();
    m_thread.join();
  }

  int32_t port() const { return m_acceptor.local_endpoint().port(); }
  int32_t secondPort() const { return m_second ? m_second->local_endpoint().port() : 0; }

  std::vector<Arrival> take() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_arrivals, {});
  }

  void send(Link link, std::string bytes) {
    // Counted on the caller's thread, so unwrittenBytes includes the message before the network
    // thread takes it up.
    m_posted_bytes += bytes.size();
    asio::post(m_context, [this, link, bytes = std::move(bytes)]() mutable {
      m_posted_bytes -= bytes.size();
      const auto found = m_connections.find(link);
      if (found == m_connections.end()) return;
      Connection& connection = *found->second;
      // For the limit below, a 3 MiB message being written counts as 0; with exactly 1 MiB queued
      // behind it the peer stays, and one byte more drops it.
      connection.unsent_bytes += bytes.size();
      m_unsent_bytes += bytes.size();
      connection.unsent.push_back(std::move(bytes));
      // One long message is let through: it is what waits behind the one under way that counts.
      if (connection.unsent_bytes - connection.unsent.front().size() > kMaxUnsentBytes)
        return drop(link);
      // Size 1 means that no write was under way. Otherwise the handler of the current write
      // starts the next, which keeps one async_write per socket at a time.
      if (connection.unsent.size() == 1) write(found->second);
    });
  }

  size_t unsentBytes() const { return m_unsent_bytes; }

  size_t unreadBytes() const {
    const std::lock_guard lock(m_sockets_mutex);
    size_t bytes = 0;
    for (const int socket : m_sockets) {
      int waiting = 0;
      if (::ioctl(socket, FIONREAD, &waiting) == 0 && waiting > 0) bytes += waiting;
    }
    return bytes;
  }
  size_t unwrittenBytes() const { return m_posted_bytes + m_unsent_bytes; }

  void close(Link link) {
    asio::post(m_context, [this, link] {
      const auto found = m_connections.find(link);
      if (found == m_connections.end()) return;
      // With messages still queued, the write handler drops the link after the last one.
      found->second->is_closing = true;
      if (found->second->unsent.empty()) drop(link);
    });
  }

 private:
  // The input's size cap makes async_read_until fail on a line that does not fit, which drops the
  // peer. Handlers hold the connection by shared_ptr, so it can outlive its entry in the map.
  struct Connection {
    explicit Connection(asio::io_context& context) : socket(context), input(kMaxLineBytes) {}
    tcp::socket socket;
    asio::streambuf input;
    // The front is the message being written and must stay put until the write ends; a deque's
    // push_back does not move existing elements.
    std::deque<std::string> unsent;
    size_t unsent_bytes = 0;
    Link link = 0;
    bool is_closing = false;
  };

  void arrive(Arrival arrival) {
    if (m_is_closed) return;
    {
      const std::lock_guard lock(m_mutex);
      m_arrivals.push_back(std::move(arrival));
    }
    // Called after the lock is released, so that wake may itself call take.
    m_wake();
  }

  void accept(tcp::acceptor& acceptor, bool is_second) {
    acceptor.async_accept([this, &acceptor, is_second](asio::error_code error, tcp::socket socket) {
      if (error) return;
      auto connection = std::make_shared<Connection>(m_context);
      connection->socket = std::move(socket);
      connection->socket.set_option(tcp::no_delay(true));
      connection->link = ++m_last_link;
      m_connections.emplace(connection->link, connection);
      {
        const std::lock_guard lock(m_sockets_mutex);
        m_sockets.insert(connection->socket.native_handle());
      }
      // Queued before the first read, so a link's Opened precedes its lines.
      arrive({connection->link, Arrival::Kind::Opened, {}, is_second});
      read(connection);
      accept(acceptor, is_second);
    });
  }

  void read(const std::shared_ptr<Connection>& connection) {
    asio::async_read_until(connection->socket, connection->input, '\n',
                           [this, connection](asio::error_code error, size_t size) {
                             if (error) return drop(connection->link);
                             // The size includes the newline: for "abc\r\n" it is 5, 4 characters
                             // are copied and the \r is then removed. Bytes of a following line
                             // stay in the buffer.
                             std::string line(
                                 asio::buffers_begin(connection->input.data()),
                                 asio::buffers_begin(connection->input.data()) + size - 1);
                             connection->input.consume(size);
                             if (line.ends_with('\r')) line.pop_back();
                             arrive({connection->link, Arrival::Kind::Line, std::move(line)});
                             read(connection);
                           });
  }

  void write(const std::shared_ptr<Connection>& connection) {
    asio::async_write(connection->socket, asio::buffer(connection->unsent.front()),
                      [this, connection](asio::error_code error, size_t) {
                        // One that finished as its connection was dropped counts no more.
                        if (error || !connection->socket.is_open()) return drop(connection->link);
                        connection->unsent_bytes -= connection->unsent.front().size();
                        m_unsent_bytes -= connection->unsent.front().size();
                        connection->unsent.pop_front();
                        if (!connection->unsent.empty()) return write(connection);
                        if (connection->is_closing) drop(connection->link);
                      });
  }

  // Can be reached more than once for a link, from the read, the write and the limit in send. The
  // map lookup lets only the first through, so Closed is reported once.
  void drop(Link link) {
    const auto found = m_connections.find(link);
    if (found == m_connections.end()) return;
    Connection& connection = *found->second;
    // A write under way keeps its connection, and the bytes that it writes, until it fails.
    if (!connection.unsent.empty()) connection.unsent.resize(1);
    m_unsent_bytes -= std::exchange(connection.unsent_bytes, 0);
    {
      // Erased before the close, as the handle is not valid afterwards and the system may give its
      // number to a new socket.
      const std::lock_guard lock(m_sockets_mutex);
      m_sockets.erase(connection.socket.native_handle());
    }
    asio::error_code ignored;
    connection.socket.shutdown(tcp::socket::shutdown_both, ignored);
    connection.socket.close(ignored);
    m_connections.erase(found);
    arrive({link, Arrival::Kind::Closed, {}});
  }

  std::function<void()> m_wake;
  asio::io_context m_context;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> m_work{
      m_context.get_executor()};
  tcp::acceptor m_acceptor;
  std::optional<tcp::acceptor> m_second;
  std::thread m_thread;
  std::map<Link, std::shared_ptr<Connection>> m_connections;
  // Links start at 1, which leaves 0 free to mean no link.
  Link m_last_link = 0;
  std::atomic<size_t> m_unsent_bytes = 0;
  // Given to send, and not yet taken up by the network's thread.
  std::atomic<size_t> m_posted_bytes = 0;
  bool m_is_closed = false;
  // The connections' sockets, for what has arrived in them that is not read yet.
  mutable std::mutex m_sockets_mutex;
  std::set<int> m_sockets;
  std::mutex m_mutex;
  std::vector<Arrival> m_arrivals;
};

RoomNet::RoomNet(int32_t port, std::function<void()> wake, int32_t second_port)
    : m_impl(std::make_unique<Impl>(port, std::move(wake), second_port)) {}
RoomNet::~RoomNet() = default;

int32_t RoomNet::port() const { return m_impl->port(); }
int32_t RoomNet::secondPort() const { return m_impl->secondPort(); }
std::vector<RoomNet::Arrival> RoomNet::take() { return m_impl->take(); }
void RoomNet::send(Link link, std::string bytes) { m_impl->send(link, std::move(bytes)); }
void RoomNet::close(Link link) { m_impl->close(link); }
size_t RoomNet::unsentBytes() const { return m_impl->unsentBytes(); }
size_t RoomNet::unwrittenBytes() const { return m_impl->unwrittenBytes(); }
size_t RoomNet::unreadBytes() const { return m_impl->unreadBytes(); }

}  // namespace sandbox
