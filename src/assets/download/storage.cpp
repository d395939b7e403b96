/*
 * Reads files whole, either straight from the disk or through copies kept in memory. In
 * `VirtualStorage`, `store` and `getFile` bring content in through `add`, `load` decodes it in
 * place on first use, and `store` evicts when the total passes the limit. `m_storage` and
 * `m_history` must hold the same paths, so they change together.
 */
#include "assets/download/storage.h"

#include "assets/utility/crc32.h"
#include "assets/utility/debug_log.h"
#include "engine/io/files.h"

using Utility::LoaderLog;

namespace {

// Nothing when the file cannot be opened.
std::unique_ptr<FileReader> openFile(const std::string& name) {
  try {
    return std::make_unique<FileReader>(name);
  } catch (const FileError&) {
    return nullptr;
  }
}

// Reads on at `filled`, one slice at most. 0 when the read fails, or when the file has shrunk
// meanwhile.
size_t readSlice(const FileReader& file, std::string& data, size_t filled) {
  // The caller keeps `filled` below the size, so the subtraction cannot wrap. A 10 MiB file is
  // read as 4, 4 and 2 MiB.
  const size_t size = std::min(data.size() - filled, LocalStorage::READ_SIZE);
  try {
    return file.readAt(static_cast<int64_t>(filled), std::span(data).subspan(filled, size));
  } catch (const FileError&) {
    return 0;
  }
}

}  // namespace

bool LocalStorage::load(const std::string& name, std::string& data, const Decoder& decoder) {
  uint32_t crc = 0;
  return load(name, data, decoder, crc);
}

bool LocalStorage::load(const std::string& name, std::string& data, const Decoder& decoder,
                        uint32_t& crc) {
  try {
    data = readFile(name);
    // Taken before the decoder changes the bytes in place.
    crc = Utility::CRC32::Compute(data);
    decoder(data);
    return true;
  } catch (const std::exception&) {
    // An exception from the decoder ends here too, so `data` may be left partly decoded.
    return false;
  }
}

// The name and callbacks are taken by value, since the routine runs on over later frames.
Routine LocalStorage::loadAsync(std::string name, Decoder decoder, LoadCallback callback) {
  LoaderLog::outputLog("LocalStorage.loadAsync( {0} )", name);
  const std::optional<int64_t> size = fileSize(name);
  if (!size) {
    LoaderLog::outputLog("LocalStorage.loadAsync( {0} ) : file not exist.", name);
    co_return callback(std::nullopt);
  }
  std::string data(*size, '\0');
  // Every slice comes from the file opened here, so a file installed in its place meanwhile is
  // not mixed in.
  const std::unique_ptr<FileReader> file = openFile(name);
  if (!file) {
    LoaderLog::outputLog("LocalStorage.loadAsync( {0} ) : new FileStream() failed. ", name);
    co_return callback(std::nullopt);
  }
  for (size_t filled = 0; filled < data.size();) {
    const size_t count = readSlice(*file, data, filled);
    if (count == 0) {
      LoaderLog::outputLog("LocalStorage.loadAsync( {0} ) : new FileStream.Read() failed ... {1}. ",
                           name, filled);
      co_return callback(std::nullopt);
    }
    // Advances by what was really read, so a short read just leads to another slice.
    filled += count;
    co_await nextFrame();
  }
  LoaderLog::outputLog("LocalStorage.loadAsync( {0} ) success.", name);
  decoder(data);
  callback(std::move(data));
}

bool LocalStorage::exists(const std::string& name) { return fileExists(name); }

void VirtualStorage::clean() {
  m_total_size = 0;
  m_limit_size = LIMIT_SIZE;
  m_storage.clear();
  m_history.clear();
}

bool VirtualStorage::initialize(int64_t limit_size) {
  clean();
  // Has to follow `clean`, which resets the limit to `LIMIT_SIZE`.
  m_limit_size = limit_size;
  return true;
}

bool VirtualStorage::store(const std::string& name, std::string data) {
  // An older copy may be read from the disk first, to be replaced here.
  if (VirtualFile* held = getFile(name)) {
    // Only the difference counts: 3 MiB in place of 5 lowers the total by 2. It is worked out
    // before `data` is moved away.
    m_total_size += std::ssize(data) - std::ssize(held->data);
    held->decoded = false;
    held->data = std::move(data);
  } else {
    // The new path goes to the end of the history, so eviction reaches it last. A file larger than
    // the whole limit is itself evicted.
    add(name, std::move(data));
  }
  while (m_total_size > m_limit_size && !m_history.empty()) evictOldest();
  return true;
}

bool VirtualStorage::load(const std::string& name, std::string& data, const Decoder& decoder) {
  uint32_t crc = 0;
  return load(name, data, decoder, crc);
}

bool VirtualStorage::load(const std::string& name, std::string& data, const Decoder& decoder,
                          uint32_t& crc) {
  VirtualFile* file = getFile(name);
  if (!file) return false;
  // Later loads get the decoded bytes and the kept CRC, and their own decoder is not run. `store`
  // clears the flag for new content.
  if (!std::exchange(file->decoded, true)) {
    file->crc = Utility::CRC32::Compute(file->data);
    decoder(file->data);
  }
  data = file->data;
  crc = file->crc;
  return true;
}

Routine VirtualStorage::loadAsync(std::string name, Decoder decoder, LoadCallback callback) {
  std::string data;
  const bool loaded = load(name, data, decoder);
  co_return callback(loaded ? std::optional(std::move(data)) : std::nullopt);
}

VirtualStorage::VirtualFile* VirtualStorage::getFile(const std::string& name) {
  if (const auto held = m_storage.find(name); held != m_storage.end()) {
    // Moves the path to the most recently used end. It relies on each held path being in the
    // history.
    m_history.splice(m_history.end(), m_history, std::ranges::find(m_history, name));
    return &held->second;
  }
  std::string on_disk;
  // Read without decoding, so that `load` can still take the CRC of the stored bytes.
  if (!fileExists(name) || !LocalStorage().load(name, on_disk, {})) return nullptr;
  return &add(name, std::move(on_disk));
}

// The path must not be held yet, or it would enter the history twice.
VirtualStorage::VirtualFile& VirtualStorage::add(const std::string& name, std::string data) {
  m_total_size += std::ssize(data);
  m_history.push_back(name);
  VirtualFile& file = m_storage[name];
  file.data = std::move(data);
  return file;
}

void VirtualStorage::evictOldest() {
  // The map entry goes first, while the front of the history still names it.
  const auto oldest = m_storage.find(m_history.front());
  m_total_size -= std::ssize(oldest->second.data);
  m_storage.erase(oldest);
  m_history.pop_front();
}
