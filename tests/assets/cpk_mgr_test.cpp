/*
 * Drives the archive manager through its whole course: reading the table of archives, comparing
 * versions, downloading, deleting and binding. The tests put lists and archives on a test server,
 * fetch the lists, then ask for files and check the server's requests against what lies in the
 * install folder. Calling initialize() again stands for a restart, after which the manager has to
 * work from its local copies. Downloads and binds report through callbacks, so their outcome is
 * read after finishDownloads() or some steps.
 */
#include "engine/io/paths.h"
#include "support/archive_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum CPK_FILE_TYPE;
using enum CPKMgr::STORAGE_TYPE;

class Archives : public ArchiveTest {
 protected:
  // Downloads them, and tells how that ended.
  std::string download(const CPKMgr::Names& names) {
    // Both callbacks share ownership of the string, so it outlives this call if they do. They
    // append, so a download that reported twice would read "endend".
    const auto outcome = makePtr<std::string>();
    archives->downloadCpkFiles(
        names, [outcome] { *outcome += "end"; },
        [outcome](const std::string& path) { *outcome += "error " + path; });
    finishDownloads();
    return *outcome;
  }

  // Resets both archive bodies, so a test that wants a newer body must serve it after this call.
  void offerTwo(std::string_view versions) {
    serve("cpk_file.csv", "a.cpk,SE\nb.cpk,SE\n");
    serve("cpk_patch.txt", versions);
    serve("a.cpk", "first");
    serve("b.cpk", "second");
    fetchLists();
  }

  static std::string local(std::string_view name) {
    return readFile(CPKMgr::getInstallCpkPath(name));
  }
};

TEST_F(Archives, TheTableAnswersQueriesAndOutlastsARestart) {
  serve("cpk_file.csv",
        "# name,type\r\n"
        "all.cpk,ALL_CARD_VOICE,1,4,ALL\r\n"
        "full.cpk,CARD_VOICE,2,1.5,FULL\n"
        "easy.cpk,CARD_VOICE,3,0.25,EASY\n"
        ",BGM\n"
        "odd.cpk,KAZOO,,,\n"
        "../out.cpk,CARD_VOICE\n");
  fetchLists();
  archives->initialize();
  writeFile(CPKMgr::getInstallCpkPath("full.cpk"), "");
  writeFile(CPKMgr::getInstallCpkPath("stray.cpk"), "");

  const CPKMgr::Names voices = archives->getCpkFileNameList(CARD_VOICE);
  // all.cpk stands first in the table but comes last here: the query for one voice type puts the
  // archives for all cards after its own.
  EXPECT_THAT(voices, ElementsAre("full.cpk", "easy.cpk", "all.cpk"));
  EXPECT_THAT(
      archives->getCpkFileNameList(std::array{CARD_VOICE, ALL_CARD_VOICE}, DOWNLOAD_TYPE::EASY),
      ElementsAre("all.cpk", "easy.cpk"));
  // The unknown type KAZOO is read as NONE. The row without a name and the one whose name leaves
  // the folder are dropped, so four of six remain.
  EXPECT_EQ(archives->getCsvData(NONE, 0)->cpk_name, "odd.cpk");
  EXPECT_EQ(archives->csvdata_list().size(), 4u);
  EXPECT_EQ(archives->getDownloadFilesSize(voices, false), 5.75f);
  // The sizes are 4 + 1.5 + 0.25 = 5.75. Leaving out the installed full.cpk takes off 1.5.
  EXPECT_EQ(archives->getDownloadFilesSize(voices, true), 4.25f);

  using enum CPKMgr::DOWNLOAD_STATUS;
  EXPECT_EQ(archives->getCpkFileStatus("full.cpk"), DOWNLOADED);
  EXPECT_EQ(archives->getCpkFileStatus("easy.cpk"), UN_DOWNLOAD);
  EXPECT_EQ(archives->getCpkFileStatus("stray.cpk"), UNKNOWN_FILE);
}

TEST_F(Archives, OnlyWhatIsMissingOrOlderIsFetched) {
  EXPECT_EQ(download({"a.cpk"}), "end") << "nothing is known to be newer yet";
  EXPECT_THAT(server.takeRequests(), IsEmpty());

  offerTwo("a.cpk,3\r\nb.cpk,5\n");
  // A version of -1 marks an archive that is listed but not yet downloaded.
  EXPECT_EQ(local("cpk_patch.txt"), "a.cpk,-1\nb.cpk,-1\n");
  EXPECT_EQ(download({"a.cpk", "b.cpk", "a.cpk", "unlisted.cpk"}), "end");
  EXPECT_THAT(server.takeRequests(), ElementsAre("a.cpk", "b.cpk"));
  EXPECT_EQ(local("cpk_patch.txt"), "a.cpk,3\nb.cpk,5\n");

  archives->initialize();
  offerTwo("a.cpk,2\nb.cpk,6\n");
  download({"a.cpk", "b.cpk"});
  // The recorded versions are 3 and 5, so an offered 2 is not newer for a.cpk, while 6 is for
  // b.cpk.
  EXPECT_THAT(server.takeRequests(), ElementsAre("b.cpk"));

  archives->deleteCpkFile("a.cpk");
  EXPECT_THAT(archives->getNeedUpdateFileList({"a.cpk", "b.cpk"}), ElementsAre("a.cpk"));
}

