#pragma once

#include "engine/prelude.h"

// The app's permission plug-in on Android.
class PermissionPlugin {
 public:
  // Absent off Android.
  static inline Ptr<PermissionPlugin> current;

  virtual ~PermissionPlugin() = default;
  // Asks on the platform's UI thread, and calls `on_complete` on the main thread.
  virtual void requestPermission(int32_t permission, std::string_view message, bool force_alert,
                                 Callback<void(bool granted)> on_complete) = 0;
};

// Asks the player for a runtime permission. Off Android nothing is asked, and no answer comes.
class PermissionRequester {
 public:
  NAMED_ENUM(PermissionName, int32_t, GET_ACCOUNTS, WRITE_EXTERNAL_STORAGE, RECORD_AUDIO);
  using Answer = Callback<void(bool granted)>;

  // These always return true.
  static bool requestPermission(PermissionName name, Answer callback) {
    return requestPermission(name, {}, false, std::move(callback));
  }
  static bool requestPermission(PermissionName name, std::string_view message, bool force_alert,
                                Answer callback);

  static size_t pendingCount() { return req_list.size(); }

 private:
  struct Request {
    Answer callback;
  };

  static void onComplete(const Ptr<Request>& request, bool res);

  static inline std::vector<Ptr<Request>> req_list;
};
