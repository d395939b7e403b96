#pragma once

#include "engine/device/device.h"
#include "engine/io/stored_settings.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"
#include "shared/secrets/aes2.h"
#include "shared/settings/settings_mgr.h"

// The id by which the login host knows this device. The first successful login confirms it.
class DeviceId {
 public:
  static const std::string& current() { return SettingsMgr::Instance()->settings()->login_uuid; }
  static bool isConfirmed() { return !StoredSettings::getString(confirmedKey()).empty(); }

  // Before an account is tied to it: the next run must come back with the same id.
  static void keepUnconfirmed() {
    if (isConfirmed()) return;
    StoredSettings::setString(unconfirmedKey(), AES2::EncryptRJ256(current()));
    StoredSettings::save();
  }

  static void saveUUID() {
    if (isConfirmed()) return Dbg::Log(" Saved uuid already!");
    if (current().empty()) return;
    StoredSettings::setString(confirmedKey(), AES2::EncryptRJ256(current()));
    StoredSettings::remove(unconfirmedKey());
    StoredSettings::save();
    Dbg::Log("Saved new UUID");
  }

  // Makes this a device that nobody knows.
  static void resetUUID() {
    StoredSettings::remove(confirmedKey());
    SettingsMgr::Instance()->settings()->login_uuid = Device::newUuid();
    keepUnconfirmed();
  }

 private:
  static std::string confirmedKey() { return AES2::EncryptRJ256(Global::key_uuid); }
  static std::string unconfirmedKey() { return AES2::EncryptRJ256(Global::key_pre_uuid); }
};
