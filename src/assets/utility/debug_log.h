#pragma once

#include "shared/log/dbg.h"

namespace Utility {

// One channel of the asset pipeline's log. Like `Dbg`, which it writes to, it is normally silent.
struct DebugLog {
  NAMED_ENUM(Channel, int32_t, COMMON, PATCH_SYSTEM, FILE_CATALOG, FILE_LOADER, DOWNLOADER, BATTLE,
             SCENE_TO_TEMPLATE, BUILD_BUNDLE);

  template <class... Args>
  void output(fmt::format_string<Args...> format, Args&&... args) const {
    if (Dbg::enabled()) Dbg::Log(line(format, fmt::make_format_args(args...)));
  }
  template <class... Args>
  void outputWarning(fmt::format_string<Args...> format, Args&&... args) const {
    if (Dbg::enabled()) Dbg::LogWarning(line(format, fmt::make_format_args(args...)));
  }
  template <class... Args>
  void outputError(fmt::format_string<Args...> format, Args&&... args) const {
    if (Dbg::enabled()) Dbg::LogError(line(format, fmt::make_format_args(args...)));
  }

  std::string line(fmt::string_view format, fmt::format_args args) const {
    return fmt::format("{}: {}", enumName(channel), fmt::vformat(format, args));
  }

  Channel channel;
};

inline constexpr DebugLog kPatchLog{DebugLog::Channel::PATCH_SYSTEM};
inline constexpr DebugLog kCatalogLog{DebugLog::Channel::FILE_CATALOG};
inline constexpr DebugLog kLoaderLog{DebugLog::Channel::FILE_LOADER};
inline constexpr DebugLog kDownloaderLog{DebugLog::Channel::DOWNLOADER};

}  // namespace Utility
