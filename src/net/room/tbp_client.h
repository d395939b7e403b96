#pragma once

#include "engine/io/line_stream.h"
#include "net/api/records/battle.h"
#include "net/room/frame_reader.h"
#include "net/room/room_wire.h"

namespace room {

// What went wrong with a connection.
NAMED_ENUM(TBP_EXCEPTION, int32_t, CONNECT, CONNECT_REFUSED, NETWORK_STREAM_WRITE,
           NETWORK_STREAM_READ, CLOSE_WRITE_STREAM, CLOSE_READ_STREAM, CLOSE_SOCKET);
// Where the parser of received bytes stands: before a method line, inside a frame's body, with a
// whole frame being handed on, or with the link to close at the next poll.
NAMED_ENUM(TBP_REQ_STAT, int32_t, METHODLINE, CSVDATA, ONPARSED, CLOSED);

// The frame being parsed.
struct RequestData {
  std::string method_name;
  std::string csvdata;  // the body lines, each with its line feed

  void Clear();
  std::string ToString() const;
};

// One connection to a battle room server, carrying frames of the line protocol. It has no thread:
// its owner calls `Poll` once a frame, and every handler and notice runs inside that call. Nothing
// blocks: the connect, the writes and the reads go on between frames.
class TbpClient : public Object {
 public:
  // A handler reads a frame's body and answers `kTaken`, or a negative code when it cannot take
  // it, which ends the link.
  using Handler = std::function<int32_t(std::string_view csvdata)>;
  static constexpr int32_t kTaken = 0;
  static constexpr int32_t kRefused = -1;
  // What `Connect`, `Merge` and `RegistRecvMethod` answer, and what `Poll` answers for a link
  // that was open and has been served, or for one that was not.
  static constexpr int32_t kDone = 0;
  static constexpr int32_t kFailed = -1;
  static constexpr int32_t kServed = 1;
  static constexpr int32_t kIdle = 0;

  static constexpr int32_t kPingInterval = 5;
  static constexpr int32_t kTimeoutMsec = 30000;
  // Frames that cannot go out for this long end the link.
  static constexpr double kSendTimeout = kTimeoutMsec / 1000.0;
  // A ping that falls due this long after the oldest unanswered one closes the link instead.
  static constexpr double kPongTimeout = kSendTimeout + 1;
  TbpClient();
  ~TbpClient() override;

  // Names are unique; `kDone`.
  int32_t RegistRecvMethod(std::string method_name, Handler handler);
  bool IsConnected() const { return m_is_connected; }

  // Starts to connect; the outcome comes in a later `Poll`. `kDone` when it has started or the
  // link is already there, `kFailed` when it cannot even start.
  int32_t Connect(const proto::BattleSvInfo& info);
  // `kServed` when the link was open and has been served, else `kIdle`.
  int32_t Poll();
  // Sends a frame: `kDone`, or `kFailed` and nothing sent while the link is not open or is
  // closing, or when the write fails. A caller that must be heard handles the failure.
  int32_t Merge(std::string_view method_name, std::string_view body);
  // Takes bytes that have come over the link, any part of one frame or of several, and hands on
  // each frame that they end. Each read of the stream comes this way, and so can a test's.
  void takeBytes(std::string_view bytes);
  // Asks for the link to close at the next poll; never inside a handler.
  void Close();
  void ForceClose();

  // Logs what went wrong, then tells `onException`.
  void Exception(TBP_EXCEPTION except, const std::string& error);
  // The ping that `Poll` sends when one falls due, or the end of a link whose pings have gone
  // unanswered too long; `kDone`.
  int32_t SendPing();
  // The handler of "Pong".
  int32_t RecvPong(std::string_view csvdata);

 protected:
  // Sends a message through its record; each client message has its own operation for callers.
  template <Message M>
  bool send(const M& message);
  // Ends the link for a frame that breaks the protocol.
  void failMalformed(std::string complaint);
  // The log line of a message sent.
  void noteSent(std::string_view name, std::string_view body) const;
  // What a client hears of its link, all inside `Poll`: the connection has been seen open, has
  // closed (also one that failed to open), or a step of it failed; a pong has come. Each notes its
  // name.
  virtual void onConnected() { Log("onConnected"); }
  virtual void onClosed() { Log("onClosed"); }
  virtual void onException(TBP_EXCEPTION /*except*/, const std::string& /*e*/) {
    Log("onException");
  }
  // A frame broke the protocol or its message's ranges, and the link is closing.
  virtual void onMalformed(const std::string& /*complaint*/) {}
  // Runs at the end of every poll that found the link open.
  virtual void onThink() {}
  virtual void onRecvPong() { Log("onRecvPong"); }
  void Log(std::string_view text) const;
  template <class... Args>
  void DebugLog(fmt::format_string<Args...> format, Args&&... args) const {
    if (DebugLogPrinter) DebugLogPrinter(fmt::format(format, std::forward<Args>(args)...));
  }

