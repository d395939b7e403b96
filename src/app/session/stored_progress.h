#pragma once

#include "engine/io/stored_settings.h"
#include "shared/secrets/aes2.h"

// How far this device has come through the first run, in the stored settings.
class StoredProgress {
 public:
  static bool isFirstDownloadComplete() { return StoredSettings::getInt(downloadKey()) == 1; }
  static void set_firstDownloadComplete(bool done) { StoredSettings::setInt(downloadKey(), done); }

  static int32_t introStep() { return StoredSettings::getInt(introKey()); }
  static void set_introStep(int32_t step) { StoredSettings::setInt(introKey(), step); }
  static void forgetIntroStep() { StoredSettings::remove(introKey()); }

  // An account has just been linked through the bridge page.
  static bool hasJustBridged() { return StoredSettings::getInt(kBridgeKey) == 1; }
  static void set_justBridged(bool bridged) { StoredSettings::setInt(kBridgeKey, bridged); }
  static void forgetBridge() { StoredSettings::remove(kBridgeKey); }

  // As if the game had never been played here.
  static void forgetAll() {
    StoredSettings::remove(downloadKey());
    forgetIntroStep();
    forgetBridge();
    StoredSettings::save();
  }

 private:
  static constexpr std::string_view kBridgeKey = "dunmora_bridge";
  static std::string downloadKey() { return AES2::EncryptRJ256("init_dl_complete"); }
  static std::string introKey() { return AES2::EncryptRJ256("intro_main_step"); }
};
