#pragma once

#include "assets/archives/cpk_mgr.h"
#include "support/file_server.h"
#include "support/ui_test.h"

// The archive manager and its download queue, stepped every frame, in front of a real server that
// has the packer's archives. Its files may be replaced.
class ArchiveTest : public UiTest {
 protected:
  ArchiveTest();

  void serve(std::string_view name, std::string_view bytes);
  // The table and the version text.
  void fetchLists();
  void install(const CPKMgr::Names& names);
  void finishDownloads();
  static CPKMgr::Names installedArchives();

  Ref<CPKMgr> archives = CPKMgr::Instance();
  TemporaryFolder served;
  FileServer server{served.path()};
};
