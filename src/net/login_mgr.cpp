/*
 * Posts requests to the login host, stores what the replies say, and opens the game session.
 * `login` and `relogin` meet in `_login`; the answer comes back through HttpMgr to `onLogin`,
 * which fills in the session key and addresses before it tells the listener. The listener may then
 * call `connect`, whose answer ProtoMgr hands to `onConnect`. `m_is_busy` is set while either
 * exchange runs and turns another away; the three account requests neither read nor set it.
 */
#include "net/login_mgr.h"

#include "net/api/core/session.h"
#include "net/api/json.h"
#include "net/net_host.h"
#include "net/proto_mgr.h"
#include "shared/secrets/secrets.h"
#include "shared/settings/settings_mgr.h"
#include "shared/text/str_table.h"

namespace {

SettingsMgr::Settings& settings() { return *SettingsMgr::Instance()->settings(); }

// `url` stays blank, which makes HttpMgr post to the parts; having an address of its own, the
// request also goes out without the session key.
HttpMgr::RequestData loginHost(std::string path) {
  HttpMgr::RequestData address(HttpMgr::RequestData::DEFAULT_PORT, false);
  address.host = settings().login_php_host;
  address.port = settings().login_php_port;
  address.root = std::move(path);
  if (settings().login_php_https) address.https = true;
  return address;
}

template <class Reply>
void sendAccountRequest(std::string path, std::string json,
                        LoginMgr::SuccessListener<Reply> onSuccess,
                        LoginMgr::ErrorListener onError) {
  const auto onReply = [onSuccess, onError](std::string_view text) {
    const auto reply = fromJson<Reply>(text, JsonStyle::Loose);
    // Compiled in for reply types that have a `web_url`; the address is kept for refusals too.
    if constexpr (requires { reply.web_url; }) settings().info_url = reply.web_url;
    reply.res_code != 0 ? onError(reply.res_code, reply.res_str) : onSuccess(reply);
    return reply.res_code;
  };
  // A network failure calls neither listener: HttpMgr reports it by itself and drops the queue.
  HttpMgr::Instance()->send(HttpMgr::SendArgs{
      .jsonstr = std::move(json), .func = onReply, .req_data = loginHost(std::move(path))});
}

}  // namespace

std::string LoginMgr::UUID() const {
  const auto market = static_cast<MARKET_TYPE>(settings().market);
  const bool has_none = market == MARKET_TYPE::MARVENTO_ACCOUNT || market == MARKET_TYPE::YAHOO;
  return has_none ? "" : settings().login_uuid;
}

void LoginMgr::AuthCheck(SuccessListener<proto::AuthCheckRecv> onSuccess, ErrorListener onError) {
  const proto::AuthCheckSend request{.market = settings().market,
                                     .os = settings().os,
                                     .uuid = UUID(),
                                     .clver = settings().login_clver,
                                     .bsid = bridgeSessionId()};
  sendAccountRequest(settings().auth_check, toJson(request), onSuccess, onError);
}

void LoginMgr::VerifyShareCode(std::string shareCode, std::string inviteId,
                               SuccessListener<proto::VerifyRecv> onSuccess,
                               ErrorListener onError) {
  // Designated initialisers must follow the order of declaration, hence the different order from
  // `AuthCheckSend`.
  const proto::VerifySend request{.uuid = UUID(),
                                  .market = settings().market,
                                  .os = settings().os,
                                  .clver = settings().login_clver,
                                  .share_code = std::move(shareCode),
                                  .inviteid = std::move(inviteId),
                                  .bsid = bridgeSessionId()};
  sendAccountRequest(settings().share_code_verify, toJson(request), onSuccess, onError);
}

void LoginMgr::PaltformSelect(AUTH_SELECT_PLATFORM selected,
                              SuccessListener<proto::PaltformSelectRecv> onSuccess,
                              ErrorListener onError) {
  const proto::PaltformSelectSend request{.market = settings().market,
                                          .os = settings().os,
                                          .uuid = UUID(),
                                          .bsid = bridgeSessionId(),
                                          .clver = settings().login_clver,
                                          .selected = selected};
  sendAccountRequest(settings().auth_select, toJson(request), onSuccess, onError);
}

void LoginMgr::clear() {
  m_onlogin = nullptr;
  m_onconnect = nullptr;
  m_is_login = m_is_connect = m_is_busy = m_is_uuid = false;
}

