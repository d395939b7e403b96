#pragma once

#include "assets/download/download_mgr.h"
#include "shared/singleton/singleton.h"

// Finds out whether a returning player must download anything before going home.
class ResourceVersionChecker : public TSingleton<ResourceVersionChecker> {
 public:
  using EndCallback = Callback<void(bool is_update, bool is_error)>;

  // Changed bundles are left queued, and the queue paused, for the download scene to run. The
  // callback is never called when a list cannot be fetched: the download queue reports that. A
  // second check made before the first has answered takes its place, and the first is not answered.
  void checkResource(EndCallback on_check_end_callback);
  // The archives alone: true when one that the download modes want has a newer version.
  void checkResourceImpl(Callback<void(bool is_update)> on_check_end_callback);
  // The archive version text has arrived, after the archive list.
  void OnLoadNewPatchInfoFile(DownloadMgr::LoadOnMemoryRequest& request);

 private:
  Callback<void(bool)> m_update_check_end_callback;
};
