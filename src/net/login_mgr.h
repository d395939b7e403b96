#pragma once

#include "net/api/core/login.h"
#include "net/api/proto_gen.h"
#include "shared/singleton/singleton.h"

// All traffic with the login host, and the `Connect` that opens a session on the game server.
class LoginMgr : public TSingleton<LoginMgr> {
 public:
  // Why a login was refused; for a code that has no text of its own, just that it failed.
  static std::string refusalText(int32_t res_code);

  // Takes the reply's `res_code`: 0 for an accepted login; any other code is a refusal.
  using onLoginListener = Callback<void(int32_t)>;
  using onConnectListener =
      Callback<void(const Ptr<proto::ConnectReceiveData>&, const proto::CommonReceiveData&)>;
  template <class Reply>
  using SuccessListener = Callback<void(const Reply&)>;
  // Takes `res_code` and `res_str`.
  using ErrorListener = Callback<void(int32_t, const std::string&)>;

  void AuthCheck(SuccessListener<proto::AuthCheckRecv> onSuccess, ErrorListener onError);
  void VerifyShareCode(std::string shareCode, std::string inviteId,
                       SuccessListener<proto::VerifyRecv> onSuccess, ErrorListener onError);
  void PaltformSelect(AUTH_SELECT_PLATFORM selected,
                      SuccessListener<proto::PaltformSelectRecv> onSuccess, ErrorListener onError);

  // These three do nothing while `is_busy`, which a network failure leaves set until `clear`.
  // `is_uuid`: the device logs in by its UUID, the one login there is.
  void login(onLoginListener listener, bool is_uuid);
  // Keeps the old session until the reply replaces it, and logs in the way the last login did.
  void relogin(onLoginListener listener);
  void connect(onConnectListener listener);
  void clear();

  void onConnect(const Ptr<proto::ConnectReceiveData>& data,
                 const proto::CommonReceiveData& cmndata);
  // Takes the server's set of shown tutorials, of which only the low 32 bits are used.
  void setTutorialFlag(int64_t tutorialFlag);

  bool is_login() const { return m_is_login; }
  bool is_connect() const { return m_is_connect; }
  bool is_busy() const { return m_is_busy; }
  bool is_uuid() const { return m_is_uuid; }
  // The device id as the login host is told it: blank in the markets that know none.
  std::string UUID() const;
  // This client opens no bridge session of its own, so the login host is told a blank one.
  std::string bridgeSessionId() const { return {}; }

 private:
  // Which tells the login by its parser, to put it ahead of what waits during a silent login.
  friend class HttpMgr;

  void _login(onLoginListener listener, bool is_uuid);
  // 0 for an accepted login (`res_code` 0), else 1.
  int32_t onLogin(std::string_view text);

  onLoginListener m_onlogin;
  onConnectListener m_onconnect;
  bool m_is_login = false;
  bool m_is_connect = false;
  bool m_is_busy = false;
  bool m_is_uuid = false;
};
