/*
 * Compares the app's version with the stored one to decide whether the stored registration id can
 * be used again or the plug-in must be asked for a new one. Both paths end in
 * `sendSeverRegistrationID`, which fills the token: it is called directly with a stored id, or
 * later by the plug-in.
 */
#include "platform/android/ost_push_notice.h"

#include "engine/core/text.h"
#include "engine/io/stored_settings.h"
#include "shared/log/dbg.h"
#include "shared/settings/settings_mgr.h"

// A build that is registered with the push service defines its sender id.
#ifndef DRAVEL_PUSH_SENDER_ID
#define DRAVEL_PUSH_SENDER_ID "000000000000"
#endif

REGISTER_COMPONENT(OstPushNotice);

namespace {

constexpr std::string_view kAppVersionKey = "AppVersion";

}  // namespace

const std::string_view OstPushNotice::APP_KEY = DRAVEL_PUSH_SENDER_ID;

void OstPushNotice::onCreate() { m_prf_app_version = StoredSettings::getInt(kAppVersionKey); }

int32_t OstPushNotice::getAppVersion() const {
  return m_plugin_object ? m_plugin_object->getAppVersion() : -1;
}

void OstPushNotice::onFirstFrame() {
  Dbg::Log("OstPushNotice start");
  m_plugin_object = PushPlugin::current;
  if (!m_plugin_object) return;

  const int32_t version = getAppVersion();
  // With 41 stored and 42 running, 42 is saved and a new id requested, even if an id is stored.
  if (version == m_prf_app_version) {
    const std::string stored = StoredSettings::getString(REG_ID_KEY);
    if (!stored.empty()) return sendSeverRegistrationID(stored);
    Dbg::LogWarning("registration_id is null");
  } else {
    StoredSettings::setInt(kAppVersionKey, version);
    m_prf_app_version = version;
    Dbg::Log(formatText("new app_version {0}", version));
  }
  // The handler is found by name, so this string must keep the exact spelling used in `HANDLERS`.
  m_plugin_object->gcmRegister(APP_KEY, object()->name(), "sendSeverRegistrationID");
}

// The id addresses the player's device, so it stays out of the log.
void OstPushNotice::sendSeverRegistrationID(const std::string& registrationId) {
  Dbg::Log("### OstPushNotice::registrationSucceeded");
  // An empty answer leaves the stored id alone, and the token below then falls back to it.
  if (!registrationId.empty()) StoredSettings::setString(REG_ID_KEY, registrationId);
  std::string& token = SettingsMgr::Instance()->settings()->token;
  token = StoredSettings::getString(REG_ID_KEY);
  if (token.empty()) Dbg::LogError("DeviceToken is NULL");
  ServiceLocator<OstPushNotice>::delete_();
}
