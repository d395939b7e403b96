#pragma once

#include "engine/prelude.h"

// Android's package manager. Any call may throw.
class AndroidPackages {
 public:
  // Absent off Android.
  static inline Ptr<AndroidPackages> current;

  virtual ~AndroidPackages() = default;
  virtual int32_t installedCount() = 0;
  virtual std::string installedName(int32_t index) = 0;
  // False when the app has no launch activity.
  virtual bool launch(std::string_view package_name) = 0;
  virtual void openUrl(const std::string& url) = 0;
};

// Finds and starts other apps by their package names. Off Android there are none.
class NativeUtility {
 public:
  static bool CheckInstalled(std::string_view packageName);
  static bool BootExtApplication(std::string_view packageName);
  static void OpenStore(std::string_view packageName);
};
