#include "engine/io/bundle.h"

#include <zip.h>

#include "engine/io/files.h"

namespace engine {
namespace {

// An archive that claims a larger file is taken for damaged.
constexpr uint64_t kMaxFileBytes = 1 << 30;
constexpr size_t kPieceBytes = 1 << 20;
// 1 January 2000, as an MS-DOS date.
constexpr uint16_t kFixedDate = 20 << 9 | 1 << 5 | 1;
constexpr uint32_t kCompressionLevel = 6;

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

struct ZipError : zip_error_t {
  ZipError() { zip_error_init(this); }
  ZipError(const ZipError&) = delete;
  ~ZipError() { zip_error_fini(this); }
};

zip_t* openSource(zip_source_t* source, int flags, std::string_view name) {
  if (!source) fail("{}: cannot be opened", name);
  ZipError error;
  zip_t* archive = zip_open_from_source(source, flags, &error);
  if (archive) return archive;
  zip_source_free(source);
  fail("{}: {}", name, zip_error_strerror(&error));
}

void addFile(zip_t* archive, const std::string& path, const std::string& bytes) {
  zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
  const int64_t index = zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source);
    fail("{}: {}", path, zip_strerror(archive));
  }
  const bool isPacked = extensionOf(path) == ".png";
  zip_set_file_compression(archive, index, isPacked ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                           isPacked ? 0 : kCompressionLevel);
  zip_file_set_dostime(archive, index, 0, kFixedDate, 0);
}

std::string contentsOf(zip_source_t* source) {
  zip_stat_t stat;
  if (zip_source_stat(source, &stat) < 0 || zip_source_open(source) < 0) fail("Packing failed");
  std::string bytes(stat.size, '\0');
  zip_source_read(source, bytes.data(), bytes.size());
  zip_source_close(source);
  return bytes;
}

}  // namespace

AssetBundle::AssetBundle(std::string name, std::string bytes)
    : m_name(std::move(name)), m_bytes(std::move(bytes)) {}

AssetBundle::~AssetBundle() {
  if (m_archive) zip_discard(m_archive);
}

Ptr<AssetBundle> AssetBundle::openFile(const std::string& path) {
  const std::shared_ptr<AssetBundle> bundle(new AssetBundle(path, {}));
  bundle->adopt(openSource(zip_source_file_create(path.c_str(), 0, -1, nullptr), ZIP_RDONLY, path));
  return bundle;
}

Ptr<AssetBundle> AssetBundle::openBytes(std::string bytes, std::string name) {
  // The library would take no bytes for an empty archive.
  if (bytes.empty()) fail("{}: the bundle is empty", name);
  const std::shared_ptr<AssetBundle> bundle(new AssetBundle(std::move(name), std::move(bytes)));
  const std::string& kept = bundle->m_bytes;
  zip_source_t* source = zip_source_buffer_create(kept.data(), kept.size(), 0, nullptr);
  bundle->adopt(openSource(source, ZIP_RDONLY, bundle->m_name));
  return bundle;
}

void AssetBundle::adopt(zip* archive) {
  m_archive = archive;
  std::vector<std::string> paths;
  for (int64_t i = 0, count = zip_get_num_entries(archive, 0); i < count; ++i) {
    const char* path = zip_get_name(archive, i, 0);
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
  const Source buffer(zip_source_buffer_create(nullptr, 0, 0, nullptr), &zip_source_free);
  zip_source_keep(buffer.get());
  Archive archive(openSource(buffer.get(), ZIP_TRUNCATE, "A new bundle"), &zip_discard);
  for (const auto& [path, bytes] : files) addFile(archive.get(), path, bytes);
  if (zip_close(archive.get()) < 0) fail("Packing failed: {}", zip_strerror(archive.get()));
  std::ignore = archive.release();
  return contentsOf(buffer.get());
}

}  // namespace engine
