/*
 * Each public function hands its work to `ask`, which runs a lambda on the current package manager
 * and catches whatever `std::exception` it throws. A caller can't tell a failed call from a
 * negative answer, since both come back as false.
 */
#include "platform/android/native_utility.h"

#include "engine/core/text.h"
#include "platform/platform_error.h"

namespace {

// A failure is a warning, and gives the empty result.
template <class Call>
auto ask(const Call& call) -> decltype(call(*AndroidPackages::current)) {
  try {
    if (!AndroidPackages::current)
      throw PlatformNotSupportedError("Android apps are not available.");
    return call(*AndroidPackages::current);
  } catch (const std::exception& error) {
    logWarning("{}", error.what());
    return decltype(call(*AndroidPackages::current))();
  }
}

std::string GetPackageName(int32_t index) {
  return ask([&](AndroidPackages& packages) { return packages.installedName(index); });
}

}  // namespace

bool NativeUtility::CheckInstalled(std::string_view packageName) {
  // If the count fails it is 0, so the loop is skipped and a single warning is logged.
  const int32_t count = ask([](AndroidPackages& packages) { return packages.installedCount(); });
  for (int32_t index = 0; index < count; ++index) {
    const std::string name = GetPackageName(index);
    // A name that couldn't be read is empty. Passing over it keeps it from matching an empty
    // `packageName`.
    if (!name.empty() && name == packageName) return true;
  }
  return false;
}

bool NativeUtility::BootExtApplication(std::string_view packageName) {
  return ask([&](AndroidPackages& packages) { return packages.launch(packageName); });
}

void NativeUtility::OpenStore(std::string_view packageName) {
  const std::string url = formatText("market://details?id={0}", packageName);
  ask([&](AndroidPackages& packages) { packages.openUrl(url); });
}
