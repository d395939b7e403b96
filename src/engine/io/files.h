#pragma once

#include "engine/core/error.h"

namespace engine {

// A file could not be read or written. The text names it.
class FileError : public Error {
 public:
  FileError(std::string_view action, std::string_view path, int errorNumber);
  bool isDiskFull() const;

 private:
  int m_errorNumber;
};

// False for a name that could leave the folder it is joined to: empty, absolute, or with "..".
bool isSafeName(std::string_view name);
// The folder, a "/" if it lacks one, and the name. Throws when the name is not safe.
std::string joinPath(std::string_view folder, std::string_view name);

// Of "a/b.c.png": "a/", "b.c.png", "b.c", ".png" and "a/b.c".
std::string_view folderOf(std::string_view path);
std::string_view fileNameOf(std::string_view path);
std::string_view stemOf(std::string_view path);
std::string_view extensionOf(std::string_view path);
std::string_view withoutExtension(std::string_view path);

bool fileExists(const std::string& path);
bool folderExists(const std::string& path);
// Nothing when there is no such file.
std::optional<int64_t> fileSize(const std::string& path);

enum class Depth { Top, All };
// The sorted paths of a folder's files, relative to it. Empty when there is no such folder.
std::vector<std::string> listFiles(const std::string& folder, Depth depth = Depth::Top);

// The functions from here on throw `FileError`.

std::string readFile(const std::string& path);
// Fewer bytes where the file ends earlier.
std::string readFilePart(const std::string& path, int64_t offset, size_t size);
// Hands the file over piece by piece, so that its size does not matter.
void readFileInPieces(const std::string& path, const std::function<void(std::string_view)>& take);

// A file open for reading. It keeps reading the file that it opened, even when another takes its
// place on the disk meanwhile.
class FileReader {
 public:
  explicit FileReader(const std::string& path);
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  ~FileReader();

  // Fills the buffer unless the file ends; gives the number of bytes.
  size_t readAt(int64_t offset, std::span<char> buffer) const;

 private:
  std::string m_path;
  int m_descriptor;
};

enum class Access { Everyone, OwnerOnly };
// Replaces the file in one step, making its folder: a crash leaves either the old or the new one.
void writeFile(const std::string& path, std::string_view bytes, Access access = Access::Everyone);
// One of the files that `writeFiles` replaces.
struct FileContent {
  std::string path;
  std::string_view bytes;
};
// Replaces the files in the order given, each in one step, once all of them are on the disk: a
// crash leaves the old ones, or the new ones up to some point of that order. Their bytes go to the
// disk together, so this costs about one flush, whatever their number.
void writeFiles(std::span<const FileContent> files, Access access = Access::Everyone);
// Replaces `to` in one step, making its folder.
void moveFile(const std::string& from, const std::string& to);
// Replaces `to` by a symbolic link to `from`, making its folder.
void linkFile(const std::string& from, const std::string& to);
void makeFolder(const std::string& path);
// What is not there is no error.
void removeFile(const std::string& path);
void removeFolder(const std::string& path);

// A file that is written piece by piece under a temporary name, and takes its place at `commit`.
// Dropped before that, it leaves nothing behind.
class FileWriter {
 public:
  // The temporary name is the path followed by this.
  static constexpr std::string_view kUnfinished = ".part";

  explicit FileWriter(std::string path, Access access = Access::Everyone);
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;
  ~FileWriter();

  void write(std::string_view bytes);
  // Sets the bytes on their way to the disk, without waiting for them.
  void startFlush();
  // Waits until the bytes are on the disk.
  void flush();
  void commit();

 private:
  std::string m_path;
  std::string m_temporary;
  int m_descriptor = -1;
};

// A new, empty folder that is removed with all that it holds.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::string& path() const { return m_path; }
  std::string operator/(std::string_view name) const { return joinPath(m_path, name); }

 private:
  std::string m_path;
};

}  // namespace engine
