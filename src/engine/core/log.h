#pragma once

#include "engine/core/standard.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Replaces standard error as the destination; an empty sink restores it. Tests listen here, and
// fail on any error that they did not expect.
void setLogSink(LogSink sink);
// Lines below this level are dropped.
void setLogThreshold(LogLevel level);
void writeLog(LogLevel level, std::string_view line);

template <class... Args>
void logInfo(fmt::format_string<Args...> format, Args&&... args) {
  writeLog(LogLevel::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void logWarning(fmt::format_string<Args...> format, Args&&... args) {
  writeLog(LogLevel::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}

// For what must never happen in a sound build with sound content.
template <class... Args>
void logError(fmt::format_string<Args...> format, Args&&... args) {
  writeLog(LogLevel::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

// A name that code asks of the content and the content lacks: in a debug build, one error line for
// each such text, however often it is asked; a release build says nothing.
void writeMissingName(std::string line);

template <class... Args>
void logMissingName([[maybe_unused]] fmt::format_string<Args...> format,
                    [[maybe_unused]] Args&&... args) {
#ifndef NDEBUG
  writeMissingName(fmt::vformat(format, fmt::make_format_args(args...)));
#endif
}

}  // namespace engine
