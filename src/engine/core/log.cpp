/*
 * Sends log lines at or above a threshold to a sink, or to standard error when none is set.
 */
#include "engine/core/log.h"

#include <set>

namespace engine {
namespace {

LogSink logSink;
LogLevel logThreshold = LogLevel::Info;

std::string_view prefixOf(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
  }
}

}  // namespace

void setLogSink(LogSink sink) { logSink = std::move(sink); }

void setLogThreshold(LogLevel level) { logThreshold = level; }

// A sink gets the bare line; standard error also gets a prefix and a newline, such as "warning:
// low".
void writeLog(LogLevel level, std::string_view line) {
  if (level < logThreshold) return;
  if (logSink) {
    logSink(level, line);
  } else {
    std::fputs(fmt::format("{}{}\n", prefixOf(level), line).c_str(), stderr);
  }
}

void writeMissingName(std::string line) {
  static std::set<std::string, std::less<>> told;
  if (told.contains(line)) return;
  writeLog(LogLevel::Error, line);
  // Inserted last, because the line is moved from here.
  told.insert(std::move(line));
}

}  // namespace engine
