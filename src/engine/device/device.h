#pragma once

#include "engine/core/standard.h"

namespace engine {

// What the program can tell of the machine that it runs on.
struct DeviceFacts {
  std::string model;
  // The distribution, kernel and architecture.
  std::string operatingSystem;
  // 0 when it is not reported.
  int32_t systemMemoryMegabytes = 0;
  // Of this program: "1.0.0".
  std::string versionName;
};

class Device {
 public:
  static const DeviceFacts& facts();
  // For tests of what depends on the machine.
  static void setFacts(DeviceFacts facts);

  // What the loaded assets occupy: the figure that cache policies go by.
  static int64_t allocatedBytes();
  // What the whole process holds in memory.
  static int64_t residentBytes();

  // A new random identifier: 36 lower-case characters, with hyphens.
  static std::string newUuid();

  // How far local time is ahead of UTC at that moment, in seconds.
  static int32_t utcOffset(int64_t unixTime);
  // "Europe/Lisbon"; the abbreviation where the system has no such name.
  static std::string timeZoneName();

  // Shows an http or https address in the player's browser, without a shell. False for any other
  // address, and when there is nothing to open it with.
  static bool openUrl(const std::string& url);
  // Takes the browser's place, for tests; an empty function restores it.
  static void setUrlOpener(std::function<bool(const std::string& url)> opener);
};

}  // namespace engine
