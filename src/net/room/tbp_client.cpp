#include "net/room/tbp_client.h"

#include "engine/io/line_stream.h"
#include "net/room/room_messages.h"
#include "shared/log/dbg.h"

namespace room {

TbpClient::TbpClient() {
  RegistRecvMethod(std::string(Pong::kName),
                   [this](std::string_view csvdata) { return RecvPong(csvdata); });
}

TbpClient::~TbpClient() = default;

void TbpClient::RegistRecvMethod(std::string method_name, Handler handler) {
  const bool is_new = m_recv_method_list.emplace(method_name, std::move(handler)).second;
  if (!is_new) fail("The room message {} has two handlers", method_name);
}

bool TbpClient::Connect(const proto::BattleSvInfo& info) {
  if (m_stream) return true;
  m_host = info.host;
  m_port = info.port;
  m_nginxHost = info.nginx_host;
  m_nginxPort = info.nginx_port;
  if (m_host.empty() || m_port == 0) {
    Exception(TBP_EXCEPTION::CONNECT, "The room server has no address");
    return false;
  }
  m_stream = std::make_unique<LineStream>(m_host, m_port);
  m_stream->setReceiveTimeout(m_recv_timeout_msec / 1000.0);
  m_stream->setSendTimeout(m_send_timeout_msec / 1000.0);
  m_reader.clear();
  m_is_closing = false;
  m_ping_time_for_timeout.reset();
  return true;
}

bool TbpClient::Poll() {
  if (!m_stream) return false;
  m_stream->poll();
  if (!m_is_connected) {
    if (m_stream->state() == LineStream::State::Connecting) return false;
    if (m_stream->state() == LineStream::State::Closed) {
      const auto kind =
          m_stream->wasRefused() ? TBP_EXCEPTION::CONNECT_REFUSED : TBP_EXCEPTION::CONNECT;
      const std::string error = m_stream->error();
      m_stream.reset();
      Exception(kind, error);
      closed();
      return false;
    }
    m_is_connected = true;
    // So that the first ping goes out in this poll.
    m_ping_time = Time::realNow() - PingInterval - 1;
    logInfo("connect success. {}:{}", m_host, m_port);
    connected();
    if (!m_is_connected) return false;
  }
  if (m_is_closing) {
    ForceClose();
    return false;
  }
  ReadStreamData();
  closeWhenTheStreamHasEnded();
  SendPing();
  return m_is_connected;
}

void TbpClient::closeWhenTheStreamHasEnded() {
  if (!m_stream || m_stream->state() != LineStream::State::Closed || m_is_closing) return;
  if (!m_stream->error().empty()) {
    Exception(m_stream->failedToSend() ? TBP_EXCEPTION::NETWORK_STREAM_WRITE
                                       : TBP_EXCEPTION::NETWORK_STREAM_READ,
              m_stream->error());
  }
  Close();
}

void TbpClient::ReadStreamData() {
  while (!m_is_closing && m_stream) {
    const std::optional<std::string> line = m_stream->readLine();
    if (!line) return;
    takeLine(*line);
  }
}

void TbpClient::takeLine(std::string_view line) {
  const Frame* frame = m_reader.take(line);
  if (!m_reader.error().empty()) return failMalformed(m_reader.error());
  if (!frame) return;
  const int32_t code = dispatch(*frame);
  if (code >= 0) return;
  // A handler that could not take its frame ends the link, also one that said nothing of it.
  logInfo("request func error. code={}", code);
  if (!m_is_closing) Close();
}

int32_t TbpClient::dispatch(const Frame& frame) {
  const auto handler = m_recv_method_list.find(frame.method_name);
  if (handler == m_recv_method_list.end()) {
    logInfo("not regist method. [{}]", frame.method_name);
    return kTaken;
  }
  return handler->second(frame.csvdata);
}

int32_t TbpClient::RecvPong(std::string_view) {
  m_ping_time_for_timeout.reset();
  pong();
  return kTaken;
}

void TbpClient::Exception(TBP_EXCEPTION except, const std::string& error) {
  logInfo("Exception[{}]: {}", enumName(except), error);
  failed(except, error);
}

void TbpClient::noteSent(std::string_view name, std::string_view body) {
  if (Dbg::enabled()) Dbg::LogBattleSV(fmt::format("{}: {}", name, body));
}

void TbpClient::failMalformed(std::string complaint) {
  logWarning("A malformed room message: {}", complaint);
  Close();
  malformed(complaint);
}

void TbpClient::SendPing() {
  if (!m_is_connected || m_is_closing || PingInterval <= 0) return;
  const double now = Time::realNow();
  if (now - m_ping_time <= PingInterval) return;
  m_ping_time = now;
  if (!m_ping_time_for_timeout) {
    m_ping_time_for_timeout = now;
  } else if (now - *m_ping_time_for_timeout > (m_send_timeout_msec + 1000) / 1000.0) {
    return ForceClose();
  }
  Merge(Ping::kName, "");
}

bool TbpClient::Merge(std::string_view method_name, std::string_view body) {
  if (!m_is_connected || m_is_closing) return false;
  if (m_stream->write(frameText(method_name, body))) return true;
  Exception(TBP_EXCEPTION::NETWORK_STREAM_WRITE, m_stream->error());
  Close();
  return false;
}

void TbpClient::Close() {
  if (m_is_connected) {
    logInfo("close.");
    m_is_closing = true;
  } else if (m_stream) {
    // Still connecting: give it up without a word.
    m_stream.reset();
  }
}

void TbpClient::ForceClose() {
  if (!m_is_connected) return;
  m_stream->close();
  m_stream.reset();
  m_is_connected = false;
  m_is_closing = false;
  closed();
  logInfo("force close.");
}

}  // namespace room
