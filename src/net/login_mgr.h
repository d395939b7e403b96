#pragma once

#include "net/api/core/login.h"
#include "net/api/proto_gen.h"
#include "shared/singleton/singleton.h"

// All traffic with the login host, and the `Connect` that opens a session on the game server.
class LoginMgr : public TSingleton<LoginMgr> {
 public:
  // Why a login was refused; for a code that has no text of its own, just that it failed.
  static std::string refusalText(int32_t res_code);

  // Takes the reply's `res_code`, which is negative for a refusal.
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
  void login(onLoginListener listener);
  // Keeps the old session until the reply replaces it.
  void relogin(onLoginListener listener);
  void connect(onConnectListener listener);
  void clear();

  void onConnect(const Ptr<proto::ConnectReceiveData>& data,
                 const proto::CommonReceiveData& cmndata);

  bool is_login() const { return m_is_login; }
  bool is_connect() const { return m_is_connect; }
  bool is_busy() const { return m_is_busy; }
  // The device id as the login host is told it: blank in the markets that know none.
  std::string UUID() const;
  // This client opens no bridge session of its own, so the login host is told a blank one.
  std::string bridgeSessionId() const { return {}; }

 private:
  void onLogin(std::string_view text);

  onLoginListener m_onlogin;
  onConnectListener m_onconnect;
  bool m_is_login = false;
  bool m_is_connect = false;
  bool m_is_busy = false;
};
