#pragma once

#include <mutex>

#include "engine/prelude.h"

class WebSocketStream;

// One connection of a WebSocket client library. It may raise its events on any thread, until it is
// destroyed.
class WebSocketConnection {
 public:
  struct Events {
    std::function<void()> on_open;
    std::function<void(std::string payload)> on_message;
    std::function<void(std::string message)> on_error;
  };

  // Empty in a build without such a library.
  static inline std::function<std::unique_ptr<WebSocketConnection>(
      const std::string& url, const std::string& protocol, Events events)>
      connect;

  virtual ~WebSocketConnection() = default;
  // As one binary message.
  virtual void send(std::string_view bytes) = 0;
  virtual void close() = 0;
};

// A WebSocket whose owner polls for messages and errors. Without a connection, sending does
// nothing.
class WebSocket : public Object {
 public:
  // Throws `std::invalid_argument` unless the scheme is "ws" or "wss".
  WebSocket(std::string url, std::string protocol);

  void Connect();
  void Close();
  // From the opening until `Close`, whatever the server does.
  bool Connected() const;
  // The last error, once.
  std::optional<std::string> error();

  void Send(std::string_view buffer);
  void SendString(std::string_view str) { Send(str); }
  bool DataAvailable() const;
  std::optional<std::string> Recv();
  std::optional<std::string> RecvString();
  WebSocketStream GetStream();

  // Only stored.
  bool NoDelay = false;
  int32_t ReceiveTimeout = 0;
  int32_t SendTimeout = 0;

 private:
  std::string mUrl;
  std::string mProtocol;

  mutable std::mutex m_mutex;
  std::deque<std::string> m_Messages;
  bool m_IsConnected = false;
  std::optional<std::string> m_Error;
  // Last, so that its events end before what they change.
  std::unique_ptr<WebSocketConnection> m_Socket;
};

// Text over a `WebSocket`: each `Flush` is one message, and reading goes message by message.
class WebSocketStream {
 public:
  explicit WebSocketStream(Ref<WebSocket> served) : socket(served) {}

  bool DataAvailable() const { return !recv.empty() || socket->DataAvailable(); }
  // Returns how many bytes it read: 0 when there is no message.
  size_t Read(std::span<char> buffer);

  // These are about what has been written and not yet flushed.
  void Write(std::string_view bytes);
  size_t Length() const { return strame.size(); }
  void SetLength(size_t length);
  size_t Position() const { return m_position; }
  void Seek(size_t position) { m_position = position; }
  void Flush();

 private:
  Ref<WebSocket> socket;
  std::string strame;
  size_t m_position = 0;
  // What is left of the message being read.
  std::string recv;
};
