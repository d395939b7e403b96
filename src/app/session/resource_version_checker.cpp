#include "app/session/resource_version_checker.h"

#include "app/movie/movie_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "assets/patch_system.h"
#include "shared/settings/settings_mgr.h"

void ResourceVersionChecker::checkResource(EndCallback on_check_end_callback) {
  if (!SettingsMgr::Instance()->settings()->download_patch) {
    return on_check_end_callback(false, false);
  }
  checkResourceImpl([on_check_end_callback](bool has_new_archives) {
    const Ref<PatchSystem> patch = ServiceLocator<PatchSystem>::Instance();
    const bool has_new_bundles = !patch->getUpdateBundles().empty();
    if (has_new_bundles) DownloadMgr::Instance()->_pause = true;
    const bool is_refused = !patch->requestPatchData();
    on_check_end_callback(has_new_archives || has_new_bundles, is_refused);
  });
}

void ResourceVersionChecker::checkResourceImpl(Callback<void(bool)> on_check_end_callback) {
  m_update_check_end_callback = std::move(on_check_end_callback);
  CPKMgr::Instance()->downloadLists(bind(this, &ResourceVersionChecker::OnLoadNewPatchInfoFile));
}

void ResourceVersionChecker::OnLoadNewPatchInfoFile() {
  std::vector<std::string> wanted =
      ServiceLocator<SoundMgr>::Instance()->getDownloadCandidateNameList();
  std::ranges::copy(MovieMgr::Instance()->getDownloadList(), std::back_inserter(wanted));
  m_update_check_end_callback.take()(CPKMgr::Instance()->isExistUpdateFiles(wanted));
}
