#pragma once

#include "engine/core/asset.h"
#include "engine/core/callback.h"

namespace engine {

class AssetStore;

// The bytes of a file that no decoder claims: a table, a script, a description.
class TextAsset : public Asset {
 public:
  explicit TextAsset(std::string bytes) : m_bytes(std::move(bytes)) {}

  const std::string& bytes() const { return m_bytes; }
  // Without a UTF-8 byte order mark.
  std::string_view text() const;

 private:
  std::string m_bytes;
};

// What a decoder is given.
struct AssetFile {
  // Within its store, with the extension.
  std::string path;
  // The decoder may move them away.
  std::string bytes;
  // Where the file lies; `store.resolve(name)` gives the assets that it refers to.
  AssetStore& store;
  // What the asset will occupy. A decoder that expands the bytes says so here.
  size_t memory = 0;
  // The file that holds the same bytes for as long as the program runs, when the store reads them
  // from one; empty otherwise. A decoder that needs the bytes again later may read them from there
  // instead of keeping them.
  std::string fileOnDisk;

  // With its closing "/"; empty at the top.
  std::string folder() const { return path.substr(0, path.rfind('/') + 1); }
};

// Defined as a constant in a module's .cpp file, turns the files of one extension into assets:
//
//   const AssetDecoder kPictures(".png", &decodePicture);
//
// `decode` throws on a damaged file. The store adds the file's name to the error, and names the
// asset.
struct AssetDecoder {
  using Decode = Ptr<Asset> (*)(AssetFile& file);
  AssetDecoder(std::string_view extension, Decode decode);
};

// A set of files that are decoded on first use and then shared: the built-in resources, a bundle.
// A name is a file's path, with or without its extension.
class AssetStore {
 public:
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;
  virtual ~AssetStore();

  // Absent when there is no such file, or when it is no `T`. Throws when it is damaged. Among files
  // that differ only in extension, takes the first that is a `T`, plain texts last.
  template <class T = Asset>
  Ptr<T> load(std::string_view name) {
    return std::static_pointer_cast<T>(loadIf(name, &isA<T>).shared());
  }
  // For references between assets: from this store, else the built-in resources, else any open
  // bundle.
  template <class T = Asset>
  Ptr<T> resolve(std::string_view name) {
    return std::static_pointer_cast<T>(resolveIf(name, &isA<T>).shared());
  }

  bool contains(std::string_view name) const { return !pathsOf(name).empty(); }
  // A file as it is, neither decoded nor kept.
  std::optional<std::string> read(std::string_view name) const;
  // The sorted paths, with extensions, of the files at any depth below a folder.
  std::vector<std::string> list(std::string_view folder = {}) const;

  // Lets `resolve` ask for the bundle of a name to be opened before it searches the open ones.
  static void setBundleOpener(Callback<void(std::string_view name)> opener);
  // Lets go of the assets, in all stores, that nothing else holds.
  static void unloadUnused();
  // What the assets that are still in use or kept occupy, in bytes.
  static size_t loadedBytes();

 protected:
  AssetStore();

  void setPaths(std::vector<std::string> paths);
  void addPath(const std::string& path);
  virtual std::string readFileAt(const std::string& path) const = 0;
  // See `AssetFile::fileOnDisk`.
  virtual std::string fileOnDiskAt(const std::string& /*path*/) const { return {}; }

 private:
  using Filter = bool (*)(const Asset&);

  template <class T>
  static bool isA([[maybe_unused]] const Asset& asset) {
    if constexpr (std::is_same_v<T, Asset>) {
      return true;
    } else {
      return dynamic_cast<const T*>(&asset) != nullptr;
    }
  }

  std::vector<std::string> pathsOf(std::string_view name) const;
  Ptr<Asset> loadIf(std::string_view name, Filter filter);
  Ptr<Asset> resolveIf(std::string_view name, Filter filter);
  Ptr<Asset> decode(const std::string& path);

  std::vector<std::string> m_paths;
  std::unordered_map<std::string, Ptr<Asset>> m_loaded;
  std::set<std::string> m_decoding;
};

}  // namespace engine
