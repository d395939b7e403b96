/*
 * Finds files by name in sorted path lists, decodes them on first use and keeps the assets until
 * nothing else holds them. A load goes from `pathsOf` through the cache to `decode`, which picks a
 * decoder by extension from a registry that the stores share. `resolveIf` widens the search to the
 * built-in resources and then to the registered stores. A store is in the registry from its
 * construction to its destruction, which is how the sweep at `Phase::Reset` reaches it.
 */
#include "engine/io/asset_store.h"

#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"

namespace engine {
namespace {

// Refers to the asset weakly, so that counting its bytes does not keep it in memory.
struct Footprint {
  std::weak_ptr<Asset> asset;
  size_t bytes;
};

// Never destroyed, as a store may itself be a static.
struct Registry {
  std::map<std::string, AssetDecoder::Decode, std::less<>> decoders;
  std::vector<AssetStore*> stores;
  std::vector<Footprint> footprints;
  Callback<void(std::string_view)> bundleOpener;
};

// Made on first call, so decoders and stores that are constants in other .cpp files can register
// in whatever order those are initialised.
Registry& registry() {
  static Registry& instance = *new Registry;
  return instance;
}

AssetDecoder::Decode decoderFor(std::string_view path) {
  const auto found = registry().decoders.find(extensionOf(path));
  return found == registry().decoders.end() ? nullptr : found->second;
}

Ptr<Asset> decodeFile(AssetFile& file) {
  const AssetDecoder::Decode decoder = decoderFor(file.path);
  if (!decoder) return makePtr<TextAsset>(std::move(file.bytes));
  try {
    const Ptr<Asset> asset = decoder(file);
    if (!asset) fail("cannot be decoded");
    return asset;
  } catch (const std::exception& error) {
    // An error that already starts with this path goes on unchanged, so the path is not named
    // twice.
    if (std::string_view(error.what()).starts_with(file.path)) throw;
    fail("{}: {}", file.path, error.what());
  }
}

void dropDeadFootprints() {
  std::erase_if(registry().footprints, [](const Footprint& each) { return each.asset.expired(); });
}

const FrameSystem kReset(Phase::Reset, &AssetStore::unloadUnused);

}  // namespace

std::string_view TextAsset::text() const {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const std::string_view all = m_bytes;
  return all.starts_with(kByteOrderMark) ? all.substr(kByteOrderMark.size()) : all;
}

AssetDecoder::AssetDecoder(std::string_view extension, Decode decode) {
  // `emplace` keeps the first decoder of an extension; a later one for the same extension has no
  // effect.
  registry().decoders.emplace(extension, decode);
}

AssetStore::AssetStore() { registry().stores.push_back(this); }

AssetStore::~AssetStore() { std::erase(registry().stores, this); }

void AssetStore::setPaths(std::vector<std::string> paths) {
  m_paths = std::move(paths);
  std::ranges::sort(m_paths);
  m_paths.erase(std::unique(m_paths.begin(), m_paths.end()), m_paths.end());
  m_loaded.clear();
}

void AssetStore::addPath(const std::string& path) {
  const auto place = std::ranges::lower_bound(m_paths, path);
  if (place == m_paths.end() || *place != path) m_paths.insert(place, path);
  // Forgets the decoded asset, so the next load reads the file again. Whoever holds the old asset
  // keeps it.
  m_loaded.erase(path);
}

// An exact path wins and is returned alone. Otherwise the name "ui/icon" looks at the run of paths
// that start with "ui/icon.": "ui/icon.json" and "ui/icon.png" match, while "ui/icon.big.png" is
// left out, as its name is "ui/icon.big". Both searches rely on `m_paths` being sorted.
std::vector<std::string> AssetStore::pathsOf(std::string_view name) const {
  if (!isSafeName(name)) return {};
  auto path = std::lower_bound(m_paths.begin(), m_paths.end(), name);
  if (path != m_paths.end() && *path == name) return {*path};

  const std::string prefix = std::string(name) + '.';
  std::vector<std::string> paths;
  path = std::lower_bound(path, m_paths.end(), prefix);
  for (; path != m_paths.end() && path->starts_with(prefix); ++path) {
    if (withoutExtension(*path) == name) paths.push_back(*path);
  }
  // Files with a decoder come before plain texts; within each group the paths stay sorted, so the
  // choice among namesakes is the same on every run.
  std::ranges::stable_partition(paths, [](const auto& each) { return !!decoderFor(each); });
  return paths;
}

std::optional<std::string> AssetStore::read(std::string_view name) const {
  const std::vector<std::string> paths = pathsOf(name);
  if (paths.empty()) return std::nullopt;
  return readFileAt(paths.front());
}

std::vector<std::string> AssetStore::list(std::string_view folder) const {
  std::string prefix(folder);
  if (!prefix.empty() && !prefix.ends_with('/')) prefix += '/';
  const auto first = std::ranges::lower_bound(m_paths, prefix);
  const auto last = std::find_if_not(first, m_paths.end(),
                                     [&](const auto& path) { return path.starts_with(prefix); });
  return {first, last};
}

Ptr<Asset> AssetStore::loadIf(std::string_view name, Filter filter) {
  const std::vector<std::string> paths = pathsOf(name);
  // A lone path is not skipped while it is being decoded, so a file that refers to itself reaches
  // the error in `decode`.
  for (const std::string& path : paths) {
    // A file may refer to its namesake of another extension, as an atlas does to its picture.
    if (paths.size() > 1 && m_decoding.contains(path)) continue;
    const auto kept = m_loaded.find(path);
    const Ptr<Asset> asset = kept != m_loaded.end() ? kept->second : decode(path);
    if (filter(*asset)) return asset;
  }
  return nullptr;
}

Ptr<Asset> AssetStore::resolveIf(std::string_view name, Filter filter) {
  if (Ptr<Asset> own = loadIf(name, filter)) return own;
  if (Ptr<Asset> builtIn = Resources::store().loadIf(name, filter)) return builtIn;
  registry().bundleOpener(name);
  // Decoding may open further bundles.
  for (size_t i = 0; i < registry().stores.size(); ++i) {
    // Goes by index, as the list may grow during the loop and invalidate an iterator.
    AssetStore* store = registry().stores[i];
    if (Ptr<Asset> asset = store->loadIf(name, filter)) return asset;
  }
  return nullptr;
}

Ptr<Asset> AssetStore::decode(const std::string& path) {
  AssetFile file{path, readFileAt(path), *this};
  file.memory = file.bytes.size();
  file.fileOnDisk = fileOnDiskAt(path);

  // The insertion fails when this path is already being decoded further up the call stack, which
  // would otherwise recurse without end.
  if (!m_decoding.insert(path).second) fail("{}: refers to itself", path);
  Ptr<Asset> asset;
  try {
    asset = decodeFile(file);
  } catch (...) {
    m_decoding.erase(path);
    throw;
  }
  m_decoding.erase(path);

  asset->set_name(std::string(stemOf(path)));
  // Recorded apart from the cache, so that an asset which has left the cache but is still held
  // elsewhere keeps counting in `loadedBytes`.
  registry().footprints.push_back({asset.shared(), file.memory});
  return m_loaded[path] = asset;
}

void AssetStore::setBundleOpener(Callback<void(std::string_view)> opener) {
  registry().bundleOpener = std::move(opener);
}

// A use count of one is the cache's own reference. If a picture is visited before the atlas that
// holds it, the first pass drops the atlas, the second the picture, and the third drops nothing
// and ends the loop.
void AssetStore::unloadUnused() {
  // Letting go of one asset can leave those that it referred to unused.
  for (size_t dropped = 1; dropped > 0;) {
    dropped = 0;
    for (size_t i = 0; i < registry().stores.size(); ++i) {
      dropped += std::erase_if(registry().stores[i]->m_loaded, [](const auto& entry) {
        return entry.second.shared().use_count() == 1;
      });
    }
  }
  dropDeadFootprints();
}

size_t AssetStore::loadedBytes() {
  dropDeadFootprints();
  size_t total = 0;
  for (const Footprint& footprint : registry().footprints) total += footprint.bytes;
  return total;
}

}  // namespace engine
