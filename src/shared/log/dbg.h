#pragma once

#include "engine/prelude.h"

// The game's diagnostic channels. They are silent unless the environment variable DRAVEL_LOG is
// set. Even `LogError` reports what a sound build can meet, such as a failed download, so it writes
// a warning; `logError` is for defects.
class Dbg {
 public:
  static bool enabled();
  static void set_enabled(bool enabled);

  static void Log(std::string_view message) { write("", message, false); }
  static void LogWarning(std::string_view message) { write("", message, true); }
  static void LogError(std::string_view message) { write("error", message, true); }
  static void LogException(const std::exception& error) { write("exception", error.what(), true); }
  static void LogErrorDialog(std::string_view message) { write("dialog", message, true); }
  static void LogProto(std::string_view message) { write("proto", message, false); }
  static void LogBattleSV(std::string_view message) { write("battlesv", message, false); }
  static void LogDbg(std::string_view message) { write("debug", message, false); }

  static void LogBattle(std::string_view message, bool is_warning = false) {
    write("battle", message, is_warning);
  }
  static void LogBattleDirectionInfo(std::string_view message, bool is_warning = false) {
    write("direction", message, is_warning);
  }
  static void LogAnim(std::string_view message, bool is_warning = false) {
    write("anim", message, is_warning);
  }
  static void LogScript(std::string_view message, bool is_warning) {
    write("script", message, is_warning);
  }
  static void LogScript(std::string_view script_name, std::string_view message, bool is_warning) {
    write(script_name, message, is_warning);
  }

 private:
  static void write(std::string_view channel, std::string_view message, bool is_warning);
};
