#pragma once

#include "engine/prelude.h"

// Where the catalog says that an asset lies.
struct AssetInfo {
  static constexpr std::string_view kDefaultBaseDir = "Assets/Resources/";

  std::string base_dir{kDefaultBaseDir};
  std::string extension;
  std::string bundle_name;
};

struct BundleSettings {
  // The patch updater's full run fetches `NORMAL` bundles; the loader `APPEND` ones, on demand.
  NAMED_ENUM(Type, int32_t, NORMAL, APPEND);
  // All but `FULL` can be switched off by the player.
  NAMED_ENUM(DL_Type, int32_t, FULL, EASY_PUPPET, EASY_MODEL, EASY_AVATAR);

  Type type = Type::NORMAL;
  // `APPEND`: loaded on demand even while its download type is switched off.
  Type easy_type = Type::NORMAL;
  int32_t category = 0;
  DL_Type dl_type = DL_Type::FULL;
  // Survives the removal of optional files.
  bool keep = false;
  // Stored scrambled.
  bool compress = false;

  BundleSettings Clone() const { return *this; }
  bool operator==(const BundleSettings&) const = default;
  bool Equals(const BundleSettings& other) const { return *this == other; }
  size_t GetHashCode() const {
    return std::hash<int32_t>{}(int32_t(type)) ^ std::hash<int32_t>{}(int32_t(easy_type)) ^
           std::hash<int32_t>{}(category) ^ std::hash<int32_t>{}(int32_t(dl_type)) ^
           std::hash<bool>{}(keep) ^ std::hash<bool>{}(compress);
  }
};

struct BundleInfo {
  int32_t patch_ver = 0;
  int32_t local_ver = 0;
  // Of the file that the patch source serves.
  uint32_t patch_crc = 0;
  // Of the installed, verified file; 0 when there is none.
  uint32_t local_crc = 0;
  uint32_t bundle_crc = 0;
  int64_t size = 0;
  BundleSettings settings;
  // The bundles to load along with this one.
  std::vector<std::string> dependencies;

  size_t _num_dependencies() const { return dependencies.size(); }
  bool isChanged() const { return patch_crc != local_crc; }
  bool isNeedUpdate() const { return settings.type == BundleSettings::Type::APPEND && isChanged(); }
  void markInstalled() {
    local_ver = patch_ver;
    local_crc = patch_crc;
  }

  bool Equals(const BundleInfo& other) const {
    return size == other.size && patch_crc == other.patch_crc && settings.Equals(other.settings);
  }
  size_t GetHashCode() const {
    return std::hash<int64_t>{}(size) ^ std::hash<uint32_t>{}(patch_crc) ^ settings.GetHashCode();
  }
};
