#pragma once

#include "shared/log/dbg.h"

namespace Utility {

// The asset pipeline's log, one channel for each of its parts, which writes nothing.
struct DebugLog {
  NAMED_ENUM(Channel, int32_t, COMMON, PATCH_SYSTEM, FILE_CATALOG, FILE_LOADER, DOWNLOADER, BATTLE,
             SCENE_TO_TEMPLATE, BUILD_BUNDLE);
  // Bit flags.
  NAMED_ENUM(Target, int32_t, NULL_ = 0, CONSOLE_ENGINE = 1, CONSOLE_DEBUG = 2, LOGFILE = 4);

  // Where a channel would write, were its output kept.
  struct ChannelInfo {
    Target output_target = Target::NULL_;
    std::string output_fname = "log.txt";
  };

  // The channels keep no settings and no files.
  static void setChannelInfo(Channel /*channel*/, const ChannelInfo& /*info*/) {}
  static std::optional<ChannelInfo> getChannelInfo(Channel /*channel*/) { return std::nullopt; }
  static std::optional<std::string> getOutputFilename(Channel /*channel*/) { return std::nullopt; }
  static Target getOutputTarget(Channel /*channel*/) { return Target::NULL_; }
  static void deleteLogFile() {}
  static void deleteLogFile(Channel /*channel*/) {}
  static void outputLogFile(std::string_view /*fname*/, std::string_view /*msg*/) {}

  // What a channel would be set to: "log_PATCH_SYSTEM.txt", shown on the debug console.
  static ChannelInfo applyDefaultChannelInfo(Channel channel) {
    ChannelInfo info;
    info.output_fname = fmt::format("log_{0}.txt", enumName(channel));
    switch (channel) {
      case Channel::PATCH_SYSTEM: info.output_target = Target::CONSOLE_DEBUG; break;
      case Channel::SCENE_TO_TEMPLATE:
      case Channel::BUILD_BUNDLE: info.output_target = Target::LOGFILE; break;
      default: info.output_target = Target::NULL_; break;
    }
    return info;
  }

  // The pipeline's messages name what it does; they are kept in the code and go nowhere.
  template <class... Args>
  static void output(fmt::format_string<Args...> /*format*/, Args&&... /*args*/) {}
  template <class... Args>
  static void outputWarning(fmt::format_string<Args...> /*format*/, Args&&... /*args*/) {}
  template <class... Args>
  static void outputError(fmt::format_string<Args...> /*format*/, Args&&... /*args*/) {}

  template <class... Args>
  static void output(Channel /*on*/, fmt::format_string<Args...> /*format*/, Args&&... /*args*/) {}
  template <class... Args>
  static void outputWarning(Channel /*on*/, fmt::format_string<Args...> /*format*/,
                            Args&&... /*args*/) {}
  template <class... Args>
  static void outputError(Channel /*on*/, fmt::format_string<Args...> /*format*/,
                          Args&&... /*args*/) {}
};

// The three outputs of one channel, under the names by which a class of the pipeline writes there.
template <DebugLog::Channel channel>
struct ChannelLog {
  template <class... Args>
  static void outputLog(fmt::format_string<Args...> format, Args&&... args) {
    DebugLog::output(channel, format, std::forward<Args>(args)...);
  }
  template <class... Args>
  static void outputWarningLog(fmt::format_string<Args...> format, Args&&... args) {
    DebugLog::outputWarning(channel, format, std::forward<Args>(args)...);
  }
  template <class... Args>
  static void outputErrorLog(fmt::format_string<Args...> format, Args&&... args) {
    DebugLog::outputError(channel, format, std::forward<Args>(args)...);
  }
};

// For the helpers of the loader, which write on its channel.
using LoaderLog = ChannelLog<DebugLog::Channel::FILE_LOADER>;

}  // namespace Utility
