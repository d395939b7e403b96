#pragma once

#include "net/api/proto_gen.h"
#include "shared/error_dialog_cb.h"
#include "shared/singleton/singleton.h"

namespace engine {
class HttpRequest;
class Texture;
}  // namespace engine

// The one transport. Sends its queue one request at a time behind the session key, and owns the
// time-out, the retry, the keep-alive and the silent login after a lost session.
class HttpMgr : public TSingleton<HttpMgr> {
 public:
  // Seconds of the real-time clock.
  static constexpr float TIMEOUT_TIME = 30.0f;
  static constexpr float PING_SEND_TIME = 1200.0f;
  static constexpr float PING_INTERVAL = 180.0f;
  static constexpr int32_t HTTP_STATUS_SUCCESS = 200;

  using ProtoRecvFunc = proto::ProtoGen::ProtoRecvFunc;
  // The picture and its address; both are blank when it could not be had.
  using TextureRecvFunc = Callback<void(const Ptr<Texture>&, const std::string&)>;
  // Gives the JSON text of the second attempt, or nothing to send the same again.
  using RetryFunc = Callback<std::optional<std::string>()>;

  // An address other than the API's: `url` for a plain GET, or else the parts of one to post to.
  struct RequestData {
    static constexpr const char* DEFAULT_PORT = "80";

    RequestData(std::string port, bool https) : port(std::move(port)), https(https) {}

    std::string url;
    std::string host;
    std::string root;
    // No port is written into the address when it is empty.
    std::string port;
    bool https = false;
  };

  struct SendData {
    std::optional<RequestData> req_data;
    std::optional<PROTO_METHOD_DEF> method;
    std::string send_data;
    // Failures then reach `recv_func` as an envelope, and open no dialog.
    bool ignore_network_error = false;
    // Called after a failure has been handled.
    Action err_cb;
    ERROR_DIALOG_CB err_dlg_cb = ERROR_DIALOG_CB::GOTO_TITLE;
    ProtoRecvFunc recv_func;
    TextureRecvFunc tex_recv_func;
    RetryFunc needRetry;
  };

  std::string sess_key;
  std::string api_url;

  // Handles a reply text as a successful reply to the request in flight: what precedes its first
  // "{" becomes the session key, and the parser is given the rest.
  void onComplete(std::string_view res);

  // Raised when it drops requests unanswered, whose hooks will then never run: after a failure that
  // it reports itself, and when it is forced to forget them.
  Event<> requests_given_up;

  // One request to the API or to the login host.
  struct SendArgs {
    std::string jsonstr;
    std::optional<PROTO_METHOD_DEF> method;
    ProtoRecvFunc func;
    bool ignore_network_error = false;
    RetryFunc needRetry;
    // Drops it unsent: its parser is never called.
    bool needSync = false;
    std::optional<RequestData> req_data;
  };

  // Queues it with the error callbacks that are set for the next request.
  void send(SendArgs args);
  void send(SendData request);
  // Fetches a picture.
  void send(std::string url, TextureRecvFunc func);

  void update();
  bool isBusy() const { return m_current || !m_send_queue.empty(); }

  void ping(bool ignore_interval);
  // Logs in and connects again, ahead of whatever is waiting.
  void reconnect();

  // Forgets the session, but not the queue.
  void clear();
  // Forgets the session and every request: for when an exception has ended the frame.
  void forced_release();
  void onAppPause(bool pauseStatus);

  // Becomes the `err_cb` of every request sent until it is set to nothing again.
  void setTempErrorCallback(Action err_cb) { m_temp_err_cb = std::move(err_cb); }
  // For the next request only.
  void setTempErrorDialogCallback(ERROR_DIALOG_CB err_dlg_cb) { m_temp_err_dlg_cb = err_dlg_cb; }

 private:
  // Whether its parser is the login manager's login reply.
  static bool isLogin(const SendData& request);

  void start();
  std::string wwwURL(const SendData& request) const;
  std::string jsonStr(const SendData& request) const;
  bool checkError(const SendData& request) const;
  // Whether the request was queued again to be tried once more.
  bool poll(const SendData& request);

  void onComplete(const SendData& request, std::string reply);
  bool RetryIf(const SendData& request);
  void onError(const SendData& request, proto::NetworkFailure failure);
  void onTimeOut(const SendData& request);
  void reportToParser(proto::NetworkFailure failure);
  void onErrorDefault(const SendData& request, proto::NetworkFailure failure);
  void dropQueue();

  void onReLogin(int32_t res_code);
  void onReConnect(const Ptr<proto::ConnectReceiveData>& data,
                   const proto::CommonReceiveData& cmndata);

  Ptr<HttpRequest> m_www;
  std::deque<SendData> m_send_queue;
  // Of the request in flight; the picture callback stays that of the request last started.
  ERROR_DIALOG_CB m_err_dlg_cb = ERROR_DIALOG_CB::GOTO_TITLE;
  ProtoRecvFunc m_recv_func;
  TextureRecvFunc m_tex_recv_func;
  // The request in flight, which `update` steps once a frame until it ends.
  std::optional<SendData> m_current;
  float m_req_time = 0;
  float m_last_recv_time = 0;
  bool m_req_ping = false;
  bool m_is_ping = false;
  bool m_is_reconnect = false;
  Action m_temp_err_cb;
  ERROR_DIALOG_CB m_temp_err_dlg_cb = ERROR_DIALOG_CB::GOTO_TITLE;
  bool m_pause_status = false;
};
