#pragma once

#include "engine/core/routine.h"

namespace engine {

class AssetBundle;

// A bind under way. It ends on a later frame, also when the archive is missing or damaged.
class BindRequest : public Operation {
 public:
  bool isDone() const override;

  // Empty on success; otherwise it names the archive.
  std::string error;
  // 0 when the bind failed.
  uint32_t bindId = 0;

 private:
  friend class ArchiveBinder;
  int64_t m_startFrame = 0;
};

// Makes the files of several sound or movie archives readable by name. Where two have the same
// file, the one bound first gives it.
class ArchiveBinder {
 public:
  ArchiveBinder() = default;
  ArchiveBinder(ArchiveBinder&& other) noexcept;
  ArchiveBinder& operator=(ArchiveBinder&& other) noexcept;
  ~ArchiveBinder() { unbindAll(); }

  // The read-only archives that ship with the program.
  static std::string packagedFolder();
  // What the directories of the archives bound by every binder occupy, in bytes.
  static size_t memoryInUse();

  Ptr<BindRequest> bind(const std::string& path);
  // Makes the files that lie loose in a folder readable in the same way. A missing folder is
  // bound as an empty one.
  Ptr<BindRequest> bindFolder(const std::string& path);
  void unbind(uint32_t bindId);

  bool contains(std::string_view file) const;
  // Throws, naming the file, when it is missing or damaged.
  std::string read(std::string_view file) const;

 private:
  // An archive, or else a folder of loose files.
  struct Bound {
    Ptr<AssetBundle> archive;
    std::string folder;
    size_t directoryBytes = 0;

    bool contains(std::string_view file) const;
    std::optional<std::string> read(std::string_view file) const;
  };

  void unbindAll();

  std::map<uint32_t, Bound> m_archives;
  uint32_t m_lastId = 0;
};

}  // namespace engine
