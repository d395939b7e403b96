/*
 * Finds out whether a download is due through a chain of callbacks: the archive csv arrives, then
 * the patch text, and then the archive names wanted for sound and movies are checked for newer
 * versions. The pending answer waits in one member between the steps and is taken out when it is
 * given. When patching is on, the outer check adds the changed bundles to that result before it
 * reaches the caller.
 */
#include "app/session/resource_version_checker.h"

#include "app/movie/movie_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "assets/patch_system.h"
#include "shared/settings/settings_mgr.h"

namespace {

bool isPatching() { return SettingsMgr::Instance()->settings()->download_patch; }

// A text that the archive manager refused is fetched again by the download queue, which answers
// once more when it comes.
bool hasArrived(const DownloadMgr::LoadOnMemoryRequest& request) { return request.error().empty(); }

}  // namespace

void ResourceVersionChecker::checkResource(EndCallback on_check_end_callback) {
  checkResourceImpl([on_check_end_callback](bool is_update) {
    bool is_error = false;
    if (isPatching()) {
      const Ref<PatchSystem> patch = ServiceLocator<PatchSystem>::Instance();
      // Changed bundles make this an update even when the archives reported none.
      if (!patch->getUpdateBundles().empty()) {
        DownloadMgr::Instance()->set__pause(true);
        is_update = true;
      }
      // Runs with or without changed bundles, and a false result here is what sets `is_error`.
      is_error = !patch->requestPatchData();
    }
    on_check_end_callback(is_update, is_error);
  });
}

void ResourceVersionChecker::checkResourceImpl(Callback<void(bool)> on_check_end_callback) {
  m_update_check_end_callback = std::move(on_check_end_callback);
  // Answered at once, and not kept: the lists of an earlier check may still arrive.
  if (!isPatching()) return m_update_check_end_callback.take()(false);
  const auto on_list = [this](DownloadMgr::LoadOnMemoryRequest& request) {
    if (!hasArrived(request)) return;
    CPKMgr::Instance()->downloadPatchText(
        bind(this, &ResourceVersionChecker::OnLoadNewPatchInfoFile));
  };
  CPKMgr::Instance()->downloadCsv(bind(this, on_list));
}

void ResourceVersionChecker::OnLoadNewPatchInfoFile(DownloadMgr::LoadOnMemoryRequest& request) {
  // When two checks overlap, the first patch text to arrive answers the pending callback, and a
  // later one finds it empty and stops here.
  if (!hasArrived(request) || !m_update_check_end_callback) return;
  std::vector<std::string> wanted =
      ServiceLocator<SoundMgr>::Instance()->getDownloadCandidateNameList();
  std::ranges::copy(MovieMgr::Instance()->getDownloadList(), std::back_inserter(wanted));
  m_update_check_end_callback.take()(CPKMgr::Instance()->isExistUpdateFiles(wanted));
}
