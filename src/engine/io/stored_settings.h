#pragma once

#include "engine/core/standard.h"

namespace engine {

// Small values that last between runs, in a file of `Paths::data` that only its owner may read.
// A key holds one value; read as another kind, it gives the fallback.
class StoredSettings {
 public:
  static int32_t getInt(std::string_view key, int32_t fallback = 0);
  static float getFloat(std::string_view key, float fallback = 0);
  static std::string getString(std::string_view key, std::string_view fallback = {});

  static void setInt(std::string_view key, int32_t value);
  static void setFloat(std::string_view key, float value);
  static void setString(std::string_view key, std::string_view value);

  static bool has(std::string_view key);
  static void remove(std::string_view key);
  static void removeAll();

  // Changes are also saved at the end of their frame. A failure is logged and gives false.
  static bool save();
  // Forgets what is in memory, so that the next use reads the file, as a new run would.
  static void reload();
};

}  // namespace engine
