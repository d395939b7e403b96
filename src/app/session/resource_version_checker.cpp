#include "app/session/resource_version_checker.h"

#include "app/movie/movie_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "assets/patch_system.h"
#include "shared/settings/settings_mgr.h"

namespace {

bool isPatching() { return SettingsMgr::Instance()->settings()->download_patch; }

}  // namespace

void ResourceVersionChecker::checkResource(EndCallback on_check_end_callback) {
  checkResourceImpl([on_check_end_callback](bool is_update) {
    bool is_error = false;
    if (isPatching()) {
      const Ref<PatchSystem> patch = ServiceLocator<PatchSystem>::Instance();
      if (!patch->getUpdateBundles().empty()) {
        DownloadMgr::Instance()->_pause = true;
        is_update = true;
      }
      is_error = !patch->requestPatchData();
    }
    on_check_end_callback(is_update, is_error);
  });
}

void ResourceVersionChecker::checkResourceImpl(Callback<void(bool)> on_check_end_callback) {
  m_update_check_end_callback = std::move(on_check_end_callback);
  // Answered at once, and not kept: the lists of an earlier check may still arrive.
  if (!isPatching()) return m_update_check_end_callback.take()(false);
  CPKMgr::Instance()->downloadLists(bind(this, &ResourceVersionChecker::OnLoadNewPatchInfoFile));
}

void ResourceVersionChecker::OnLoadNewPatchInfoFile() {
  if (!m_update_check_end_callback) return;
  std::vector<std::string> wanted =
      ServiceLocator<SoundMgr>::Instance()->getDownloadCandidateNameList();
  std::ranges::copy(MovieMgr::Instance()->getDownloadList(), std::back_inserter(wanted));
  m_update_check_end_callback.take()(CPKMgr::Instance()->isExistUpdateFiles(wanted));
}
