#pragma once

#include "assets/catalog/bundle_info.h"

// Entries by name, in the order in which they were added.
template <class Value>
class CatalogMap {
 public:
  CatalogMap() = default;
  CatalogMap(const CatalogMap&) = delete;

  auto begin() const { return m_entries.begin(); }
  auto end() const { return m_entries.end(); }
  auto begin() { return m_entries.begin(); }
  auto end() { return m_entries.end(); }
  size_t size() const { return m_entries.size(); }

  const Value* find(std::string_view name) const {
    const auto found = m_index.find(name);
    return found == m_index.end() ? nullptr : found->second;
  }

  // Adds an entry unless one of that name is there, and tells whether it did.
  bool add(std::string name, Value value) {
    auto& entry = m_entries.emplace_back(std::move(name), std::move(value));
    if (m_index.try_emplace(entry.first, &entry.second).second) return true;
    m_entries.pop_back();
    return false;
  }

  void reserve(size_t count) { m_index.reserve(count); }

  void set(std::string name, Value value) {
    if (const auto found = m_index.find(name); found != m_index.end()) {
      *found->second = std::move(value);
    } else {
      auto& entry = m_entries.emplace_back(std::move(name), std::move(value));
      m_index.emplace(entry.first, &entry.second);
    }
  }

  void clear() {
    m_index.clear();
    m_entries.clear();
  }

 private:
  std::deque<std::pair<std::string, Value>> m_entries;
  std::unordered_map<std::string_view, Value*> m_index;
};

// Tells which bundle holds each downloadable asset, and which bundles are installed and current.
// docs/content.md describes its files.
class FileCatalog {
 public:
  // The downloaded catalog, and the built-in one that answers for the names that it lacks.
  enum class Target { Primary, Secondary };
  using AssetMap = CatalogMap<AssetInfo>;
  using BundleMap = CatalogMap<Ptr<BundleInfo>>;

  int32_t patchVersion = 0;
  int32_t localVersion = 0;

  // Empties the primary catalog.
  void Clean();

  std::optional<AssetInfo> GetAssetInfo(std::string_view assetName) const;
  Ptr<BundleInfo> GetBundleInfo(std::string_view bundleName) const;
  const AssetMap& GetAssetMap(Target target = Target::Primary) const;
  const BundleMap& GetBundleMap(Target target = Target::Primary) const;
  // The names of the primary bundles, or of those of one download type.
  std::vector<std::string> GetBundleFiles(
      std::optional<BundleSettings::DL_Type> dl_type = {}) const;

  // Adds to what is there. The first bad line ends the parse with false.
  bool ParseCatalogFile(std::string data, bool isScrambled, Target target = Target::Primary);
  bool LoadCatalogFile(const std::string& fname, bool isScrambled);

  // Both go by the primary bundles, and give false when the file cannot be read or written.
  bool LoadVersionFile(const std::string& fname);
  // The text of a version file. The first bad line ends it with false, keeping what came before.
  bool ParseVersionFile(std::string data, bool isScrambled = true);
  // With a frequency above 0, writes only at every so many calls.
  bool SaveVersionFile(const std::string& fname, int32_t frequency = 0);

  // Into the secondary catalog, replacing an entry of the same name.
  void RegisterAsset(std::string assetName, AssetInfo assetInfo);
  void RegisterBundle(std::string bundleName, BundleInfo bundleInfo);

 private:
  class WorkArea;
  struct Maps {
    AssetMap assets;
    BundleMap bundles;
  };

  bool OnParseLine_VersionFile(std::span<const std::string_view> fields);

  Maps m_primary;
  Maps m_secondary;
  int32_t counter = 0;
};
