/*
 * Feeds game API calls, posts to the login host and picture downloads through one queue, with at
 * most one transfer in flight. Requests enter through the `send` overloads; `update` starts the
 * front one, waits until it is done or too old, and lets `poll` turn it into a reply, a second
 * attempt or a failure. The serial order matters because the text before a reply's JSON becomes
 * the session key that opens the next API body. After a long silence a ping tests the session, and
 * an expired one leads to a silent login that overtakes the queue.
 */
#include "net/http_mgr.h"

#include "engine/io/http.h"
#include "engine/render/texture.h"
#include "net/api/core/session.h"
#include "net/api/methods.h"
#include "net/login_mgr.h"
#include "net/net_host.h"
#include "net/proto_mgr.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"

using proto::NetworkFailure;

namespace {

// The members of an envelope that a failed reply is asked for, and that its substitute has.
struct Outcome {
  int32_t res_code = 0;
  std::string res_str;
  FIELDS(res_code, res_str);
};

bool isPing(const HttpMgr::SendData& request) { return request.method == PROTO_METHOD_DEF::PING; }

bool isPicture(const HttpMgr::SendData& request) {
  return request.req_data && !request.req_data->url.empty();
}

bool reportsMultiLogin(std::string_view reply) {
  try {
    return fromJson<Outcome>(reply).res_code == toInt(SV_ERR::MULTI_LOGIN);
  } catch (const JsonError&) {
    return false;
  }
}

// Seconds since start-up, as the transport counts them.
float realNow() { return static_cast<float>(Time::realNow()); }

Ptr<Texture> decodePicture(std::string bytes, const std::string& url) {
  try {
    return Texture::decode(std::move(bytes), url);
  } catch (const Error& error) {
    Dbg::LogException(error);
    return nullptr;
  }
}

}  // namespace

void HttpMgr::send(SendArgs args) {
  SendData request{.req_data = std::move(args.req_data),
                   .method = args.method,
                   .send_data = std::move(args.jsonstr),
                   .ignore_network_error = args.ignore_network_error,
                   .recv_func = std::move(args.func),
                   .needRetry = std::move(args.needRetry)};
  // The keep-alive is sent while another request is being queued: the callbacks set for that one
  // are not the keep-alive's.
  const bool is_ping = isPing(request);
  if (!is_ping) {
    request.err_cb = m_temp_err_cb;
    request.err_dlg_cb = m_temp_err_dlg_cb;
  }
  // A request dropped here has still used up the one-shot dialog choice.
  if (!args.needSync) send(std::move(request));
  if (!is_ping) m_temp_err_dlg_cb = ERROR_DIALOG_CB::GOTO_TITLE;
}

void HttpMgr::send(SendData request) {
  // With A and B waiting, the silent login goes out first, then Connect, then A and B, whose
  // bodies take the new key when they start.
  if (m_is_reconnect && (isLogin(request) || request.method == PROTO_METHOD_DEF::CONNECT)) {
    m_send_queue.push_front(std::move(request));
    return;
  }
  // Queued ahead of the request, so that an expired session is found and renewed before the
  // request itself goes out.
  ping(true);
  m_send_queue.push_back(std::move(request));
  if (!isPing(m_send_queue.back())) NetHost::Instance()->connectWall();
}

bool HttpMgr::isLogin(const SendData& request) {
  const Ref<LoginMgr> login = LoginMgr::getInstance();
  return login && request.recv_func.sameAs(ProtoRecvFunc(bind(login, &LoginMgr::onLogin)));
}

void HttpMgr::send(std::string url, TextureRecvFunc func) {
  if (url.empty()) return func(nullptr, "");
  RequestData picture(RequestData::DEFAULT_PORT, false);
  picture.url = std::move(url);
  send({.req_data = std::move(picture),
        .err_dlg_cb = std::exchange(m_temp_err_dlg_cb, ERROR_DIALOG_CB::GOTO_TITLE),
        .tex_recv_func = std::move(func)});
}

