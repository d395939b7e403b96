#pragma once

#include "shared/singleton/singleton.h"

NAMED_ENUM(MARKET_TYPE, int32_t, NONE, APPLE_APPSTORE, GOOGLE_PLAY, MARVENTO_MARKET, WEBGL,
           MARVENTO_ACCOUNT, YAHOO, sizeof_MARKET_TYPE);
NAMED_ENUM(BRIDGE_CHANNEL_TYPE, int32_t, NONE = 0, YAHOO = 2, MARVENTO_ACCOUNT = 6);

// The start-up settings: the settings file, facts of the device, and what the login adds.
class SettingsMgr : public TSingleton<SettingsMgr> {
 public:
  static constexpr std::string_view SETTINGS_FILE_PATH = "settings/settings.cfg";

  struct Settings {
    // The login host and the paths of its requests.
    std::string login_php_host;
    std::string login_php_root;
    std::string login_php_port;
    bool login_php_https = false;
    std::string auth_check;
    std::string share_code_verify;
    std::string auth_select;

    // What those requests carry.
    std::string login_uuid;
    std::string login_id;
    std::string login_pw;
    std::string login_clver;
    int32_t os = 1;
    int32_t carrier = 1;
    int32_t market = toInt(MARKET_TYPE::GOOGLE_PLAY);
    int32_t lang = 0;
    std::string device;
    std::string token;
    std::string os_ver;

    // From the login's replies.
    std::string res_patch_url;
    std::string res_img_url;
    std::string res_cpk_url;

    // The account bridge. Its addresses hold "{UUID}", "{gameId}" and "{typeId}".
    bool bridge_release = false;
    std::string bridge_type_id;
    std::string bridge_master_game_id;
    std::string bridge_master_url;
    std::string bridge_test_game_id;
    std::string bridge_test_url;
    std::string bridge_result_url;

    std::string user_policy_url;
    // From the login's reply.
    bool enable_crash_report = false;
    bool advertise_release = false;
    bool download_patch = false;
    // The build runs on the maker's own store and accounts.
    bool zelk = false;
    // From the login's and the account check's replies.
    std::string info_url;

    std::string bridge_url() const { return bridge_release ? bridge_master_url : bridge_test_url; }
    std::string bridge_game_id() const {
      return bridge_release ? bridge_master_game_id : bridge_test_game_id;
    }
    std::string marketName() const;
    bool isBrowser() const;
  };

  // Makes the record once, and reads the file into it. The callback hears whether it was found.
  void initialize(Callback<void(bool)> end_callback = {});
  // Absent before the first `initialize`.
  const Ptr<Settings>& settings() const { return m_settings; }
  // More lines of the same form, read after the file's: from the command line, or a test.
  void addOverrides(std::string_view lines);

  std::string tolv_bridge_url() const;
  std::string tolv_bridge_update_url() const;
  std::string tolv_bridge_result_url() const;

  // Only a browser build has a channel.
  static int32_t GetWebGLChannel() { return toInt(BRIDGE_CHANNEL_TYPE::NONE); }
  static MARKET_TYPE BridgeChannelToMarket(BRIDGE_CHANNEL_TYPE type);

 private:
  void read(std::string_view text);

  Ptr<Settings> m_settings;
  std::string m_overrides;
};
