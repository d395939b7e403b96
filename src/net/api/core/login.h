#pragma once

#include "engine/prelude.h"

// What the login host knows of a device.
NAMED_ENUM(AUTH_CHECK_RESULT, int32_t, NONE, EXIST, SELECT_PLATFORM, REFUND);

NAMED_ENUM(AUTH_SELECT_PLATFORM, int32_t, NONE, NATIVE, BROWSER, BROWSER_YAHOO,
           BROWSER_TOLV_ACCOUNT);

// The login host's requests. Its replies count as failures unless they state their `res_code`.

namespace proto {

struct AuthCheckSend {
  int32_t market = 0;
  int32_t os = 0;
  std::string uuid;
  std::string clver;
  std::string bsid;
  FIELDS(market, os, uuid, clver, bsid);
};

struct AuthCheckRecv {
  int32_t res_code = -1;
  std::string res_str;
  AUTH_CHECK_RESULT check_result{};
  std::string user_name;
  int32_t lv = 0;
  int32_t coin = 0;  // named by the refund notice
  std::string refund_url;
  std::string web_url;
  std::vector<AUTH_SELECT_PLATFORM> platforms;
  FIELDS(res_code, res_str, check_result, user_name, lv, coin, refund_url, web_url, platforms);
};

// Takes over the account that has published this share code.
struct VerifySend {
  std::string uuid;
  int32_t market = 0;
  int32_t os = 0;
  std::string clver;
  std::string share_code;
  std::string inviteid;
  std::string bsid;
  FIELDS(uuid, market, os, clver, share_code, inviteid, bsid);
};

struct VerifyRecv {
  int32_t res_code = -1;
  std::string res_str;
  FIELDS(res_code, res_str);
};

struct PaltformSelectSend {
  int32_t market = 0;
  int32_t os = 0;
  std::string uuid;
  std::string bsid;
  std::string clver;
  AUTH_SELECT_PLATFORM selected{};
  FIELDS(market, os, uuid, bsid, clver, selected);
};

using PaltformSelectRecv = VerifyRecv;

struct LoginSend {
  std::string uuid;
  std::string hash_token;
  std::string clver;
  int32_t os = 0;
  int32_t carrier = 0;
  int32_t market = 0;
  int32_t lang = 0;
  std::string device;
  std::string token;  // for push notices
  std::string os_ver;
  std::string bsid;
  std::string advertisingId;
  int32_t isTrackingEnabled = 0;
  FIELDS(uuid, hash_token, clver, os, carrier, market, lang, device, token, os_ver, bsid,
         advertisingId, isTrackingEnabled);
};

struct LoginRecv {
  int32_t res_code = -1;  // 0 or more is success
  std::string sess_key;
  std::string api_url;
  std::string res_patch_url;
  std::string res_img_url;
  std::string res_cpk_url;
  std::string web_url;
  int32_t userid = 0;
  bool crash_report = false;
  FIELDS(res_code, sess_key, api_url, res_patch_url, res_img_url, res_cpk_url, web_url, userid,
         crash_report);
};

}  // namespace proto