void HttpMgr::update() {
  if (m_pause_status) return;
  if (!isBusy()) return ping(false);
  if (!m_current) start();
  if (!m_www->isDone() && realNow() - m_req_time < TIMEOUT_TIME) return;

  // A copy, since its callbacks may reset the transport. It ends even if one of them throws; a
  // request that is tried again is still pending, behind its wall.
  const SendData request = *m_current;
  bool is_retried = false;
  // After a retry the request is back in the queue, so its ping flag and the wall stay. The wall
  // also stays when a callback has queued more work.
  const auto finish = [&] {
    m_current.reset();
    m_www = nullptr;
    if (is_retried) return;
    if (m_is_ping) m_req_ping = false;
    if (!isBusy()) NetHost::Instance()->clearConnectWall();
  };
  try {
    is_retried = poll(request);
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void HttpMgr::start() {
  SendData request = std::move(m_send_queue.front());
  m_send_queue.pop_front();
  const std::string url = wwwURL(request);
  // Built now and not when queued, since the key changes with the replies that came in between.
  std::string body = jsonStr(request);
  m_err_dlg_cb = request.err_dlg_cb;
  m_recv_func = request.recv_func;
  m_tex_recv_func = request.tex_recv_func;
  m_www = body.empty() ? HttpRequest::get(url) : HttpRequest::post(url, std::move(body));
  m_req_time = realNow();
  m_is_ping = isPing(request);
  m_current = std::move(request);
}

std::string HttpMgr::wwwURL(const SendData& request) const {
  if (!request.req_data) {
    return api_url +
           std::string(proto::ProtoGen::PROTO_METHOD_NAME.at(toInt(request.method.value())));
  }
  const RequestData& to = *request.req_data;
  if (!to.url.empty()) return to.url;
  return fmt::format("{}://{}{}{}/{}", to.https ? "https" : "http", to.host,
                     to.port.empty() ? "" : ":", to.port, to.root);
}

std::string HttpMgr::jsonStr(const SendData& request) const {
  return request.req_data ? request.send_data : sess_key + request.send_data;
}

// A 200 reply without a `{` is a failure too, unless a picture was asked for; `decodePicture`
// judges those bytes.
bool HttpMgr::checkError(const SendData& request) const {
  if (m_www->status() != HTTP_STATUS_SUCCESS || !m_www->error().empty()) return true;
  return !isPicture(request) && m_www->body().find('{') == std::string::npos;
}

bool HttpMgr::poll(const SendData& request) {
  const bool is_done = m_www->isDone();
  if (is_done && !checkError(request)) {
    onComplete(request, m_www->takeBody());
    return false;
  }
  if (RetryIf(request)) return true;
  if (is_done) {
    onError(request, NetworkFailure::Error);
  } else {
    onTimeOut(request);
  }
  // Ended before `err_cb` runs, so that a `forced_release` from there does not answer a picture a
  // second time. `request` is the copy held by `update` and outlives this.
  m_current.reset();
  request.err_cb();
  return false;
}

void HttpMgr::onComplete(const SendData& request, std::string reply) {
  if (!isPicture(request)) return onComplete(reply);
  m_last_recv_time = realNow();
  const std::string& url = request.req_data->url;
  const Ptr<Texture> picture = decodePicture(std::move(reply), url);
  m_tex_recv_func(picture, picture ? url : "");
}

void HttpMgr::onComplete(std::string_view res) {
  m_last_recv_time = realNow();
  if (!m_recv_func) return;
  const size_t start = res.find('{');
  if (start == std::string_view::npos) return;
  // `k2{...}` leaves `k2` as the key. It is stored before the parser runs, because
  // `LoginMgr::onLogin` then puts the login's own key in its place.
  sess_key = res.substr(0, start);
  m_recv_func(res.substr(start));
}

bool HttpMgr::RetryIf(const SendData& request) {
  if (!request.needRetry) return false;
  SendData again = request;
  // The function is taken out of the copy, so the second attempt has none left and its failure is
  // reported.
  if (auto text = again.needRetry.take()()) again.send_data = std::move(*text);
  m_send_queue.push_front(std::move(again));
  return true;
}

void HttpMgr::onError(const SendData& request, NetworkFailure failure) {
  if (isPicture(request)) {
    m_tex_recv_func(nullptr, "");
  } else if (request.ignore_network_error) {
    reportToParser(failure);
  } else {
    onErrorDefault(request, failure);
  }
}

// Told as a failure is, with the texts of a time-out.
void HttpMgr::onTimeOut(const SendData& request) { onError(request, NetworkFailure::TimeOut); }

void HttpMgr::reportToParser(NetworkFailure failure) {
  const proto::CommonReceiveData substitute = proto::networkFailure(failure);
  Outcome outcome{substitute.res_code, substitute.res_str};
  if (m_www->isDone() && reportsMultiLogin(m_www->body())) {
    outcome.res_code = toInt(SV_ERR::MULTI_LOGIN);
  }
  // Goes straight to the parser, past `onComplete`, so a made-up envelope touches neither the
  // session key nor the time of the last reply.
  m_recv_func(toJson(outcome));
}

void HttpMgr::onErrorDefault(const SendData& request, NetworkFailure failure) {
  // The failed request may be the silent login's own; a flag left set would hold back the pings.
  m_is_reconnect = false;
  const Ref<NetHost> host = NetHost::Instance();
  if (!host->notifyHttpError(request.method)) {
    host->openErrorDialog(proto::networkFailure(failure).res_str, m_err_dlg_cb);
  }
  dropQueue();
}

// A picture that waits behind the failed request is reported as failed: its asker would
// otherwise wait for it for ever.
void HttpMgr::dropQueue() {
  // Emptied before the callbacks run, so what they queue is kept and the loop is not disturbed.
  const std::deque<SendData> dropped = std::exchange(m_send_queue, {});
  // A ping dropped from the queue does not reach `finish` in `update`, which would have cleared
  // this.
  m_req_ping = false;
  for (const SendData& request : dropped) {
    if (isPicture(request)) request.tex_recv_func(nullptr, "");
  }
  requests_given_up();
}

void HttpMgr::ping(bool ignore_interval) {
  const Ref<LoginMgr> login = LoginMgr::getInstance();
  if (m_pause_status || m_req_ping || m_is_reconnect || !login || !login->is_connect()) return;
  const float now = realNow();
  if (now - m_last_recv_time < PING_SEND_TIME) return;
  // A failed ping leaves the last reply time as it was. With that reply at 0 s and a ping started
  // at 1200 s, an idle frame waits until 1380 s for the next, while `send` passes true and does
  // not wait.
  if (!ignore_interval && now - m_req_time < PING_INTERVAL) return;
  // Set first: queuing the ping comes back here through `send`, and this flag ends the recursion.
  m_req_ping = true;
  api().set_ignore_network_error(true);
  api().PingSend({.stamp = static_cast<int32_t>(now)});
}

void HttpMgr::reconnect() {
  const Ref<LoginMgr> login = LoginMgr::getInstance();
  // A login under way brings a session of its own, and would ignore this one: waiting for its
  // answer would hold the keep-alive back for ever.
  if (!login || login->is_busy()) return;
  // Set before `relogin` and kept until Connect is answered, since `send` reads it to put both in
  // front.
  m_is_reconnect = true;
  login->relogin(bind(this, &HttpMgr::onReLogin));
}

void HttpMgr::onReLogin(int32_t res_code) {
  if (res_code == 0) return LoginMgr::Instance()->connect(bind(this, &HttpMgr::onReConnect));
  m_is_reconnect = false;
  NetHost::Instance()->openErrorDialog(LoginMgr::refusalText(res_code),
                                       ERROR_DIALOG_CB::GOTO_TITLE);
}

void HttpMgr::onReConnect(const Ptr<proto::ConnectReceiveData>&,
                          const proto::CommonReceiveData& cmndata) {
  m_is_reconnect = false;
  if (cmndata.ok()) return;
  NetHost::Instance()->openErrorDialog(cmndata.res_str, ERROR_DIALOG_CB::GOTO_TITLE);
}

void HttpMgr::clear() {
  sess_key.clear();
  api_url.clear();
  // Counts as a reply, so the next session's first ping is a full `PING_SEND_TIME` away.
  m_last_recv_time = realNow();
  m_req_ping = false;
  m_is_ping = false;
  m_is_reconnect = false;
  m_temp_err_dlg_cb = ERROR_DIALOG_CB::GOTO_TITLE;
}

void HttpMgr::forced_release() {
  clear();
  const Ref<NetHost> host = NetHost::Instance();
  host->clearConnectWall();
  const std::optional<SendData> dropped = std::exchange(m_current, std::nullopt);
  m_www = nullptr;
  // The picture callback is answered only while its request is in flight: a request that has ended
  // has been answered already.
  const bool is_reported = host->notifyHttpError(dropped ? dropped->method : std::nullopt);
  if (!is_reported && dropped) m_tex_recv_func(nullptr, "");
  dropQueue();
}

void HttpMgr::onAppPause(bool pauseStatus) {
  m_pause_status = pauseStatus;
  // A pending request keeps its start time: moving it back by 1200 s would time it out at once.
  // When idle at 5000 s, both times become 3800 s, which meets both limits in `ping`.
  if (pauseStatus || isBusy()) return;
  // The session may have run out meanwhile: have the first idle frame ask.
  m_req_time = m_last_recv_time = realNow() - PING_SEND_TIME;
}