void LoginMgr::login(onLoginListener listener, bool is_uuid) {
  if (m_is_busy) return;
  clear();
  HttpMgr::Instance()->clear();
  _login(std::move(listener), is_uuid);
}

void LoginMgr::relogin(onLoginListener listener) {
  if (m_is_busy) return;
  // Read before `clear` resets it. HttpMgr's own `clear` is not called here, as it would reset the
  // reconnect flag that brings this login to the front of the queue.
  const bool is_uuid = m_is_uuid;
  clear();
  _login(std::move(listener), is_uuid);
}

void LoginMgr::_login(onLoginListener listener, bool is_uuid) {
  m_is_login = m_is_connect = false;
  m_is_busy = true;
  m_onlogin = std::move(listener);
  m_is_uuid = is_uuid;

  const SettingsMgr::Settings& device = settings();
  // The hash is taken from the stored id, even in the markets where `UUID` gives a blank one.
  const proto::LoginSend request{
      .uuid = UUID(),
      .hash_token = Secrets::hash(device.login_uuid, Secrets::get().login_hash_constant),
      .clver = device.login_clver,
      .os = device.os,
      .carrier = device.carrier,
      .market = device.market,
      .lang = device.lang,
      .device = device.device,
      .token = device.token,
      .os_ver = device.os_ver,
      .bsid = bridgeSessionId(),
      .advertisingId = NetHost::Instance()->advertising_id(),
      .isTrackingEnabled = NetHost::Instance()->tracking_enabled(),
  };
  // `onLogin` has to be the parser exactly as bound here: the request has no method id, and
  // HttpMgr recognises a login by comparing this callback.
  HttpMgr::Instance()->send(HttpMgr::SendArgs{.jsonstr = toJson(request),
                                              .func = bind(this, &LoginMgr::onLogin),
                                              .req_data = loginHost(device.login_php_root)});
}

int32_t LoginMgr::onLogin(std::string_view text) {
  // Cleared before the listener runs, since the silent login's listener calls `connect` at once,
  // and that does nothing while busy.
  m_is_busy = false;
  const auto reply = fromJson<proto::LoginRecv>(text);
  // Replaces the key that HttpMgr has just cut from the front of this reply. The next API call is
  // built from this key and the address below.
  HttpMgr::Instance()->sess_key = reply.sess_key;
  HttpMgr::Instance()->api_url = reply.api_url;
  settings().res_patch_url = reply.res_patch_url;
  settings().res_img_url = reply.res_img_url;
  settings().res_cpk_url = reply.res_cpk_url;
  settings().enable_crash_report = reply.crash_report;
  settings().info_url = reply.web_url;
  NetHost::Instance()->loginReceived(reply);

  // `is_login` still reads false inside the listener, which has to go by the code it is given.
  m_onlogin(reply.res_code);
  // Only 0 is a login: a reply with any other code comes with a blank record, so taking a positive
  // code for a success would start a session without its key or its server.
  m_is_login = reply.res_code == 0;
  return m_is_login ? 0 : 1;
}

void LoginMgr::connect(onConnectListener listener) {
  if (m_is_busy) return;
  m_is_connect = false;
  m_is_busy = true;
  m_onconnect = std::move(listener);
  api().ConnectSend({});
}

void LoginMgr::onConnect(const Ptr<proto::ConnectReceiveData>& data,
                         const proto::CommonReceiveData& cmndata) {
  m_is_busy = false;
  // From here on HttpMgr may send pings, which need `is_connect`.
  m_is_connect = cmndata.ok();
  m_onconnect(data, cmndata);
  if (cmndata.ok()) setTutorialFlag(data->tutorial_flag);
}

void LoginMgr::setTutorialFlag(int64_t tutorialFlag) {
  // Of 4294967301, which is 2^32 + 5, the cast leaves 5.
  NetHost::Instance()->tutorialFlagReceived(static_cast<uint32_t>(tutorialFlag));
}

std::string LoginMgr::refusalText(int32_t res_code) {
  constexpr int32_t kGeneralFailure = 1;
  // Texts are looked up by the negated code: -7 asks for text 7, and text 1 stands in if there is
  // none.
  const bool is_known = StrTable::contains(StaticStrTable::LOGIN, 1, -res_code);
  return StaticStrTable::format(StaticStrTable::LOGIN, 1, is_known ? -res_code : kGeneralFailure);
}
