#pragma once

#include "engine/core/standard.h"

namespace engine {

// A TCP connection that carries lines of text. No call blocks: its owner polls it once a frame.
class LineStream {
 public:
  enum class State { Connecting, Open, Closed };

  // A peer that sends a longer line is cut off.
  static constexpr size_t kMaxLineBytes = 4 << 20;
  // A connection that is not open this many seconds of `Time::realNow` after it was begun fails as
  // timed out: a host that drops the handshake is not waited for as long as the system would.
  static constexpr double kConnectSeconds = 10;

  // Starts to connect. A failure shows later, as `Closed` with an error.
  LineStream(const std::string& host, int32_t port);
  LineStream(const LineStream&) = delete;
  LineStream& operator=(const LineStream&) = delete;
  ~LineStream();

  // Moves the connection on, sends what is queued and takes in what has arrived.
  void poll();
  State state() const;
  // Empty while all is well, and after an orderly close by either side.
  const std::string& error() const;
  // The system's code of the error; 0 while all is well.
  int32_t errorCode() const;
  // The peer's host answered that nothing listens on the port.
  bool wasRefused() const;
  // It closed because what it had to send could not go: an error, or the send time-out.
  bool failedToSend() const;
  // Bytes that wait this many seconds of `Time::realNow` without any of them going out close the
  // connection with an error. 0 or less: they wait for as long as it stays open.
  void setSendTimeout(double seconds);

  // The system's own time-out for a read that waits; reads here never do.
  void setReceiveTimeout(double seconds);

  // Sends the bytes as they are, or queues them for `poll`. False once it is closed.
  bool write(std::string_view bytes);
  bool hasUnsentBytes() const;
  // Bytes have come that are not read yet, or it has closed, which a read then tells.
  bool dataAvailable() const;
  // Takes up to a chunk of what has come, as it came; 0 once all is read and it has closed.
  size_t read(std::span<char> chunk);
  // The next whole line without its "\n"; a carriage return before it stays in the line. Lines
  // that came before a close can be read.
  std::optional<std::string> readLine();
  // Ends the reading half of an open connection: the system's word when it refused, as for a
  // peer that has reset the connection unnoticed; empty when it was ended, or was not open.
  std::string closeReading();
  // The system's word when the socket itself could not be closed; empty when it was.
  std::string close();

 private:
  std::unique_ptr<class LineConnection> m_connection;
};

// A line stream's bytes as they come, read in chunks.
class SocketStream {
 public:
  explicit SocketStream(LineStream& socket) : m_socket(&socket) {}
  bool dataAvailable() const { return m_socket->dataAvailable(); }
  size_t read(std::span<char> chunk) { return m_socket->read(chunk); }

 private:
  LineStream* m_socket;
};

// Text written to a line stream, held until it is flushed.
class StreamWriter {
 public:
  explicit StreamWriter(LineStream& socket) : m_socket(&socket) {}
  void write(std::string_view text) { m_pending += text; }
  // Hands what was written to the stream, which sends what can go now and the rest as it is
  // polled; false when it is closed or closes on it.
  bool flush();
  // The writer's end: empty, or why what it wrote is lost.
  std::string close();

 private:
  LineStream* m_socket;
  std::string m_pending;
};

// The reading half of a line stream, which is read through its `SocketStream`.
class StreamReader {
 public:
  explicit StreamReader(LineStream& socket) : m_socket(&socket) {}
  // The reader's end, which ends the reading half: empty, or why that failed.
  std::string close() { return m_socket->closeReading(); }

 private:
  LineStream* m_socket;
};

}  // namespace engine
