/*
 * Runs one room link from `Poll`: it waits for the socket to open, carries out a close asked for
 * earlier, reads and parses, pings, then calls `onThink`. Received bytes gather in m_recv_buf,
 * where the parser takes a method line, then body lines up to a `}` line, and hands the frame to
 * the handler registered under its name. m_reqstat holds both the parser's place and the wish to
 * close, so whoever moves the parser on must not overwrite CLOSED. Sending works only after a poll
 * has seen the link open.
 */
#include "net/room/tbp_client.h"

#include "net/room/room_messages.h"

namespace room {

void RequestData::Clear() {
  method_name.clear();
  csvdata.clear();
}

std::string RequestData::ToString() const {
  return fmt::format("method_name[{}], csvdata[{}]", method_name, csvdata);
}

TbpClient::TbpClient() : LogPrinter([](std::string_view text) { logInfo("{}", text); }) {
  // Registered here so that a pong clears the time-out mark whatever a derived client registers
  // for itself.
  RegistRecvMethod(std::string(Pong::kName),
                   [this](std::string_view csvdata) { return RecvPong(csvdata); });
}

TbpClient::~TbpClient() = default;

int32_t TbpClient::RegistRecvMethod(std::string method_name, Handler handler) {
  // The name is copied, not moved, because the failure message below still needs it. On a
  // duplicate, `emplace` leaves the first handler in place.
  const bool is_new = m_recv_method_list.emplace(method_name, std::move(handler)).second;
  if (!is_new) fail("The room message {} has two handlers", method_name);
  return kDone;
}

int32_t TbpClient::Connect(const proto::BattleSvInfo& info) {
  // A link that is still connecting, or closing but not yet dropped, also counts as there: the new
  // address is then ignored.
  if (m_socket) return kDone;
  m_host = info.host;
  m_port = info.port;
  m_nginxHost = info.nginx_host;
  m_nginxPort = info.nginx_port;
  if (m_host.empty() || m_port == 0) {
    Exception(TBP_EXCEPTION::CONNECT, "The room server has no address");
    return kFailed;
  }
  m_socket = std::make_unique<LineStream>(m_host, m_port);
  m_stream.emplace(*m_socket);
  m_writer.emplace(*m_socket);
  m_reader.emplace(*m_socket);
  m_socket->setReceiveTimeout(m_recv_timeout_msec / 1000.0);
  m_socket->setSendTimeout(m_send_timeout_msec / 1000.0);
  m_recv_buf.clear();
  m_request.Clear();
  // The last link may have left this at CLOSED, which would make the first poll of the new one
  // close it again.
  UpdateReqstat(TBP_REQ_STAT::METHODLINE);
  m_ping_time_for_timeout.reset();
  return kDone;
}

int32_t TbpClient::Poll() {
  if (!m_socket) return kIdle;
  m_socket->poll();
  if (!m_is_connected) {
    if (m_socket->state() == LineStream::State::Connecting) return kIdle;
    if (m_socket->state() == LineStream::State::Closed) {
      const auto kind =
          m_socket->wasRefused() ? TBP_EXCEPTION::CONNECT_REFUSED : TBP_EXCEPTION::CONNECT;
      // Taken before `dropLink` destroys the socket. The link is dropped before the notices, so a
      // `Connect` made from one of them finds no socket and starts afresh.
      const std::string error = m_socket->error();
      if (m_socket->errorCode() != 0) {
        Log(fmt::format("SocketException ErrorCode={}", m_socket->errorCode()));
      }
      dropLink();
      Exception(kind, error);
      onClosed();
      return kIdle;
    }
    m_is_connected = true;
    // So that the first ping goes out in this poll.
    m_ping_time = Time::realNow() - PingInterval - 1;
    onConnected();
    Log(fmt::format("connect success. {}:{}", m_host, m_port));
    // A client that closed the link on hearing of it.
    if (!m_is_connected) return kIdle;
  }
  // Comes before the read, so bytes that arrive after a close was asked for are not parsed.
  if (m_reqstat == TBP_REQ_STAT::CLOSED) {
    ForceClose();
    return kIdle;
  }
  if (m_stream->dataAvailable()) ReadStreamData();
  if (isPingDue()) {
    m_ping_time = Time::realNow();
    SendPing();
  }
  // Runs even when this poll has just ended the link, as `SendPing` can; an override must not take
  // an open link for granted.
  onThink();
  return kServed;
}

// Drains all that has arrived, and parses it in one batch. Frames that came before the stream
// ended are still handed on; a line still on its way waits in the buffer for its rest.
int32_t TbpClient::ReadStreamData() {
  std::string batch;
  std::array<char, 1024> chunk;
  bool ended = false;
  while (m_stream->dataAvailable()) {
    const size_t size = m_stream->read(chunk);
    if (size == 0) {
      ended = true;
      break;
    }
    batch.append(chunk.data(), size);
  }
  takeBytes(batch);
  if (!ended) return kDone;
  // A handler or a malformed frame has already asked for the close, so the end of the stream is
  // not told as a second error.
  if (m_reqstat == TBP_REQ_STAT::CLOSED) return kFailed;
  // With no error text the peer simply closed, and the link ends without an exception.
  if (!m_socket->error().empty()) {
    Exception(m_socket->failedToSend() ? TBP_EXCEPTION::NETWORK_STREAM_WRITE
                                       : TBP_EXCEPTION::NETWORK_STREAM_READ,
              m_socket->error());
  }
  Close();
  return kFailed;
}

// Once a handler has asked for the link to close, the rest is dropped.
void TbpClient::takeBytes(std::string_view bytes) {
  if (m_reqstat == TBP_REQ_STAT::CLOSED || bytes.empty()) return;
  m_recv_buf.append(bytes);
  consumeReceived();
}

void TbpClient::dropLink() {
  // These three were built over the socket, so they go before it. The flags and the receive buffer
  // are left to the callers and to `Connect`.
  m_writer.reset();
  m_reader.reset();
  m_stream.reset();
  m_socket.reset();
}

void TbpClient::consumeReceived() {
  if (m_recv_buf.empty()) return;
  const size_t consumed = std::min(Recv(m_recv_buf, 0), m_recv_buf.size());
  if (consumed == 0) return;
  m_recv_buf.erase(0, consumed);
  DebugLog("next: {}", m_recv_buf);
}

// Frame after frame in one pass; what is left of a frame whose end has not come yet waits in the
// buffer for more.
size_t TbpClient::Recv(std::string_view buffer, size_t index) {
  const size_t start = index;
  for (;;) {
    const size_t count = buffer.size() - index;
    DebugLog("--*Recv: {} : {} : {}", index, count, buffer.substr(index));
    if (m_reqstat == TBP_REQ_STAT::ONPARSED || m_reqstat == TBP_REQ_STAT::CLOSED) {
      return buffer.size() - start;
    }
    const int64_t consumed = m_reqstat == TBP_REQ_STAT::METHODLINE
                                 ? ParseRecvMethodName(buffer, index)
                                 : ParseRecvCsvData(buffer, index);
    if (consumed < 0) {
      failMalformed(std::exchange(m_complaint, {}));
      return buffer.size() - start;
    }
    if (m_reqstat == TBP_REQ_STAT::ONPARSED && Parsed() < 0) return buffer.size() - start;
    index += static_cast<size_t>(consumed);
    if (consumed == 0 || index >= buffer.size()) return index - start;
  }
}

int64_t TbpClient::ParseRecvMethodName(std::string_view buffer, size_t index) {
  const size_t end = buffer.find(CHAR_LF, index);
  if (end == std::string_view::npos) return 0;
  const std::string_view line = buffer.substr(index, end - index);
  if (!line.ends_with(CHAR_BRACKET_L)) {
    m_complaint = fmt::format("A method line without \"{{\": \"{:.80}\"", line);
    return -1;
  }
  m_request.method_name.assign(line.substr(0, line.size() - 1));
  UpdateReqstat(TBP_REQ_STAT::CSVDATA);
  // The line feed is counted too: "Pong{" is 5 bytes, so 6 are consumed.
  return static_cast<int64_t>(line.size() + 1);
}

int64_t TbpClient::ParseRecvCsvData(std::string_view buffer, size_t index) {
  size_t next = index;
  for (size_t end; (end = buffer.find(CHAR_LF, next)) != std::string_view::npos; next = end + 1) {
    const std::string_view line = buffer.substr(next, end + 1 - next);
    // Only a line that is exactly "}" ends the frame; one such as "}1" belongs to the body.
    if (line.size() == 2 && line.front() == CHAR_BRACKET_R) {
      UpdateReqstat(TBP_REQ_STAT::ONPARSED);
      return static_cast<int64_t>(end + 1 - index);
    }
    // A body may hold the result commands of a whole battle step, but no more.
    if (m_request.csvdata.size() + line.size() > FrameReader::kMaxFrameBytes) {
      m_complaint = fmt::format("The frame {} is longer than {} bytes", m_request.method_name,
                                FrameReader::kMaxFrameBytes);
      return -1;
    }
    m_request.csvdata.append(line);
  }
  // Whole lines are already in m_request and count as consumed, so a body may arrive over many
  // polls; only an unfinished line is left in the buffer.
  return static_cast<int64_t>(next - index);
}

int32_t TbpClient::Parsed() {
  // The check spares building the text of each frame when no verbose sink is set, since arguments
  // are evaluated before `DebugLog` can look.
  if (DebugLogPrinter) DebugLog("{}", m_request.ToString());
  const auto handler = m_recv_method_list.find(m_request.method_name);
  if (handler == m_recv_method_list.end()) {
    // An unknown name is only logged; the frame is skipped and the link goes on.
    Log(fmt::format("not regist method. [{}]", m_request.method_name));
  } else if (const int32_t code = handler->second(m_request.csvdata); code < 0) {
    // A handler that could not take its frame ends the link, also one that said nothing of it.
    Log(fmt::format("request func error. code={}", code));
    Close();
    return kRefused;
  }
  // The handler's view pointed into this text, so a handler that wants to keep the body must copy
  // it.
  m_request.Clear();
  // The handler may have called `Close`; going back to METHODLINE would lose that request.
  if (m_reqstat == TBP_REQ_STAT::CLOSED) return kRefused;
  UpdateReqstat(TBP_REQ_STAT::METHODLINE);
  return kTaken;
}

void TbpClient::UpdateReqstat(TBP_REQ_STAT reqstat) {
  DebugLog("update reqstat. {} => {}", enumName(m_reqstat), enumName(reqstat));
  m_reqstat = reqstat;
}

int32_t TbpClient::RecvPong(std::string_view csvdata) {
  DebugLog("RecvPong: {}", csvdata);
  // The body is not looked at: one pong settles all the pings sent before it.
  m_ping_time_for_timeout.reset();
  onRecvPong();
  return kTaken;
}

void TbpClient::Exception(TBP_EXCEPTION except, const std::string& error) {
  Log(fmt::format("Exception[{}]: {}", enumName(except), error));
  onException(except, error);
}

void TbpClient::Log(std::string_view text) const {
  if (LogPrinter) LogPrinter(text);
}

void TbpClient::noteSent(std::string_view name, std::string_view body) const {
  if (LogPrinter) Log(fmt::format("{}: {}", name, body));
}

void TbpClient::failMalformed(std::string complaint) {
  logWarning("A malformed room message: {}", complaint);
  // Closing comes first, so a `Merge` from `onMalformed` is already refused.
  Close();
  onMalformed(complaint);
}

// Also while the link is closing: the ping's time-out is still checked, and `Merge` sends nothing.
bool TbpClient::isPingDue() const {
  // An interval of 0 or less also turns off the pong time-out, which is checked only when a ping
  // falls due.
  return m_is_connected && PingInterval > 0 && Time::realNow() - m_ping_time > PingInterval;
}

int32_t TbpClient::SendPing() {
  const double now = Time::realNow();
  // Later pings leave the mark alone, so it keeps the oldest unanswered one. The limit is (30000 +
  // 1000) / 1000.0 = 31 seconds: with pings about every 5 seconds, the one due at about 35 closes
  // the link.
  if (!m_ping_time_for_timeout) {
    m_ping_time_for_timeout = now;
  } else if (now - *m_ping_time_for_timeout > (m_send_timeout_msec + 1000) / 1000.0) {
    DebugLog("timeout");
    ForceClose();
    return kDone;
  }
  Merge(Ping::kName, "");
  return kDone;
}

int32_t TbpClient::Merge(std::string_view method_name, std::string_view body) {
  if (!m_is_connected || m_reqstat == TBP_REQ_STAT::CLOSED) return kFailed;
  const std::string text = frameText(method_name, body);
  m_writer->write(text);
  // Success means that the flush met no error, not that the server has the frame.
  if (m_writer->flush()) {
    DebugLog("*--Send: {}", text);
    return kDone;
  }
  Exception(TBP_EXCEPTION::NETWORK_STREAM_WRITE, m_socket->error());
  Close();
  return kFailed;
}

void TbpClient::Close() {
  if (m_is_connected) {
    Log("close.");
    // Only a mark: until the next poll runs `ForceClose`, `IsConnected` still answers true while
    // `Merge` refuses.
    UpdateReqstat(TBP_REQ_STAT::CLOSED);
  } else if (m_socket) {
    // Still connecting: give it up without a word.
    dropLink();
  }
}

void TbpClient::ForceClose() {
  // A second call does nothing, and a link still connecting is not given up here but in `Close`.
  if (!m_is_connected) return;
  // What the writer could not send yet goes with the close; each part that fails to close is told,
  // and the close goes on.
  if (const std::string error = m_writer->close(); !error.empty()) {
    Exception(TBP_EXCEPTION::CLOSE_WRITE_STREAM, error);
  }
  if (const std::string error = m_reader->close(); !error.empty()) {
    Exception(TBP_EXCEPTION::CLOSE_READ_STREAM, error);
  }
  if (const std::string error = m_socket->close(); !error.empty()) {
    Exception(TBP_EXCEPTION::CLOSE_SOCKET, error);
  }
  dropLink();
  m_is_connected = false;
  // Told once the link is gone and the flag is down, so a `Connect` from this notice is not undone
  // afterwards.
  onClosed();
  Log("force close.");
}

}  // namespace room
