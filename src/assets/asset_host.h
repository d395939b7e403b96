#pragma once

#include "assets/catalog/bundle_info.h"

// What the asset pipeline needs of the layers above it. The application connects these.
struct AssetHost {
  // Opens the standard error dialog, which closes to the title.
  static inline Callback<void(const std::string& text)> open_error_dialog;
  // Sends the player to the download screen for models or avatar parts, and back afterwards.
  static inline Callback<void(BundleSettings::DL_Type)> open_download_screen;
  // Raised before the loader clears its caches: holders of reloadable assets let go of them.
  static inline Event<> clearing_cache;
};
