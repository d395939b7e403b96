/*
 * Serves the files of a zip archive as an asset store. Both ways of opening construct the bundle
 * first and then hand the archive to `adopt`, which lists its usable entries; `readFileAt` reads
 * from that archive, which stays open until the bundle is destroyed.
 */
#include "engine/io/bundle.h"

#include <zip.h>

#include "engine/io/files.h"
#include "engine/io/zip_archive.h"

namespace engine {
namespace {

// An archive that claims a larger file is taken for damaged.
constexpr uint64_t kMaxFileBytes = 1 << 30;
constexpr size_t kPieceBytes = 1 << 20;
}  // namespace

AssetBundle::AssetBundle(std::string name, std::string bytes)
    : m_name(std::move(name)), m_bytes(std::move(bytes)) {}

AssetBundle::~AssetBundle() {
  if (m_archive) zip_discard(m_archive);
}

Ptr<AssetBundle> AssetBundle::openFile(const std::string& path) {
  const std::shared_ptr<AssetBundle> bundle(new AssetBundle(path, {}));
  bundle->adopt(openZip(zip_source_file_create(path.c_str(), 0, -1, nullptr), ZIP_RDONLY, path));
  return bundle;
}

Ptr<AssetBundle> AssetBundle::openBytes(std::string bytes, std::string name) {
  // The library would take no bytes for an empty archive.
  if (bytes.empty()) fail("{}: the bundle is empty", name);
  const std::shared_ptr<AssetBundle> bundle(new AssetBundle(std::move(name), std::move(bytes)));
  // The archive reads straight from this buffer, and the 0 below leaves freeing it to the bundle.
  // It must therefore be the bundle's own string, and stay unchanged while the archive is open.
  const std::string& kept = bundle->m_bytes;
  zip_source_t* source = zip_source_buffer_create(kept.data(), kept.size(), 0, nullptr);
  bundle->adopt(openZip(source, ZIP_RDONLY, bundle->m_name));
  return bundle;
}

void AssetBundle::adopt(zip* archive) {
  m_archive = archive;
  std::vector<std::string> paths;
  for (int64_t i = 0, count = zip_get_num_entries(archive, 0); i < count; ++i) {
    const char* path = zip_get_name(archive, i, 0);
    // Leaves out folder entries, whose paths end in "/" and so have no file name.
    if (path && isSafeName(path) && !fileNameOf(path).empty()) paths.emplace_back(path);
  }
  setPaths(std::move(paths));
}

std::string AssetBundle::readFileAt(const std::string& path) const {
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
      zip_fopen(m_archive, path.c_str(), 0), &zip_fclose);
  zip_stat_t stat;
  if (!file || zip_stat(m_archive, path.c_str(), 0, &stat) < 0) {
    fail("{} in {}: {}", path, m_name, zip_strerror(m_archive));
  }

  // Memory follows what really arrives, and only reading past the end checks the file's CRC.
  const size_t piece = std::min<uint64_t>(stat.size, kPieceBytes) + 1;
  std::string bytes;
  for (size_t filled = 0; filled <= kMaxFileBytes;) {
    // With a stated size of 100 the piece is 101. Once 100 bytes have arrived, the next read asks
    // for a single byte, gets none and returns the file.
    bytes.resize(filled + (filled == stat.size ? 1 : piece));
    const int64_t count = zip_fread(file.get(), &bytes[filled], bytes.size() - filled);
    if (count < 0) fail("{} in {}: {}", path, m_name, zip_file_strerror(file.get()));
    filled += count;
    bytes.resize(filled);
    if (count == 0) return bytes;
  }
  fail("{} in {}: too large", path, m_name);
}

std::string AssetBundle::pack(const std::map<std::string, std::string>& files) {
  return packZip(files);
}

}  // namespace engine
