/*
 * Answers the requests that name a device by uuid instead of carrying a session key. answerLogin
 * picks the handler by name, and answer wraps it: it parses the JSON, demands a uuid, runs the
 * handler in one store transaction and turns a Refusal or a JSON error into a reply. The handlers
 * meet in the store's links from devices to accounts, which login and verifyShareCode write and
 * the others only read.
 */
#include "net/api/core/login.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/routes.h"
#include "shared/secrets/secrets.h"

namespace sandbox {
namespace {

using namespace proto;

int32_t accountFor(Realm& realm, std::string_view uuid) {
  if (const auto known = realm.store.accountOfDevice(uuid)) return *known;
  const int32_t userid = realm.store.createAccount();
  realm.store.linkDevice(uuid, userid);
  return userid;
}

// Only looks: the account of an unknown device is created by login, not here.
AuthCheckRecv authCheck(Realm& realm, const AuthCheckSend& request) {
  const bool is_known = realm.store.accountOfDevice(request.uuid).has_value();
  return {.res_code = 0,
          .check_result = is_known ? AUTH_CHECK_RESULT::EXIST : AUTH_CHECK_RESULT::NONE,
          .web_url = realm.address() + "web/"};
}

LoginRecv login(Realm& realm, const LoginSend& request) {
  // Checked before accountFor, so a refused request creates no account.
  require(request.hash_token == Secrets::hash(request.uuid, Secrets::get().login_hash_constant),
          SV_ERR::GENERIC, "This device could not be verified.");
  const int32_t userid = accountFor(realm, request.uuid);
  return {.res_code = 0,
          .sess_key = realm.openSession(userid),
          .api_url = realm.address() + "api/",
          .res_patch_url = realm.urlOf(""),
          .res_img_url = realm.urlOf(""),
          .res_cpk_url = realm.urlOf(""),
          .web_url = realm.address() + "web/",
          .userid = userid};
}

VerifyRecv verifyShareCode(Realm& realm, const VerifySend& request) {
  for (const int32_t userid : realm.store.accounts()) {
    if (inviteIdOf(userid) != request.inviteid) continue;
    Call call(realm, userid);
    ShareCode& code = call.state<ShareCode>();
    // A wrong digest or an expired code ends in the same refusal as an unknown ID. A code expiring
    // at 1000 is already refused when now is 1000.
    if (code.digest != digestOf(request.share_code) || call.now >= code.expire_time) break;
    code = {};
    realm.store.linkDevice(request.uuid, userid);
    return {.res_code = 0};
  }
  throw Refusal(SV_ERR::SHARE_CODE_NOT_EXIST, "The ID or the code is wrong or has expired.");
}

// Accounts here are played on one platform only.
PaltformSelectRecv selectPlatform(Realm& realm, const PaltformSelectSend& request) {
  require(realm.store.accountOfDevice(request.uuid).has_value(), SV_ERR::USER_DEVICE_NOT_EXIST,
          "This device has no account.");
  require(request.selected == AUTH_SELECT_PLATFORM::NATIVE, SV_ERR::GENERIC,
          "That platform is not offered.");
  return {.res_code = 0};
}

template <class Request, class Reply>
std::string answer(Realm& realm, std::string_view json, Reply (*handler)(Realm&, const Request&)) {
  try {
    const auto request = fromJson<Request>(json);
    require(!request.uuid.empty(), SV_ERR::GENERIC, "The request names no device.");
    std::string reply;
    // The reply is also written as JSON inside the transaction, so an error there leaves it by
    // exception like one in the handler.
    realm.store.transact([&] { reply = toJson(handler(realm, request)); });
    return reply;
  } catch (const Refusal& refusal) {
    // VerifyRecv serves as the error reply of every request here, carrying just a code and a text.
    return toJson(VerifyRecv{toInt(refusal.code), refusal.what()});
  } catch (const JsonError& error) {
    return toJson(VerifyRecv{toInt(SV_ERR::GENERIC), error.what()});
  }
}

}  // namespace

std::optional<std::string> answerLogin(Realm& realm, std::string_view name, std::string_view json) {
  if (name == "auth_check") return answer(realm, json, authCheck);
  if (name == "login") return answer(realm, json, login);
  if (name == "share_code_verify") return answer(realm, json, verifyShareCode);
  if (name == "auth_select") return answer(realm, json, selectPlatform);
  return std::nullopt;
}

}  // namespace sandbox
