/*
 * Gives several archives and loose folders one lookup by file name. Binding does its work at once
 * but hands back a request that is done only on a later frame, with either an id or an error. Ids
 * rise with each bind and key an ordered map, so searches run in binding order. The directory
 * sizes of all binders add up in one shared count, which binding, unbinding and destruction keep
 * in step.
 */
#include "engine/media/archive_binder.h"

#include "engine/core/time.h"
#include "engine/io/bundle.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"

namespace engine {

namespace {

size_t bound_directory_bytes = 0;

// Counts the characters of the paths only, so two files "a.wav" and "bc.wav" make 11.
size_t directoryBytesOf(const AssetBundle& archive) {
  size_t bytes = 0;
  for (const std::string& path : archive.list()) bytes += path.size();
  return bytes;
}

}  // namespace

// A bind begun in frame 100 is done from frame 101 on.
bool BindRequest::isDone() const { return Time::frameCount() > m_startFrame; }

// The source is left empty, so its destructor does not subtract the same bytes again. It keeps its
// last id and so does not reuse one.
ArchiveBinder::ArchiveBinder(ArchiveBinder&& other) noexcept
    : m_archives(std::exchange(other.m_archives, {})), m_lastId(other.m_lastId) {}

ArchiveBinder& ArchiveBinder::operator=(ArchiveBinder&& other) noexcept {
  if (this == &other) return *this;
  // Gives back this binder's own bytes before its archives are replaced.
  unbindAll();
  m_archives = std::exchange(other.m_archives, {});
  m_lastId = other.m_lastId;
  return *this;
}

void ArchiveBinder::unbindAll() {
  for (const auto& [id, bound] : m_archives) bound_directory_bytes -= bound.directoryBytes;
  m_archives.clear();
}

std::string ArchiveBinder::packagedFolder() { return Paths::content() + "/packaged"; }

size_t ArchiveBinder::memoryInUse() { return bound_directory_bytes; }

Ptr<BindRequest> ArchiveBinder::bind(const std::string& path) {
  const auto request = makePtr<BindRequest>();
  request->m_startFrame = Time::frameCount();
  try {
    // Opening reads only the archive's directory, which is not worth a thread.
    const Ptr<AssetBundle> archive = AssetBundle::openFile(path);
    const size_t bytes = directoryBytesOf(*archive);
    // The id advances only after the archive has opened and been stored. The first is 1, which
    // leaves 0 to mean failure.
    m_archives.emplace(m_lastId + 1, Bound{.archive = archive, .directoryBytes = bytes});
    bound_directory_bytes += bytes;
    request->bindId = ++m_lastId;
  } catch (const Error& error) {
    request->error = error.what();
  }
  return request;
}

Ptr<BindRequest> ArchiveBinder::bindFolder(const std::string& path) {
  const auto request = makePtr<BindRequest>();
  request->m_startFrame = Time::frameCount();
  m_archives.emplace(m_lastId + 1, Bound{.folder = path});
  request->bindId = ++m_lastId;
  return request;
}

void ArchiveBinder::unbind(uint32_t bindId) {
  const auto found = m_archives.find(bindId);
  // An unknown id, such as the 0 of a failed bind, is ignored.
  if (found == m_archives.end()) return;
  bound_directory_bytes -= found->second.directoryBytes;
  m_archives.erase(found);
}

bool ArchiveBinder::Bound::contains(std::string_view file) const {
  if (archive) return archive->contains(file);
  return isSafeName(file) && fileExists(joinPath(folder, file));
}

std::optional<std::string> ArchiveBinder::Bound::read(std::string_view file) const {
  if (archive) return archive->read(file);
  // No value, rather than an error, lets the binder go on to the next entry.
  if (!contains(file)) return std::nullopt;
  return readFile(joinPath(folder, file));
}

bool ArchiveBinder::contains(std::string_view file) const {
  return std::ranges::any_of(m_archives, [&](auto& bound) { return bound.second.contains(file); });
}

std::string ArchiveBinder::read(std::string_view file) const {
  for (const auto& [id, bound] : m_archives) {
    if (auto bytes = bound.read(file)) return std::move(*bytes);
  }
  fail("{}: not in any bound archive", file);
}

}  // namespace engine
