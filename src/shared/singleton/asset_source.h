#pragma once

#include "shared/singleton/singleton.h"

// What this layer needs of the file loader, which derives from it. The newest one is `Instance()`.
// It also hosts the routine that loads the master tables.
class AssetSource : public TPlacedSingleton<AssetSource, Component> {
 public:
  // Nothing when there is no such text. The view lasts for the call.
  using TextCallback = Callback<void(std::optional<std::string_view> text)>;

  // Answers exactly once, before it returns or on a later frame.
  virtual void loadText(std::string_view path, TextCallback on_loaded) = 0;
  virtual bool isLoading() const = 0;
  // Drops the callbacks of the loads that were asked for in this owner's name.
  virtual void removeCallback(const Object* owner) = 0;
};
