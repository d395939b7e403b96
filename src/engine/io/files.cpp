/*
 * Reads, lists and replaces files through POSIX calls and the standard filesystem library. New
 * content goes to a temporary file first: `FileWriter` creates it, `write` fills it, `flush` waits
 * for the disk and `commit` renames it over the target, in that order, so a reader of the target
 * finds the old content or the whole new one. Reads and changes that fail throw `FileError`, while
 * the questions about existence and size treat a failure as absence.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr size_t kPieceBytes = 256 << 10;

void check(const std::error_code& error, std::string_view action, std::string_view path) {
  if (error) throw FileError(action, path, error.value());
}

void makeFolderOf(const std::string& path) {
  if (const std::string_view folder = folderOf(path); !folder.empty()) {
    makeFolder(std::string(folder));
  }
}

}  // namespace

FileError::FileError(std::string_view action, std::string_view path, int errorNumber)
    : Error(fmt::format("Cannot {} {}: {}", action, path,
                        std::generic_category().message(errorNumber))),
      m_errorNumber(errorNumber) {}

// A used-up quota and the limit on a file's size count as full too.
bool FileError::isDiskFull() const {
  return m_errorNumber == ENOSPC || m_errorNumber == EDQUOT || m_errorNumber == EFBIG;
}

// Refuses ".." anywhere, so "notes..txt" fails as "../notes" does. A null byte would end the name
// early in C calls.
bool isSafeName(std::string_view name) {
  return !name.empty() && !name.starts_with('/') && !name.starts_with('\\') &&
         name.find("..") == name.npos && name.find('\0') == name.npos;
}

std::string joinPath(std::string_view folder, std::string_view name) {
  if (!isSafeName(name)) fail("Refused the file name \"{}\"", name);
  return fmt::format("{}{}{}", folder, folder.empty() || folder.ends_with('/') ? "" : "/", name);
}

// Without a "/", `rfind` gives `npos`, and adding 1 wraps to 0: the folder is empty here, and
// `fileNameOf` returns the whole path.
std::string_view folderOf(std::string_view path) { return path.substr(0, path.rfind('/') + 1); }

std::string_view fileNameOf(std::string_view path) { return path.substr(path.rfind('/') + 1); }

std::string_view stemOf(std::string_view path) { return withoutExtension(fileNameOf(path)); }

// Looks at the file name alone, so a dot in a folder does not count. "a.tar.gz" gives ".gz", and a
// name without a dot gives an empty extension.
std::string_view extensionOf(std::string_view path) {
  const std::string_view name = fileNameOf(path);
  return name.substr(std::min(name.rfind('.'), name.size()));
}

std::string_view withoutExtension(std::string_view path) {
  return path.substr(0, path.size() - extensionOf(path).size());
}

bool fileExists(const std::string& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

bool folderExists(const std::string& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

std::optional<int64_t> fileSize(const std::string& path) {
  std::error_code error;
  const auto size = static_cast<int64_t>(fs::file_size(path, error));
  return error ? std::nullopt : std::optional(size);
}

// A missing folder gives an empty list, and an error on the way ends the listing with the names
// found so far.
std::vector<std::string> listFiles(const std::string& folder, Depth depth) {
  const std::string prefix = folder.ends_with('/') ? folder : folder + '/';
  std::vector<std::string> names;
  std::error_code error;
  fs::recursive_directory_iterator entry(prefix, error);
  for (; !error && entry != fs::end(entry); entry.increment(error)) {
    // Has to be repeated for each entry, as moving on turns recursion back on.
    if (depth == Depth::Top) entry.disable_recursion_pending();
    std::error_code ignored;
    if (entry->is_regular_file(ignored)) {
      // Leaves the path relative to the folder: "data/a/b.txt" listed from "data" becomes
      // "a/b.txt".
      names.push_back(entry->path().native().substr(prefix.size()));
    }
  }
  std::ranges::sort(names);
  return names;
}

FileReader::FileReader(const std::string& path)
    : m_path(path), m_descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (m_descriptor < 0) throw FileError("read", path, errno);
}

FileReader::~FileReader() { ::close(m_descriptor); }

// Carries on after short reads and interrupted calls, so a result smaller than the buffer means
// the end of the file. `pread` leaves the descriptor's own position alone.
size_t FileReader::readAt(int64_t offset, std::span<char> buffer) const {
  size_t filled = 0;
  while (filled < buffer.size()) {
    const ssize_t count = ::pread(m_descriptor, &buffer[filled], buffer.size() - filled,
                                  offset + static_cast<int64_t>(filled));
    if (count == 0) break;
    if (count > 0) {
      filled += count;
    } else if (errno != EINTR) {
      throw FileError("read", m_path, errno);
    }
  }
  return filled;
}

std::string readFile(const std::string& path) {
  const FileReader reader(path);
  // One byte more than is expected shows where the file ends; those of the kernel have no size.
  std::string bytes(fileSize(path).value_or(0) + 1, '\0');
  size_t filled = reader.readAt(0, bytes);
  // A full buffer means there may be more. A file of 10 bytes gets a buffer of 11, fills 10 and
  // skips this loop; one that reports size 0 but has content fills its single byte and grows by a
  // piece at a time until a read falls short.
  while (filled == bytes.size()) {
    bytes.resize(filled + kPieceBytes);
    filled += reader.readAt(static_cast<int64_t>(filled), std::span(bytes).subspan(filled));
  }
  bytes.resize(filled);
  return bytes;
}

std::string readFilePart(const std::string& path, int64_t offset, size_t size) {
  const FileReader reader(path);
  // Capped by the file's size, so that a huge `size` does not allocate more than the file could
  // fill. An offset past the end gives an empty string.
  std::string bytes(std::min<size_t>(size, fileSize(path).value_or(0)), '\0');
  bytes.resize(reader.readAt(offset, bytes));
  return bytes;
}

void readFileInPieces(const std::string& path, const std::function<void(std::string_view)>& take) {
  const FileReader reader(path);
  std::string piece(kPieceBytes, '\0');
  // The buffer is reused, so the view given to `take` holds only during that call.
  for (int64_t offset = 0; const size_t count = reader.readAt(offset, piece); offset += count) {
    take(std::string_view(piece).substr(0, count));
  }
}

void writeFile(const std::string& path, std::string_view bytes, Access access) {
  FileWriter writer(path, access);
  writer.write(bytes);
  writer.flush();
  writer.commit();
}

void writeFiles(std::span<const FileContent> files, Access access) {
  std::vector<std::unique_ptr<FileWriter>> writers;
  for (const FileContent& file : files) {
    writers.push_back(std::make_unique<FileWriter>(file.path, access));
    writers.back()->write(file.bytes);
    writers.back()->startFlush();
  }
  // The first wait takes the others' bytes with it; theirs find them written.
  for (const auto& writer : writers) writer->flush();
  // Renames start only after every file is flushed: an error before this point leaves all targets
  // as they were, and the writers' destructors remove the temporary files.
  for (const auto& writer : writers) writer->commit();
}

void moveFile(const std::string& from, const std::string& to) {
  makeFolderOf(to);
  // Replaces an existing target in one step. Both paths must lie on the same file system, as
  // `rename` does not cross between two.
  if (::rename(from.c_str(), to.c_str()) != 0) throw FileError("replace", to, errno);
}

void linkFile(const std::string& from, const std::string& to) {
  makeFolderOf(to);
  // `symlink` fails when the target exists.
  removeFile(to);
  if (::symlink(from.c_str(), to.c_str()) != 0) throw FileError("link", to, errno);
}

void makeFolder(const std::string& path) {
  std::error_code error;
  fs::create_directories(path, error);
  check(error, "make the folder", path);
}

void removeFile(const std::string& path) {
  // A file that is already gone counts as removed.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw FileError("remove", path, errno);
}

void removeFolder(const std::string& path) {
  std::error_code error;
  fs::remove_all(path, error);
  check(error, "remove", path);
}

FileWriter::FileWriter(std::string path, Access access)
    : m_path(std::move(path)), m_temporary(m_path + std::string(kUnfinished)) {
  makeFolderOf(m_path);
  // What a crash left here may have other access rights.
  ::unlink(m_temporary.c_str());
  // The mode applies only to a file that this call creates; `O_EXCL` makes sure that it does
  // create one.
  m_descriptor = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        access == Access::OwnerOnly ? 0600 : 0644);
  if (m_descriptor < 0) throw FileError("write", m_path, errno);
}

FileWriter::~FileWriter() {
  // After `commit` the descriptor is -1 and there is nothing to undo. Otherwise the unfinished
  // file is closed and removed, and the target stays untouched.
  if (m_descriptor < 0) return;
  ::close(m_descriptor);
  ::unlink(m_temporary.c_str());
}

void FileWriter::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(m_descriptor, bytes.data(), bytes.size());
    if (count >= 0) {
      bytes.remove_prefix(count);
    } else if (errno != EINTR) {
      throw FileError("write", m_path, errno);
    }
  }
}

void FileWriter::startFlush() {
  // Only a hint: where the system cannot, `flush` does all the work.
  ::sync_file_range(m_descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void FileWriter::flush() {
  // Belongs before `commit`: if the rename reached the disk ahead of the bytes, a crash could
  // leave the target incomplete.
  if (::fdatasync(m_descriptor) != 0) throw FileError("write", m_path, errno);
}

void FileWriter::commit() {
  // Moves before giving up the descriptor, so that the destructor still removes the temporary file
  // when the move throws.
  moveFile(m_temporary, m_path);
  ::close(std::exchange(m_descriptor, -1));
}

TemporaryFolder::TemporaryFolder() : m_path(fs::temp_directory_path() / "dravel-XXXXXX") {
  // `mkdtemp` writes the name it chose over the X's in `m_path` itself.
  if (!::mkdtemp(m_path.data())) throw FileError("make the folder", m_path, errno);
}

TemporaryFolder::~TemporaryFolder() {
  // A destructor must not throw, so a folder that cannot be removed is left behind quietly.
  std::error_code ignored;
  fs::remove_all(m_path, ignored);
}

}  // namespace engine