 private:
  // More than `PingInterval` seconds have passed since the last ping fell due.
  bool isPingDue() const;
  // Takes in all that has arrived and hands on each frame that is whole; a stream that has ended
  // by itself, in an error or by the peer's close, then ends the link. `kFailed` when it did.
  int32_t ReadStreamData();
  // Lets the socket, its stream, writer and reader go.
  void dropLink();
  // Parses what has arrived and drops what the parser consumed.
  void consumeReceived();
  // Parses the bytes from `index` on; the count of them consumed.
  size_t Recv(std::string_view buffer, size_t index);
  // The bytes of the method line consumed, 0 while it is not whole, or -1 for a malformed one.
  int64_t ParseRecvMethodName(std::string_view buffer, size_t index);
  // The bytes of the body's whole lines consumed, up to and with its "}" line; -1 when the body
  // is longer than a frame may be.
  int64_t ParseRecvCsvData(std::string_view buffer, size_t index);
  // Hands the whole frame to its handler; negative when the link is to close.
  int32_t Parsed();
  void UpdateReqstat(TBP_REQ_STAT reqstat);

  std::string m_host;
  int32_t m_port = 0;
  std::string m_nginxHost;  // stored, never connected to
  int32_t m_nginxPort = 0;
  // The socket's own time-outs. Nothing here waits for the socket, so the send one acts on the
  // game clock, for bytes that cannot go, and the receive one never acts: reads take only what has
  // come.
  int32_t m_recv_timeout_msec = kTimeoutMsec;
  int32_t m_send_timeout_msec = kTimeoutMsec;
  // The connection, polled once a frame: it connects, sends what is flushed and takes in what has
  // come, without waiting. Its byte stream, the writer over it and its reading half share it.
  std::unique_ptr<LineStream> m_socket;
  std::optional<SocketStream> m_stream;
  std::optional<StreamWriter> m_writer;
  std::optional<StreamReader> m_reader;  // closed with the link, never read from
  bool m_is_connected = false;
  // What has arrived that the parser has not consumed yet.
  std::string m_recv_buf;

 public:
  // Where the link's lines go: the log, and the verbose lines, which hold whole frames with their
  // passwords and tokens and so go nowhere unless a developer sets a sink for them.
  std::function<void(std::string_view)> LogPrinter;
  std::function<void(std::string_view)> DebugLogPrinter;
  // The bytes that frame a message.
  static constexpr char CHAR_LF = '\n';
  static constexpr char CHAR_BRACKET_L = '{';
  static constexpr char CHAR_BRACKET_R = '}';

 private:
  TBP_REQ_STAT m_reqstat = TBP_REQ_STAT::METHODLINE;
  RequestData m_request;
  // Looked up by the name of every frame that arrives.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  std::unordered_map<std::string, Handler, NameHash, std::equal_to<>> m_recv_method_list;

 public:
  int32_t PingInterval = kPingInterval;  // seconds; 0 or less: no pings

 private:
  double m_ping_time = 0;
  std::optional<double> m_ping_time_for_timeout;  // the oldest ping not answered
  // Why the last parse step refused the bytes, for the error that the link closes with: a parse
  // step answers only how many bytes it consumed.
  std::string m_complaint;
};

template <Message M>
bool TbpClient::send(const M& message) {
  const std::optional<std::string> body = encode(message);
  if (!body) {
    logWarning("{} holds a text with a comma or a line feed; not sent", M::kName);
    return false;
  }
  if constexpr (NotesSend<M>) {
    if constexpr (requires { message.redacted(); }) {
      noteSent(M::kName, encode(message.redacted()).value_or(""));
    } else {
      noteSent(M::kName, *body);
    }
  }
  return Merge(M::kName, *body) == kDone;
}

}  // namespace room
