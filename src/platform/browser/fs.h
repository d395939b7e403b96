#pragma once

#include "engine/prelude.h"

// Writes the stored files through to a browser's lasting storage. Anywhere else files last as they
// are, so a sync has succeeded by the time `Syncfs` returns.
class FS {
 public:
  // Returns the id of the sync.
  static int32_t Syncfs(Callback<void(bool success)> cb = {});
  static void SyncFinish(int32_t success, int32_t id);

  // A sync is complete once its callback has returned.
  static bool IsComplete(int32_t id) { return !callbacks.at(id).has_value(); }
  static bool IsAllComplete();
  // Adds four characters: up to three dots, one more each second.
  static std::string GetProcessText(std::string_view prefix);

 private:
  // By id.
  static inline std::vector<std::optional<Callback<void(bool)>>> callbacks;
};
