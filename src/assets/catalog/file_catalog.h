#pragma once

#include "assets/catalog/bundle_info.h"
#include "assets/utility/debug_log.h"

// Entries by name, in the order in which they were added. A catalog holds tens of thousands of
// assets, so the index is one array of slots, looked through from the name's hash on.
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
    if (m_slots.empty()) return nullptr;
    const Slot& slot = slotOf(*this, name, hashOf(name));
    return slot.entry ? &slot.entry->second : nullptr;
  }

  // Adds an entry unless one of that name is there, and tells whether it did.
  bool add(std::string name, Value value) {
    const size_t hash = hashOf(name);
    Slot& slot = freeSlotOr(name, hash);
    if (slot.entry) return false;
    slot = {hash, &m_entries.emplace_back(std::move(name), std::move(value))};
    return true;
  }

  void set(std::string name, Value value) {
    const size_t hash = hashOf(name);
    Slot& slot = freeSlotOr(name, hash);
    if (slot.entry) {
      slot.entry->second = std::move(value);
    } else {
      slot = {hash, &m_entries.emplace_back(std::move(name), std::move(value))};
    }
  }

  void reserve(size_t count) {
    if (const size_t wanted = std::bit_ceil(count * 2); wanted > m_slots.size()) rehash(wanted);
  }

  void clear() {
    m_entries.clear();
    std::ranges::fill(m_slots, Slot{});
  }

 private:
  using Entry = std::pair<std::string, Value>;
  struct Slot {
    size_t hash = 0;
    Entry* entry = nullptr;
  };

  static size_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

  // The slot that holds the name, or else the empty one where it would go.
  template <class Self>
  static auto& slotOf(Self& self, std::string_view name, size_t hash) {
    const size_t mask = self.m_slots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      auto& slot = self.m_slots[at];
      if (!slot.entry || (slot.hash == hash && slot.entry->first == name)) return slot;
    }
  }

  // The same, after making room: at least half of the slots stay empty.
  Slot& freeSlotOr(std::string_view name, size_t hash) {
    if ((m_entries.size() + 1) * 2 > m_slots.size()) {
      rehash(std::max<size_t>(kFirstSlots, m_slots.size() * 2));
    }
    return slotOf(*this, name, hash);
  }

  void rehash(size_t count) {
    const std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(count));
    const size_t mask = count - 1;
    for (const Slot& slot : old) {
      if (!slot.entry) continue;
      size_t at = slot.hash & mask;
      while (m_slots[at].entry) at = (at + 1) & mask;
      m_slots[at] = slot;
    }
  }

  static constexpr size_t kFirstSlots = 16;

  std::deque<Entry> m_entries;
  // A power of two in number, or none.
  std::vector<Slot> m_slots;
};

// Tells which bundle holds each downloadable asset, and which bundles are installed and current.
// docs/content.md describes its files.
class FileCatalog : public Utility::ChannelLog<Utility::DebugLog::Channel::FILE_CATALOG> {
 public:
  // The downloaded catalog, and the built-in one that answers for the names that it lacks.
  enum class Target { Primary, Secondary };
  using AssetMap = CatalogMap<AssetInfo>;
  using BundleMap = CatalogMap<Ptr<BundleInfo>>;
  class WorkArea;
  using Fields = std::span<const std::string_view>;
  // A handler of one line, or of one tag of the catalog; false fails the line.
  using ParseFunc = bool (FileCatalog::*)(Fields fields, int32_t lineNumber, WorkArea& work);
  using ParseComplete = bool (FileCatalog::*)(WorkArea& work);

  // Room for the text of a version file, allocated once.
  static constexpr size_t BufferSize = 524288;

  FileCatalog();
  ~FileCatalog();

  // Empties the primary catalog.
  void Clean();

  std::optional<AssetInfo> GetAssetInfo(std::string_view assetName) const;
  Ptr<BundleInfo> GetBundleInfo(std::string_view bundleName) const;
  const AssetMap& GetAssetMap(Target target = Target::Primary) const;
  const BundleMap& GetBundleMap(Target target = Target::Primary) const;
  // The names of the primary bundles.
  std::vector<std::string> GetBundleFiles() const;
  // Those of one download type; none when no bundle has it.
  std::optional<std::vector<std::string>> GetBundleFiles(BundleSettings::DL_Type dl_type) const;

  // Adds to what is there. The first bad line ends the parse with false.
  bool ParseCatalogFile(std::string data, bool isScrambled, Target target = Target::Primary);
  // Reads a whole file and parses it with the handlers given; the completion handler may be none.
  // False when the file cannot be read, or a line fails.
  bool Load(const std::string& fname, ParseFunc cbParseLine, ParseComplete cbParseComplete,
            bool isScrambled, Target target);
  bool LoadCatalogFile(const std::string& fname, bool isScrambled);

  // Both go by the primary bundles, and give false when the file cannot be read or written.
  bool LoadVersionFile(const std::string& fname);
  // With a frequency above 0, writes only at every so many calls.
  bool SaveVersionFile(const std::string& fname, int32_t frequency = 0);

  // Into the secondary catalog, replacing an entry of the same name.
  void RegisterAsset(std::string assetName, AssetInfo assetInfo);
  void RegisterBundle(std::string bundleName, BundleInfo bundleInfo);

 private:
  bool parse(std::string_view text, ParseFunc cbParseLine, ParseComplete cbParseComplete,
             Target target);
  bool OnParseLine_CatalogFile(Fields fields, int32_t lineNumber, WorkArea& work);
  bool OnParseComplete_CatalogFile(WorkArea& work);
  bool OnParseVersionTag(Fields fields, int32_t lineNumber, WorkArea& work);
  bool OnParseBundleTag(Fields fields, int32_t lineNumber, WorkArea& work);
  bool OnParseAssetTag(Fields fields, int32_t lineNumber, WorkArea& work);
  bool OnParseLine_VersionFile(Fields fields, int32_t lineNumber, WorkArea& work);

  AssetMap& assetMapOf(Target target);
  BundleMap& bundleMapOf(Target target);

  AssetMap primaryAssetMap;
  AssetMap secondaryAssetMap;
  BundleMap primaryBundleMap;
  BundleMap secondaryBundleMap;
  // The text of the version file, kept for its room.
  std::string builder;
  int32_t counter = 0;

 public:
  // Of the last "<v>" line read, and of the version file; -1 after `Clean`.
  int32_t patchVersion = 0;
  int32_t localVersion = 0;
};
