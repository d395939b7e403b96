#pragma once

#include "engine/prelude.h"

// The push service's plug-in on Android.
class PushPlugin {
 public:
  // Absent off Android.
  static inline Ptr<PushPlugin> current;

  virtual ~PushPlugin() = default;
  virtual int32_t getAppVersion() = 0;
  // Later sends the registration id to that handler of the scene object with that name.
  virtual void gcmRegister(std::string_view app_key, std::string_view object_name,
                           std::string_view handler) = 0;
};

// Gets the device's push registration id into the settings' `token`, which the login sends, and
// then removes itself. Without the plug-in the token stays empty.
class OstPushNotice : public Component {
 public:
  static constexpr std::string_view REG_ID_KEY = "Registration_ID";
  static const std::string_view APP_KEY;

  // -1 without the plug-in.
  int32_t getAppVersion() const;
  void sendSeverRegistrationID(const std::string& registrationId);

  void onCreate() override;
  void onFirstFrame() override;

 private:
  Ptr<PushPlugin> m_plugin_object;
  // The version of the app that last asked for an id.
  int32_t m_prf_app_version = -1;
  COMPONENT(OstPushNotice, Component, HANDLERS(sendSeverRegistrationID));
};