TEST_F(Archives, AFailedDownloadKeepsTheOldFileAndIsNotRecorded) {
  offerTwo("a.cpk,1\n");
  download({"a.cpk"});
  offerTwo("a.cpk,2\n");
  serve("a.cpk", "the newer one");
  server.inject("a.cpk", FileServer::Fault::Truncate, 1);

  EXPECT_EQ(download({"a.cpk"}), "error CPK/a.cpk");
  EXPECT_EQ(local("a.cpk"), "first");
  // The record must stay at 1, or the retry below would find nothing due.
  EXPECT_EQ(local("cpk_patch.txt"), "a.cpk,1\n");

  std::string fetched;
  archives->downloadCpkFile("a.cpk", [&](const std::string& name) { fetched = name; });
  finishDownloads();
  EXPECT_EQ(fetched, "a.cpk");
  EXPECT_EQ(local("a.cpk"), "the newer one");
}

TEST_F(Archives, ABadVersionTextIsADownloadErrorAndChangesNothing) {
  offerTwo("a.cpk,1\n");
  for (const char* text :
       {"b.cpk,1\nc.cpk\n", "b.cpk,new\n", "b.cpk,1\r\n\r\n", "../b.cpk,1\n", "/tmp/b.cpk,1\n"}) {
    serve("cpk_patch.txt", text);
    std::string failed;
    archives->downloadPatchText({}, [&](const std::string& path) { failed = path; });
    finishDownloads();
    EXPECT_EQ(failed, "CPK/cpk_patch.txt") << text;
    EXPECT_EQ(local("cpk_patch.txt"), "a.cpk,-1\n");
    // The first text has a good line for b.cpk before its bad one, so this also shows that no part
    // of a bad text is taken.
    EXPECT_FALSE(archives->isExistUpdateFile("b.cpk"));
  }
}

TEST_F(Archives, NoiseInPlaceOfTheTableIsADownloadErrorAndCostsNoArchive) {
  offerTwo("a.cpk,1\n");
  download({"a.cpk"});
  serve("cpk_file.csv", "<html>\nPlease sign in, or pay.\n");
  archives->downloadLists([] { ADD_FAILURE() << "taken for the lists"; });
  finishDownloads();
  // The version text is not requested once the table has failed.
  EXPECT_THAT(server.takeRequests(), ElementsAre("a.cpk", "cpk_file.csv"));

  archives->initialize();
  // Called for its side effect: it deletes archives that the table does not list, which would
  // include a.cpk had the page replaced the table.
  archives->getNeedUpdateFileList({"a.cpk"});
  EXPECT_EQ(local("a.cpk"), "first");
}

TEST_F(Archives, ADamagedLocalVersionTextMakesEverythingDue) {
  offerTwo("a.cpk,1\n");
  download({"a.cpk"});
  writeFile(CPKMgr::getInstallCpkPath("cpk_patch.txt"), "a.cpk,1\ngarbage");
  archives->initialize();
  fetchLists();
  // The intact line for a.cpk does not count either, since one bad line voids the whole text.
  EXPECT_TRUE(archives->isExistUpdateFile("a.cpk"));
}

TEST_F(Archives, UnlistedFilesAreDeletedButNeverOutsideTheFolder) {
  fetchLists();
  writeFile(CPKMgr::getInstallCpkPath("stray.cpk"), "");
  writeFile(Paths::data() + "/save.txt", "");
  EXPECT_THAT(archives->getNeedUpdateFileList({"stray.cpk", "../save.txt"}), IsEmpty());
  EXPECT_THAT(installedArchives(), IsEmpty());
  EXPECT_TRUE(fileExists(Paths::data() + "/save.txt"));
}

TEST_F(Archives, ASetCallsBackOnceItHasNothingLeftToBind) {
  install({"bgm_easy.cpk", "cv_dravel_001.cpk"});
  archives->registBinder("Set");
  const Ptr<ArchiveBinder> binder = archives->getBinder("Set");
  std::string calls;
  const auto note = [&](char letter) { return [&calls, letter] { calls += letter; }; };

  EXPECT_FALSE(archives->bindCpk("Set", "absent.cpk", INSTALL, note('x')));
  EXPECT_FALSE(archives->bindCpk("Other", "bgm_easy.cpk", INSTALL, note('y')));
  EXPECT_TRUE(archives->bindCpk("Set", "bgm_easy.cpk", INSTALL, note('a')));
  // A repeated bind returns false, yet its callback still waits for the set, unlike those of the
  // two failed binds above.
  EXPECT_FALSE(archives->bindCpk("Set", "bgm_easy.cpk", INSTALL, note('b')));
  EXPECT_TRUE(archives->bindCpk("Set", "absent.cpk", STREAMING_ASSETS, [&] {
    calls += 'c';
    // Binding from within a callback gives the set new work, so 'd' comes only after a later step.
    archives->bindCpks("Set", {"cv_dravel_001.cpk"}, INSTALL, note('d'));
  }));
  step(2);
  EXPECT_EQ(calls, "xy");
  step();
  EXPECT_EQ(calls, "xyabc");
  step(5);
  EXPECT_EQ(calls, "xyabcd");

  EXPECT_TRUE(binder->contains("10030.cues"));
  archives->deleteCpkFile("bgm_easy.cpk");
  // Deleting an archive also takes its contents out of the set, and leaves the other archive
  // bound.
  EXPECT_FALSE(binder->contains("10030.cues"));
  EXPECT_TRUE(binder->contains("3001001.cues"));
}

}  // namespace
