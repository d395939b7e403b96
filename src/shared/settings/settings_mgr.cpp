/*
 * Loads the client's settings and builds the bridge addresses from them. The first initialize
 * creates the settings object with the device's id and facts, then asks for the settings text;
 * once that arrives, its rows and after them the overrides are written into the object through
 * tables that map key names to fields. The address methods fill placeholders from the result and
 * return an empty string until the object exists.
 */
#include "shared/settings/settings_mgr.h"

#include "engine/device/device.h"
#include "engine/io/stored_settings.h"
#include "shared/csv/csv.h"
#include "shared/log/dbg.h"
#include "shared/secrets/aes2.h"
#include "shared/singleton/asset_source.h"
#include "shared/text/str_table.h"

namespace {

using Settings = SettingsMgr::Settings;

constexpr int32_t kMarketNames = 50;

// Keys are compared exactly with those in the text, so their spelling must stay as it is, even
// where it differs from the field: user_polich_url_android fills user_policy_url. A new text
// setting needs only a field and a pair here.
constexpr std::pair<std::string_view, std::string Settings::*> kTextKeys[] = {
    {"login_php_host", &Settings::login_php_host},
    {"login_php_root", &Settings::login_php_root},
    {"login_php_port", &Settings::login_php_port},
    {"auth_check", &Settings::auth_check},
    {"auth_select", &Settings::auth_select},
    {"share_code_verify", &Settings::share_code_verify},
    {"login_id", &Settings::login_id},
    {"login_pw", &Settings::login_pw},
    {"login_clver", &Settings::login_clver},
    {"bridge_master_game_id", &Settings::bridge_master_game_id},
    {"bridge_master_url", &Settings::bridge_master_url},
    {"bridge_test_game_id", &Settings::bridge_test_game_id},
    {"bridge_test_url", &Settings::bridge_test_url},
    {"bridge_result_url", &Settings::bridge_result_url},
    {"bridge_type_id_for_android", &Settings::bridge_type_id},
    {"user_polich_url_android", &Settings::user_policy_url}};

constexpr std::pair<std::string_view, bool Settings::*> kSwitchKeys[] = {
    {"login_php_https", &Settings::login_php_https},
    {"bridge_release", &Settings::bridge_release},
    {"zelk", &Settings::zelk},
    {"advertise_release", &Settings::advertise_release},
    {"download_patch", &Settings::download_patch}};

// Empty when none is stored, or it cannot be deciphered.
std::string storedUuid(std::string_view name) {
  // Setting names are stored enciphered too; this finds them because equal names encipher to equal
  // text.
  const std::string stored = StoredSettings::getString(AES2::EncryptRJ256(name));
  try {
    return AES2::DecryptRJ256(stored);
  } catch (const Error& error) {
    // A value that cannot be deciphered counts as missing, so deviceUuid goes on to its next
    // source.
    Dbg::LogException(error);
    return {};
  }
}

std::string deviceUuid() {
  // The value under key_uuid wins over the one under key_pre_uuid. A new id is made only when both
  // are empty, and it is returned without being stored here.
  for (const std::string_view name : {Global::key_uuid, Global::key_pre_uuid}) {
    if (std::string uuid = storedUuid(name); !uuid.empty()) return uuid;
  }
  return Device::newUuid();
}

}  // namespace

std::string Settings::marketName() const {
  return StrTable::getString(StrTable::COMMON, kMarketNames, market);
}

bool Settings::isBrowser() const {
  using enum MARKET_TYPE;
  // The market is kept as a number; one that matches none of the three types below is simply not a
  // browser.
  const auto type = static_cast<MARKET_TYPE>(market);
  return type == WEBGL || type == MARVENTO_ACCOUNT || type == YAHOO;
}

void SettingsMgr::initialize(Callback<void(bool)> end_callback) {
  // A repeated call keeps the object and its login_uuid, and reads the text over the present
  // values. A key that the text no longer has keeps its earlier value.
  if (!m_settings) {
    m_settings = makePtr<Settings>(Settings{.login_uuid = deviceUuid(),
                                            .device = Device::facts().model,
                                            .os_ver = Device::facts().operatingSystem});
  }
  const auto on_loaded = [this, end_callback](std::optional<std::string_view> text) {
    if (text) {
      read(*text);
    } else {
      Dbg::LogError(fmt::format("SettingsMgr::load: not found! file_name={}", SETTINGS_FILE_PATH));
    }
    // Read last so that overrides win over the file. They apply even when the file is missing,
    // though the callback still gets false then. Lines added after this point wait for the next
    // initialize.
    read(m_overrides);
    end_callback(text.has_value());
  };
  AssetSource::Instance()->loadText(SETTINGS_FILE_PATH, bind(this, on_loaded));
}

// The line break keeps the last row of one call from running into the first row of the next.
void SettingsMgr::addOverrides(std::string_view lines) { m_overrides.append(lines).append("\n"); }

void SettingsMgr::read(std::string_view text) {
  Settings& settings = *m_settings;
  CSV::forEachRow(text, [&](CSV& row) {
    // Taking the key off the row leaves the value as the next column for popString or popBool.
    // Unknown keys are ignored, and of repeated keys the last one wins.
    const std::string_view key = row.popParam();
    for (const auto& [name, field] : kTextKeys) {
      if (name == key) settings.*field = row.popString();
    }
    for (const auto& [name, field] : kSwitchKeys) {
      if (name == key) settings.*field = row.popBool();
    }
    if (settings.zelk) settings.market = toInt(MARKET_TYPE::MARVENTO_MARKET);
  });
}

std::string SettingsMgr::tolv_bridge_url() const {
  if (!m_settings) return {};
  Settings chosen = *m_settings;
  // Done on a copy, so zelk turns on bridge_release for this address while the stored setting
  // keeps its own value.
  chosen.bridge_release |= chosen.zelk;
  std::string url = replaceAll(chosen.bridge_url(), "{UUID}", chosen.login_uuid);
  url = replaceAll(url, "{gameId}", chosen.bridge_game_id());
  return replaceAll(url, "{typeId}", chosen.bridge_type_id);
}

std::string SettingsMgr::tolv_bridge_update_url() const {
  // Works on the finished address, with the placeholders already filled in; an empty address stays
  // empty.
  return replaceAll(tolv_bridge_url(), "reg", "update");
}

// Empty, as the bridge address is, before the settings exist.
std::string SettingsMgr::tolv_bridge_result_url() const {
  if (!m_settings) return {};
  return replaceAll(m_settings->bridge_result_url, "{gameId}", m_settings->bridge_game_id());
}

MARKET_TYPE SettingsMgr::BridgeChannelToMarket(BRIDGE_CHANNEL_TYPE type) {
  switch (type) {
    case BRIDGE_CHANNEL_TYPE::YAHOO: return MARKET_TYPE::YAHOO;
    case BRIDGE_CHANNEL_TYPE::MARVENTO_ACCOUNT: return MARKET_TYPE::MARVENTO_ACCOUNT;
    // Every channel without a case of its own counts as WEBGL, so a new one needs a case only if
    // it has another market.
    default: return MARKET_TYPE::WEBGL;
  }
}

std::string Global::TOLV_BRIDGE_URL() { return SettingsMgr::Instance()->tolv_bridge_url(); }

std::string Global::TOLV_BRIDGE_UPDATE_URL() {
  return SettingsMgr::Instance()->tolv_bridge_update_url();
}
