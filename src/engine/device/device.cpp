/*
 * Answers questions about the machine and process from system files and POSIX calls, and opens web
 * addresses in the browser. The machine's facts are gathered once, at their first use, and kept
 * until `setFacts` replaces them; memory use and time zone are read afresh at each call. A system
 * file that cannot be read yields an empty string, which the callers turn into a fallback or zero.
 */
#include "engine/device/device.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <thread>

#include "engine/io/asset_store.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"

namespace engine {
namespace {

constexpr const char* kVersionName = "1.0.0";

std::function<bool(const std::string&)> g_urlOpener;

// What stands between `before` and the next `after` in a system file; empty when it cannot be read.
std::string excerpt(const std::string& path, std::string_view before, char after) {
  try {
    const std::string text = readFile(path);
    const size_t found = text.find(before);
    if (found == text.npos) return {};
    const size_t start = found + before.size();
    // If `after` never comes, `find` gives `npos`, and the count is still larger than what is
    // left, so the rest of the text is returned.
    return text.substr(start, text.find(after, start) - start);
  } catch (const FileError&) {
    return {};
  }
}

DeviceFacts gatherFacts() {
  utsname system{};
  uname(&system);
  const std::string product = excerpt("/sys/class/dmi/id/product_name", "", '\n');
  const std::string distribution = excerpt("/etc/os-release", "PRETTY_NAME=\"", '"');
  // `sysconf` gives -1 for a figure it lacks, which `max` turns into 0 pages. With 4194304 pages
  // of 4096 bytes, the shift by 20 below gives 16384 megabytes.
  const int64_t memory = std::max(sysconf(_SC_PHYS_PAGES), 0L) * sysconf(_SC_PAGESIZE);
  return {
      .model = product.empty() ? "PC" : product,
      .operatingSystem = fmt::format("{} {} {}{}{}", system.sysname, system.release, system.machine,
                                     distribution.empty() ? "" : " / ", distribution),
      .systemMemoryMegabytes = static_cast<int32_t>(memory >> 20),
      .versionName = kVersionName};
}

// References from `Device::facts` point at this one object, so they show the new values after
// `setFacts`.
DeviceFacts& currentFacts() {
  static DeviceFacts facts = gatherFacts();
  return facts;
}

std::tm localCalendar(std::time_t time) {
  // `localtime_r` is not required to read the time zone settings itself, so `tzset` does it first.
  tzset();
  std::tm calendar{};
  localtime_r(&time, &calendar);
  return calendar;
}

bool isWebAddress(std::string_view url) {
  return (url.starts_with("http://") || url.starts_with("https://")) &&
         std::ranges::none_of(url, [](unsigned char c) { return std::iscntrl(c); });
}

// Taken by value because the argument array needs pointers to writable characters. True means that
// the program was started, not that a page was shown.
bool launchBrowser(std::string url) {
  std::string program = "xdg-open";
  const std::array<char*, 3> arguments{program.data(), url.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
    return false;
  }
  // It may run for as long as the browser does.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}

}  // namespace

const DeviceFacts& Device::facts() { return currentFacts(); }

void Device::setFacts(DeviceFacts facts) { currentFacts() = std::move(facts); }

int64_t Device::allocatedBytes() { return static_cast<int64_t>(AssetStore::loadedBytes()); }

int64_t Device::residentBytes() {
  // The second field counts resident pages: "1200 350 90" gives 350, times 4096 is 1433600 bytes.
  // An unreadable file gives 0.
  return std::atoll(excerpt("/proc/self/statm", " ", ' ').c_str()) * sysconf(_SC_PAGESIZE);
}

std::string Device::newUuid() {
  std::string bytes = secureRandomBytes(16);
  // Version 4, variant 1.
  bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
  // The two top bits become 10 and the other six stay random: 0xFF turns into 0xBF.
  bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
  std::string text = toHex(bytes);
  // The positions allow for the hyphens already inserted, so they must go in ascending order. The
  // groups come out as 8, 4, 4, 4 and 12 digits.
  for (const size_t position : {8, 13, 18, 23}) text.insert(position, 1, '-');
  return text;
}

int32_t Device::utcOffset(int64_t unixTime) {
  return static_cast<int32_t>(localCalendar(unixTime).tm_gmtoff);
}

std::string Device::timeZoneName() {
  constexpr std::string_view kDatabase = "zoneinfo/";
  std::error_code ignored;
  const std::string zoneFile = std::filesystem::read_symlink("/etc/localtime", ignored);
  // The link's target ends in the zone's name: "/usr/share/zoneinfo/Europe/Lisbon" gives
  // "Europe/Lisbon". A set `TZ` overrides the system's zone, so the link would then name the wrong
  // one.
  if (const size_t found = zoneFile.find(kDatabase); found != zoneFile.npos && !getenv("TZ")) {
    return zoneFile.substr(found + kDatabase.size());
  }
  const char* abbreviation = localCalendar(std::time(nullptr)).tm_zone;
  return abbreviation ? abbreviation : "UTC";
}

bool Device::openUrl(const std::string& url) {
  if (!isWebAddress(url)) return false;
  // The address is checked before this, so a replacement opener also gets web addresses only.
  return g_urlOpener ? g_urlOpener(url) : launchBrowser(url);
}

void Device::setUrlOpener(std::function<bool(const std::string&)> opener) {
  g_urlOpener = std::move(opener);
}

}  // namespace engine
