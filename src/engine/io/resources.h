#pragma once

#include "engine/io/asset_store.h"

namespace engine {

// The assets that ship with the program, by their path below the resources folder:
//
//   Resources::load<TextAsset>("settings/settings")
class Resources {
 public:
  // Absent when there is none of that name and type. Throws when its file is damaged.
  template <class T = Asset>
  static Ptr<T> load(std::string_view name) {
    return store().load<T>(name);
  }
  // Throws when there is none.
  template <class T = Asset>
  static Ptr<T> require(std::string_view name) {
    const Ptr<T> asset = load<T>(name);
    if (!asset) fail("There is no built-in {} \"{}\"", shortTypeName(typeid(T)), name);
    return asset;
  }

  static bool contains(std::string_view name) { return store().contains(name); }
  static std::optional<std::string> read(std::string_view name) { return store().read(name); }
  static std::vector<std::string> list(std::string_view folder) { return store().list(folder); }
  static void unloadUnused() { AssetStore::unloadUnused(); }

  static AssetStore& store();
  // The folder, without a closing "/": "resources" in `Paths::content`, unless another is set.
  static std::string folder();
  // Also forgets what was loaded.
  static void setFolder(std::string folder);
  // Adds a file, or hides a built-in one, until the next `setFolder`: for tests and tools.
  static void add(std::string path, std::string bytes);
};

}  // namespace engine
