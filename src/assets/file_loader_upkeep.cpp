// The file loader's downloads ahead of use, its download switches and its install folder.

#include "assets/asset_host.h"
#include "assets/download/downloader.h"
#include "assets/file_loader.h"
#include "engine/io/files.h"
#include "engine/io/stored_settings.h"

namespace {

using DL_Type = BundleSettings::DL_Type;
using Type = BundleSettings::Type;

constexpr int32_t kCollectionPasses = 6;

std::string downloadModeKey(DL_Type dl_type) {
  return fmt::format(FileLoader::DOWNLOADMODE_KEY_FMT, enumName(dl_type));
}

// Saved at once, so the choice does not depend on a later save.
void storeDownloadMode(DL_Type dl_type, bool is_download) {
  StoredSettings::setInt(downloadModeKey(dl_type), is_download);
  StoredSettings::save();
}

struct DownloadTally {
  size_t outstanding = 0;
  bool all_succeeded = true;
};

}  // namespace

// An outdated bundle is always to be fetched. One that is merely missing is fetched only if there
// is a source; without one the answer is false and the load goes on to try the file. Without
// storage a bundle counts as not installed.
bool FileLoader::needsDownload(const std::string& bundleName, const BundleInfo& bundle) const {
  const bool installed = m_storage && m_storage->exists(joinPath(GetInstallDir(), bundleName));
  return bundle.isNeedUpdate() || (!installed && !m_source_url.empty());
}

bool FileLoader::DownloadBundleAsync(const std::string& name, int32_t priority,
                                     const DownloadCallback& callback) {
  if (!m_catalog || !m_downloader) {
    callback(name, false);
    return false;
  }
  // The name may be an asset's or a bundle's; what is not found as an asset is taken for a bundle.
  // It is not normalised here.
  const std::optional<AssetInfo> asset = findAsset(name);
  const std::string bundleName = asset ? asset->bundle_name : name;
  const Ptr<BundleInfo> bundle = m_catalog->GetBundleInfo(bundleName);
  if (!bundle || !isDownloadForDlType(bundle->settings.dl_type)) {
    // Reports success for an unknown bundle and failure for one whose download type is switched
    // off. The callback gets the name as given, whereas further down it gets the bundle's.
    callback(name, !bundle);
    return false;
  }
  if (needsDownload(bundleName, *bundle)) {
    m_downloader->addRequest(bundleName, m_source_url, _install_dir(), priority, callback);
  } else {
    callback(bundleName, true);
  }
  return true;
}

// For two names the count starts at 3. If both answer at once, 1 is left, and the extra `count`
// after the loop brings it to 0 and gives the one answer. An empty list succeeds in the same way,
// before this returns.
bool FileLoader::DownloadBundlesAsync(std::span<const std::string> names, int32_t priority,
                                      Callback<void(bool)> callback) {
  // One more than there are names, so that the answer waits until all have been asked for.
  const auto tally = makePtr<DownloadTally>(DownloadTally{names.size() + 1});
  const DownloadCallback count = [tally, callback](const std::string&, bool success) {
    tally->all_succeeded &= success;
    if (--tally->outstanding == 0) callback(tally->all_succeeded);
  };
  for (const std::string& name : names) DownloadBundleAsync(name, priority, count);
  count({}, true);
  return true;
}

bool FileLoader::isDownloading() const { return m_downloader && m_downloader->isDownloading(); }

void FileLoader::CancelAllRequests() {
  if (m_downloader) m_downloader->CancelAllRequests();
}

void FileLoader::CancelCardRequests() {
  if (m_downloader) m_downloader->CancelCardRequests();
}

bool FileLoader::isDownloadForDlType(DL_Type dl_type) const {
  if (dl_type == DL_Type::FULL) return true;
  // The first question about a type stores it as switched on, so this writes settings although it
  // is const.
  if (!StoredSettings::has(downloadModeKey(dl_type))) storeDownloadMode(dl_type, true);
  return StoredSettings::getInt(downloadModeKey(dl_type), 1) != 0;
}

void FileLoader::setDownloadModeForDLType(DL_Type dl_type, bool is_download) {
  if (dl_type == DL_Type::FULL) return;
  // Switching off deletes the files first and then stores the choice. For EASY_PUPPET, switching
  // on only stores it.
  if (!is_download) {
    removeBundleFiles(dl_type);
  } else if (dl_type != DL_Type::EASY_PUPPET) {
    AssetHost::open_download_screen(dl_type);
  }
  storeDownloadMode(dl_type, is_download);
}

// The folder itself stays: while it exists, the install target stays where it was, and the
// battle-resume saves kept there are still found.
void FileLoader::removeOldDataFiles() {
  const std::string old_folder = GetOldDataDir();
  // When both paths are the same, going on would delete the bundles in use.
  if (old_folder == GetInstallDir() || !folderExists(old_folder)) return;
  removeFolder(old_folder);
  makeFolder(old_folder);
}

void FileLoader::removeAllFiles() {
  removeOldDataFiles();
  removeFolder(GetInstallDir());
  makeFolder(GetInstallDir());
}

// The `keep` flag outweighs the rest. Otherwise a bundle stays only if it is NORMAL and either its
// download type is on or it is not APPEND: a NORMAL, APPEND bundle of a type that is switched off
// is deleted.
int32_t FileLoader::removeAllAppendFiles() {
  if (isLoading()) return -1;
  return removeFilesBut([this](const BundleInfo& bundle) {
    const BundleSettings& settings = bundle.settings;
    const bool is_wanted =
        isDownloadForDlType(settings.dl_type) || settings.easy_type != Type::APPEND;
    return settings.keep || (settings.type == Type::NORMAL && is_wanted);
  });
}

void FileLoader::removeGabageFiles() {
  removeOldDataFiles();
  makeFolder(GetInstallDir());
  removeFilesBut([](const BundleInfo&) { return true; });
}

// Only the bundles that the catalog lists can stay, so without a catalog only the version file
// does.
int32_t FileLoader::removeFilesBut(const std::function<bool(const BundleInfo&)>& stays) {
  const std::string folder = GetInstallDir();
  const std::string version_file = GetVersionFileName();
  int32_t removed = 0;
  // The names are relative to the folder, subfolders included, and are compared with the catalog's
  // bundle names as they stand.
  for (const std::string& name : listFiles(folder, Depth::All)) {
    const Ptr<BundleInfo>* bundle = m_catalog ? m_catalog->GetBundleMap().find(name) : nullptr;
    if (folder + name == version_file || (bundle && stays(**bundle))) continue;
    removeFile(folder + name);
    ++removed;
  }
  return removed;
}

void FileLoader::removeBundleFiles(DL_Type dl_type) {
  if (!m_catalog) return;
  const std::optional<std::vector<std::string>> names = m_catalog->GetBundleFiles(dl_type);
  if (!names) return;
  for (const std::string& name : *names) {
    removeFile(joinPath(GetInstallDir(), name));
    // Without this the cache would go on handing out a bundle whose file is gone.
    forgetBundle(name);
  }
}

void FileLoader::forgetBundle(const std::string& bundleName) { m_bundle_cache.remove(bundleName); }

// Each pass can free what the one before left referenced. An unload ends before it returns, so
// there is nothing to wait for.
void FileLoader::execGC() {
  for (int32_t pass = 0; pass < kCollectionPasses; ++pass) AssetStore::unloadUnused();
}

// Looks at the disk alone: true says neither that the bundle is current nor that the catalog lists
// it.
bool FileLoader::isExistBundleFile(std::string_view bundleName) {
  return fileExists(joinPath(GetInstallDir(), bundleName));
}
