/*
 * One switch for the whole process gates every channel; messages arrive already built, so a silent
 * channel still costs its callers the formatting.
 */
#include "shared/log/dbg.h"

namespace {

// The variable's presence is what counts, whatever its value.
bool is_enabled = std::getenv("DRAVEL_LOG") != nullptr;

}  // namespace

bool Dbg::enabled() { return is_enabled; }

void Dbg::set_enabled(bool enabled) { is_enabled = enabled; }

void Dbg::write(std::string_view channel, std::string_view message, bool is_warning) {
  if (!is_enabled) return;
  writeLog(is_warning ? LogLevel::Warning : LogLevel::Info,
           channel.empty() ? std::string(message) : fmt::format("[{}] {}", channel, message));
}
