/*
 * Serves the packed archives from a temporary folder and points the client's archive address at
 * it. A component updates the download queue and then the archive manager on each frame, so
 * downloads advance only while a test steps the world. `install` needs the lists first, so it
 * fetches them itself; both it and `fetchLists` end by taking the server's requests, which leaves
 * later ones for the test to look at.
 */
#include "support/archive_test.h"

#include "engine/io/paths.h"
#include "shared/settings/settings_mgr.h"

namespace {

struct ArchiveLoop : Component {
  void onFrame() override {
    DownloadMgr::Instance()->update();
    CPKMgr::Instance()->update();
  }
};

}  // namespace

ArchiveTest::ArchiveTest() {
  const std::string packed = Paths::content() + "/served/CPK";
  for (const std::string& name : listFiles(packed)) {
    linkFile(joinPath(packed, name), served / ("CPK/" + name));
  }
  SettingsMgr::Instance()->initialize();
  SettingsMgr::Instance()->settings()->res_cpk_url = server.url();
  SceneObject::create("Loop")->addComponent<ArchiveLoop>();
  archives->initialize();
}

void ArchiveTest::serve(std::string_view name, std::string_view bytes) {
  writeFile(joinPath(served / "CPK", name), bytes);
}

void ArchiveTest::fetchLists() {
  archives->downloadCsv({});
  archives->downloadPatchText({});
  finishDownloads();
  server.takeRequests();
}

void ArchiveTest::install(const CPKMgr::Names& names) {
  fetchLists();
  archives->downloadCpkFiles(names);
  finishDownloads();
  server.takeRequests();
}

void ArchiveTest::finishDownloads() {
  EXPECT_TRUE(stepUntil([] { return !DownloadMgr::Instance()->is_busy(); }));
}

CPKMgr::Names ArchiveTest::installedArchives() {
  CPKMgr::Names names = listFiles(Paths::data() + "/CPK");
  // Files named "cpk_..." share the folder but do not count as installed archives.
  std::erase_if(names, [](const std::string& name) { return name.starts_with("cpk_"); });
  return names;
}
