/*
 * Packs files into a zip archive in memory with libzip, and opens archives from any libzip source.
 * `packZip` adds the files by reference, lets closing the archive compress them into a buffer
 * source, then reads that buffer back. Correct ownership of sources and archives across libzip's
 * calls is what most of the steps serve.
 */
#include "engine/io/zip_archive.h"

#include <zip.h>

namespace engine {
namespace {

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

void addFile(zip_t* archive, const std::string& path, const std::string& bytes) {
  // The 0 tells libzip not to free the bytes. It does not copy them either, so they must outlive
  // `zip_close`.
  zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
  const int64_t index = zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // A source passes to the archive only when adding succeeds.
    zip_source_free(source);
    fail("{}: {}", path, zip_strerror(archive));
  }
  // These formats are already compressed, so deflating them again would cost time for little gain.
  const bool isPacked = path.ends_with(".png") || path.ends_with(".bank") || path.ends_with(".mkv");
  zip_set_file_compression(archive, index, isPacked ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                           isPacked ? 0 : kCompressionLevel);
  // A fixed time stamp keeps the clock out of the bytes.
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

zip_t* openZip(zip_source_t* source, int flags, std::string_view name) {
  if (!source) fail("{}: cannot be opened", name);
  ZipError error;
  zip_t* archive = zip_open_from_source(source, flags, &error);
  if (archive) return archive;
  zip_source_free(source);
  fail("{}: {}", name, zip_error_strerror(&error));
}

std::string packZip(const std::map<std::string, std::string>& files) {
  const Source buffer(zip_source_buffer_create(nullptr, 0, 0, nullptr), &zip_source_free);
  // The archive takes over one reference and drops it on closing; this second one keeps the buffer
  // readable afterwards.
  zip_source_keep(buffer.get());
  Archive archive(openZip(buffer.get(), ZIP_TRUNCATE, "A new bundle"), &zip_discard);
  for (const auto& [path, bytes] : files) addFile(archive.get(), path, bytes);
  if (zip_close(archive.get()) < 0) fail("Packing failed: {}", zip_strerror(archive.get()));
  // A successful `zip_close` has freed the archive, so it must not be discarded too. After a
  // failure the pointer still owns it.
  std::ignore = archive.release();
  return contentsOf(buffer.get());
}

}  // namespace engine
