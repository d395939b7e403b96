#include "engine/media/archive_binder.h"

#include "engine/core/time.h"
#include "engine/io/bundle.h"
#include "engine/io/paths.h"

namespace engine {

bool BindRequest::isDone() const { return Time::frameCount() > m_startFrame; }

std::string ArchiveBinder::packagedFolder() { return Paths::content() + "/packaged"; }

Ptr<BindRequest> ArchiveBinder::bind(const std::string& path) {
  const auto request = makePtr<BindRequest>();
  request->m_startFrame = Time::frameCount();
  try {
    // Opening reads only the archive's directory, which is not worth a thread.
    m_archives.emplace(m_lastId + 1, AssetBundle::openFile(path));
    request->bindId = ++m_lastId;
  } catch (const Error& error) {
    request->error = error.what();
  }
  return request;
}

bool ArchiveBinder::contains(std::string_view file) const {
  return std::ranges::any_of(m_archives, [&](auto& bound) { return bound.second->contains(file); });
}

std::string ArchiveBinder::read(std::string_view file) const {
  for (const auto& [id, archive] : m_archives) {
    if (auto bytes = archive->read(file)) return std::move(*bytes);
  }
  fail("{}: not in any bound archive", file);
}

}  // namespace engine
