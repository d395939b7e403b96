/*
 * Settles which folders the game writes to and keeps them for later calls. On Android, Initialize
 * takes the external folders if the patch folder can be made there and the internal one if not;
 * the getters run it while their own cached path is empty. Without AndroidStorage they ask Paths
 * each time and leave the cache alone.
 */
#include "assets/utility/storage_util.h"

#include "engine/io/files.h"
#include "engine/io/paths.h"

namespace {

constexpr char kPatchFolder[] = "/patch/";

}  // namespace

void StorageUtil::Initialize() {
  // These stay in force when one of the three folder queries below throws.
  persistentDataPath_ = Paths::data();
  temporaryCachePath_ = Paths::cache();
  if (!AndroidStorage::current) return;

  std::string files, cache;
  try {
    internalFilesDir = AndroidStorage::current->getFilesDir();
    files = AndroidStorage::current->getExternalFilesDir();
    cache = AndroidStorage::current->getExternalCacheDir();
  } catch (const std::exception&) {
    return;  // There is no external storage.
  }
  try {
    // Making the folder is the test: if it fails, both paths go to the internal folder.
    makeFolder(files + kPatchFolder);
  } catch (const std::exception&) {
    files = cache = internalFilesDir;
  }
  persistentDataPath_ = files;
  temporaryCachePath_ = cache;
}

std::string StorageUtil::persistentDataPath() {
  if (!AndroidStorage::current) return Paths::data();
  if (persistentDataPath_.empty()) Initialize();
  return persistentDataPath_;
}

std::string StorageUtil::temporaryCachePath() {
  if (!AndroidStorage::current) return Paths::cache();
  if (temporaryCachePath_.empty()) Initialize();
  return temporaryCachePath_;
}

std::string StorageUtil::installTargetPath() {
  // Asked first because it may run Initialize, which fills internalFilesDir for the checks below.
  const std::string persistent = persistentDataPath();
  if (!AndroidStorage::current || internalFilesDir.empty()) return Paths::data();
  // What an earlier run installed in the internal folder stays there.
  return folderExists(internalFilesDir + kPatchFolder) ? internalFilesDir : persistent;
}

// Only Android tells; elsewhere the answer is the failure's.
int64_t StorageUtil::GetAvailableSize() try {
  const std::string folder = persistentDataPath();
  if (!AndroidStorage::current) throw Error("the volume's free space is told only on Android");
  return AndroidStorage::current->getAvailableBytes(folder);
} catch (const std::exception& error) {
  logError("StorageUtil.GetAvailableSize() : {}", error.what());
  return -1;
}
