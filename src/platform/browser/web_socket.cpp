/*
 * Lets connection events from any thread fill a queue and two state fields under `m_mutex`, which
 * the owner then polls. `WebSocketStream` sits on top and keeps two separate buffers, one for the
 * message being read and one for text awaiting `Flush`.
 */
#include "platform/browser/web_socket.h"

#include "engine/core/text.h"

WebSocket::WebSocket(std::string url, std::string protocol)
    : mUrl(std::move(url)), mProtocol(std::move(protocol)) {
  const std::string scheme = toLower(mUrl.substr(0, mUrl.find(':')));
  if (scheme != "ws" && scheme != "wss")
    throw std::invalid_argument("Unsupported scheme: " + scheme);
}

void WebSocket::Connect() {
  WebSocketConnection::Events events;
  events.on_open = [this] {
    const std::lock_guard lock(m_mutex);
    m_IsConnected = true;
  };
  events.on_message = [this](std::string payload) {
    const std::lock_guard lock(m_mutex);
    // Empty payloads are dropped, so they never count as available data.
    if (!payload.empty()) m_Messages.push_back(std::move(payload));
  };
  events.on_error = [this](std::string message) {
    const std::lock_guard lock(m_mutex);
    m_Error = message.empty() ? std::nullopt : std::optional(std::move(message));
  };
  if (!WebSocketConnection::connect) return events.on_error("WebSocket is not available.");
  m_Socket = WebSocketConnection::connect(mUrl, mProtocol, std::move(events));
}

void WebSocket::Close() {
  // Closed before locking: an event raised during the close takes the same mutex, which is not
  // recursive.
  if (m_Socket) m_Socket->close();
  const std::lock_guard lock(m_mutex);
  m_IsConnected = false;
}

bool WebSocket::Connected() const {
  const std::lock_guard lock(m_mutex);
  return m_IsConnected;
}

std::optional<std::string> WebSocket::error() {
  const std::lock_guard lock(m_mutex);
  return std::exchange(m_Error, std::nullopt);
}

void WebSocket::Send(std::string_view buffer) {
  if (m_Socket) m_Socket->send(buffer);
}

bool WebSocket::DataAvailable() const {
  const std::lock_guard lock(m_mutex);
  return !m_Messages.empty();
}

std::optional<std::string> WebSocket::Recv() {
  const std::lock_guard lock(m_mutex);
  if (m_Messages.empty()) return std::nullopt;
  std::string oldest = std::move(m_Messages.front());
  m_Messages.pop_front();
  return oldest;
}

std::optional<std::string> WebSocket::RecvString() {
  const std::optional<std::string> bytes = Recv();
  return bytes ? std::optional(repairUtf8(*bytes)) : std::nullopt;
}

WebSocketStream WebSocket::GetStream() { return WebSocketStream(this); }

size_t WebSocketStream::Read(std::span<char> buffer) {
  if (recv.empty()) {
    recv = socket->RecvString().value_or("");
    // "ab" with two trailing NULs is cut at 1 + 1 = 2. If there are only NULs, `npos + 1` wraps to
    // 0 and everything goes.
    recv.erase(recv.find_last_not_of('\0') + 1);
  }
  // A 10-byte message read through a 4-byte buffer comes as 4, 4 and 2 bytes; one read never joins
  // two messages.
  const size_t count = recv.copy(buffer.data(), buffer.size());
  recv.erase(0, count);
  return count;
}

void WebSocketStream::Write(std::string_view bytes) {
  // `replace` throws when the position is past the end, so a gap left by `Seek` is first filled
  // with NULs.
  if (m_position > strame.size()) strame.resize(m_position);
  // Overwrites in place and grows at the end: "XY" written at 2 into "abcdef" gives "abXYef" and
  // position 4.
  strame.replace(m_position, bytes.size(), bytes);
  m_position += bytes.size();
}

void WebSocketStream::SetLength(size_t length) {
  strame.resize(length);
  m_position = std::min(m_position, length);
}

void WebSocketStream::Flush() {
  socket->SendString(repairUtf8(strame));
  SetLength(0);
}
