/*
 * Runs the patch system and the download queue against local file servers, with faults injected
 * into the transfers, and checks what was requested, installed and shown in dialogs. The first
 * fixture publishes bundles, and its tests drive a run by fetching the catalogue and calling
 * update(). The second works one level lower and starts batches on the shared DownloadMgr itself.
 * Both judge a run by its traces: the server's request log, which is emptied by reading it, the
 * list of dialogs and, for the queue, the order in which callbacks were heard. Time in the queue
 * tests moves only as a test steps the world.
 */
#include <sys/resource.h>

#include <csignal>

#include "assets/local_content.h"
#include "assets/patch_test.h"
#include "assets/pictures/texture_mgr.h"
#include "assets/utility/scramble.h"
#include "engine/io/background.h"
#include "engine/io/digest.h"
#include "engine/io/paths.h"
#include "shared/text/str_table.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Category = PatchSystem::Category;
using DL_Type = BundleSettings::DL_Type;

class Patching : public PatchTest {
 protected:
  // The checksum is taken before a test can publish again, so it stands for the first edition for
  // the rest of the test.
  Patching() {
    publish(bundles);
    first_crc = crc32OfFile(patchFolder + "a");
  }

  // Installs the first edition, and publishes one in which "a" has changed.
  void installThenChange(std::string text = "new") {
    // bundles is only the plan: an edit reaches the server with publish(). Edits made before this
    // call are therefore not part of what update() installs here, but go out together with the new
    // text.
    ASSERT_TRUE(update());
    bundles["a"].files["t/a.txt"] = std::move(text);
    publish(bundles);
    launch();
  }

  void expectFirstEditionIntact() {
    // The list must match exactly, so a leftover such as "a.part" fails here just as a missing
    // file does.
    EXPECT_THAT(installedFiles(), ElementsAre("a", "sub/b", "version.dat"));
    EXPECT_EQ(crc32OfFile(FileLoader::GetInstallDir() + "a"), first_crc);
  }

  // One bundle is plain and one scrambled, so each full install goes through both forms. The
  // server's log and inject() know a bundle by its last path component: "sub/b" appears as "b".
  std::map<std::string, Published> bundles{{"a", {kPlain, {{"t/a.txt", "old"}}}},
                                           {"sub/b", {kScrambled, {{"t/b.txt", "bee"}}}}};
  uint32_t first_crc = 0;
};

TEST_F(Patching, InstallsThePackedContentOnce) {
  FileServer packed(Paths::content() + "/served");
  fileLoader().setSourceURL(packed.url());
  patcher().setSourceURL(fileLoader()._source_url());
  ASSERT_TRUE(fetchCatalog());
  for (const Category category : enumValues<Category>()) {
    EXPECT_FALSE(patcher().getUpdateBundles(toInt(category)).empty()) << enumName(category);
  }
  ASSERT_TRUE(update());
  EXPECT_EQ(patcher()._recved_size(), patcher()._total_size());
  for (const DL_Type type : enumValues<DL_Type>()) {
    EXPECT_GT(patcher().getupdateBundlesSize(type), 0) << enumName(type);
  }
  EXPECT_EQ(loadText("Container/item/item.csv"),
            readFile(Paths::content() + "/bundles/Container/item/item.csv"));

  // Drops the requests of the first run, so that the log below shows the second alone. With
  // everything installed, that run asks for the catalogue and nothing else.
  packed.takeRequests();
  ASSERT_TRUE(update());
  EXPECT_THAT(packed.takeRequests(), ElementsAre("catalog.dat"));

  // The event page is not part of what update() fetched. Its bundle is requested only when the
  // texture is first wanted, hence a single request in a log that was empty before.
  Ptr<Texture> on_demand;
  TextureMgr::loadAsync(TextureMgr::getEventPageBgTexName(0, 0),
                        [&](Ptr<Texture> loaded) { on_demand = loaded; });
  EXPECT_TRUE(stepUntil([&] { return bool(on_demand); }));
  EXPECT_THAT(packed.takeRequests(), ElementsAre("eventpage.dat"));
}

TEST_F(Patching, ALocalInstallLeavesNothingToFetch) {
  installLocalContent();
  FileServer packed(Paths::content() + "/served");
  patcher().setSourceURL(packed.url() + "Android/patch/");
  ASSERT_TRUE(update());
  EXPECT_THAT(packed.takeRequests(), ElementsAre("catalog.dat"));
}

TEST_F(Patching, FetchesOnlyWhatChangedAndSweepsWhatLeft) {
  installThenChange();
  ASSERT_TRUE(fetchCatalog());
  // Knowing of a new edition changes nothing on disk: until update() runs, the old text is still
  // the one that loads.
  EXPECT_EQ(loadText("t/a"), "old");
  server.takeRequests();
  ASSERT_TRUE(update());
  EXPECT_THAT(server.takeRequests(), ElementsAre("catalog.dat", "a"));
  EXPECT_EQ(loadText("t/a"), "new");
  EXPECT_EQ(loadText("t/b"), "bee");

  // A bundle that is no longer in the catalogue is deleted from the install folder by the next
  // run.
  bundles.erase("sub/b");
  publish(bundles);
  ASSERT_TRUE(update());
  EXPECT_THAT(installedFiles(), ElementsAre("a", "version.dat"));
}

TEST_F(Patching, SelectsByTypeCategoryAndSwitch) {
  const auto some = bundles["a"].files;
  publish({{"append1", {"A,N,1,0,0,0", some}},
           {"model1", {"N,N,1,2,0,0", some}},
           {"normal0", {"N,N,0,0,0,0", some}}});
  // Without a catalogue there is nothing to choose from, so the request is refused at once.
  EXPECT_FALSE(patcher().requestPatchData());
  ASSERT_TRUE(fetchCatalog());
  const auto named = [](auto... names) { return ElementsAre(testing::Key(names)...); };
  EXPECT_THAT(patcher().getUpdateBundles(), named("model1", "normal0"));
  EXPECT_THAT(patcher().getUpdateBundles(toInt(Category::TUTORIAL)), named("append1", "model1"));

  // The switch affects the selection by category only. Asked for by its type, model1 is still
  // listed and still counts as needing an update.
  fileLoader().setDownloadModeForDLType(DL_Type::EASY_MODEL, false);
  EXPECT_THAT(patcher().getUpdateBundles(toInt(Category::TUTORIAL)), named("append1"));
  EXPECT_THAT(patcher().getUpdateBundles(DL_Type::EASY_MODEL), named("model1"));
  EXPECT_TRUE(patcher().isUpdateFile(DL_Type::EASY_MODEL));
}

TEST_F(Patching, RetriesSixtyFourTimesARunBehindTheOtherFiles) {
  // 32 and 32 make 64 failures, the most that a run survives. The first four requests show the
  // order: "a" fails and is queued again behind "b" instead of being repeated at once.
  server.inject("a", Fault::Truncate, 32);
  server.inject("b", Fault::ServerError, 32);
  ASSERT_TRUE(update());
  const std::vector<std::string> requests = server.takeRequests();
  EXPECT_THAT(std::vector(requests.begin(), requests.begin() + 4),
              ElementsAre("catalog.dat", "a", "b", "a"));

  installThenChange();
  // One first attempt and 64 retries make 65 requests, so the 65th failure leaves no retry and
  // ends the run.
  server.inject("a", Fault::Truncate, 65);
  EXPECT_FALSE(update());
  EXPECT_THAT(dialogs, ElementsAre(HasSubstr("(Code 2)")));
  // A failed run must leave the patcher and the queue idle, or no further run could begin.
  EXPECT_EQ(patcher()._state(), PatchSystem::State::NONE);
  EXPECT_FALSE(DownloadMgr::Instance()->is_busy());
  expectFirstEditionIntact();
}

TEST_F(Patching, AGarbledBundleFailsAtOnce) {
  // Nothing is installed in its place, so there is no file to verify.
  server.inject("a", Fault::Garble, 1);
  EXPECT_FALSE(update());
  // Emptying the dialogs here keeps this message out of the check at the end, which expects only
  // the second failure.
  EXPECT_THAT(std::exchange(dialogs, {}), ElementsAre(HasSubstr("(Code 3)")));
  EXPECT_THAT(installedFiles(), IsEmpty());

  installThenChange();
  server.takeRequests();
  server.inject("a", Fault::Garble);
  EXPECT_FALSE(update());
  // "a" appears once: garbled content is not retried, unlike a truncated transfer. With an older
  // file in place the dialog carries code 4 instead of 3, and that file stays.
  EXPECT_THAT(server.takeRequests(), ElementsAre("catalog.dat", "a"));
  EXPECT_THAT(dialogs, ElementsAre(HasSubstr("(Code 4)")));
  expectFirstEditionIntact();
}

// The version file is written only now and then during a batch, so a failed batch leaves a
// verified file that the next run does not know, and fetches again.
TEST_F(Patching, AFailedBatchFetchesAgainWhatItVerifiedAfterTheLastSave) {
  ASSERT_TRUE(update());
  bundles["a"].files["t/a.txt"] = "new";
  bundles["sub/b"].files["t/b.txt"] = "wasp";
  publish(bundles);
  launch();
  // The single fault is used up by the first run, so the second can complete.
  server.inject("b", Fault::Garble, 1);
  EXPECT_FALSE(update());
  EXPECT_THAT(server.takeRequests(), ElementsAre("catalog.dat", "a", "b"));

  launch();
  ASSERT_TRUE(update());
  EXPECT_THAT(server.takeRequests(), ElementsAre("catalog.dat", "a", "b"));
  EXPECT_EQ(loadText("t/a"), "new");
  EXPECT_EQ(loadText("t/b"), "wasp");
}

TEST_F(Patching, AFullDiskFailsAtOnce) {
  // 1 << 20 is 1,048,576 random bytes, which packing cannot shrink much, against a file size limit
  // of 1 << 19, or 524,288. The new "a" therefore cannot be written whole.
  installThenChange(secureRandomBytes(1 << 20));
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  const rlimit small{1 << 19, usual.rlim_max};
  // A write beyond the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
  // the write fail with an error that the patcher can handle.
  std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const bool succeeded = update();
  // The limit holds for the whole process, so it is lifted before any check runs. Keeping the hard
  // limit unchanged above is what allows the soft one to be raised again.
  setrlimit(RLIMIT_FSIZE, &usual);

  EXPECT_FALSE(succeeded);
  EXPECT_THAT(server.takeRequests(), ElementsAre("catalog.dat", "a"));
  EXPECT_THAT(dialogs, ElementsAre(HasSubstr("could not be installed")));
  expectFirstEditionIntact();
}

TEST_F(Patching, ADamagedCatalogSweepsNothing) {
  installThenChange();
  const std::string sound = readFile(patchFolder + "catalog.dat");
  // The last "<b>" is looked up in the decoded text, but the encoded text is cut there. This
  // relies on Scramble keeping every byte at its position.
  std::string plain = sound;
  Utility::Scramble::Decode(plain);
  std::string escaping = "<b>,../../evil,0,0,0,N,N,0,0,0,0";
  Utility::Scramble::Encode(escaping);

  // Three kinds of damage: a list that lacks its last entry, a page that is no catalogue at all,
  // and a properly encoded entry whose path climbs out of the install folder. Accepting the first
  // would make the missing bundle look withdrawn and delete it.
  for (const std::string& bytes :
       {sound.substr(0, plain.rfind("<b>")), std::string("<html>"), escaping}) {
    writeFile(patchFolder + "catalog.dat", bytes);
    EXPECT_FALSE(fetchCatalog());
    // The first attempt and 64 retries.
    EXPECT_EQ(server.takeRequests().size(), 65);
    EXPECT_THAT(std::exchange(dialogs, {}), ElementsAre(HasSubstr("list of game data")));
    expectFirstEditionIntact();
  }
}

// The run that is killed is this same test in a second process, where it finds the first one's
// folder and server in its environment.
// Whoever waits on a fetch hears when the queue is released under it, and may fetch again.
TEST_F(Patching, AReleasedCatalogFetchAnswersFalseWithoutADialog) {
  std::vector<bool> heard;
  ASSERT_TRUE(patcher().requestPatchList([&](bool success) { heard.push_back(success); }));
  // The answer arrives inside release(), as no step is taken before the check. The last check
  // shows that the later, successful fetch does not call the old callback again.
  DownloadMgr::Instance()->release();
  EXPECT_THAT(heard, ElementsAre(false));
  EXPECT_FALSE(patcher().isUpdating());
  EXPECT_THAT(dialogs, IsEmpty());
  EXPECT_TRUE(update());
  EXPECT_THAT(heard, ElementsAre(false));
}

TEST_F(Patching, KilledInMidTransferItKeepsTheOldFileAndRepeatsTheNewOne) {
  bundles["a"].files["t/filler.txt"] = secureRandomBytes(1 << 20);
  installThenChange();
  server.inject("a", Fault::Stall, 1);
  // The child process runs this test from its start and reaches these lines too. Without
  // overwriting, it keeps the folder and address inherited from its parent instead of putting its
  // own there.
  setenv("DRAVEL_KILLED_FOLDER", Paths::data().c_str(), false);
  setenv("DRAVEL_KILLED_SOURCE", fileLoader()._source_url().c_str(), false);
  // Temporary files that the child creates by TMPDIR land inside this test's own folder. SIGKILL
  // gives the child no chance to remove them itself.
  setenv("TMPDIR", source.path().c_str(), true);

  // Runs in the child only. It waits until "a.part" holds some bytes, and the stall keeps the
  // transfer from finishing, so the kill falls in the middle of it.
  const auto dieHalfway = [this] {
    Paths::setDataFolder(std::getenv("DRAVEL_KILLED_FOLDER"));
    launch();
    patcher().setSourceURL(std::getenv("DRAVEL_KILLED_SOURCE"));
    fetchCatalog();
    patcher().requestPatchData();
    while (fileSize(FileLoader::GetInstallDir() + "a.part").value_or(0) == 0) World::step(0);
    std::raise(SIGKILL);
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(dieHalfway(), testing::KilledBySignal(SIGKILL), "");
  // Values left behind would win over new ones if the test were repeated in this process, as the
  // two variables are set without overwriting.
  for (const char* name : {"DRAVEL_KILLED_FOLDER", "DRAVEL_KILLED_SOURCE", "TMPDIR"})
    unsetenv(name);
  EXPECT_THAT(installedFiles(), testing::Contains("a.part"));

  launch();
  ASSERT_TRUE(fetchCatalog());
  expectFirstEditionIntact();
  ASSERT_TRUE(update());
  // fetchCatalog() and update() each ask for the catalogue. The requests of the killed process are
  // no longer in the log.
  EXPECT_THAT(server.takeRequests(), ElementsAre("catalog.dat", "catalog.dat", "a"));
  EXPECT_EQ(loadText("t/a"), "new");
}

TEST_F(Patching, RepeatsWhatADamagedDiskLost) {
  ASSERT_TRUE(update());
  const std::string folder = FileLoader::GetInstallDir();
  removeFile(folder + "sub/b");
  launch();
  server.takeRequests();
  ASSERT_TRUE(update());
  EXPECT_THAT(server.takeRequests(), ElementsAre("catalog.dat", "b"));
  expectFirstEditionIntact();

  // With the version file unreadable, no installed file counts as known, so both are fetched again
  // although they are intact.
  writeFile(folder + "version.dat", "noise");
  launch();
  ASSERT_TRUE(update());
  EXPECT_THAT(server.takeRequests(), ElementsAre("catalog.dat", "a", "b"));
  expectFirstEditionIntact();

  writeFile(folder + "a", "rotten");
  expectError(folder + "a");
  EXPECT_EQ(loadText("t/a"), "(none)");
  // No launch() comes before this, so the damaged file is replaced within the same session.
  ASSERT_TRUE(update());
  EXPECT_EQ(loadText("t/a"), "old");
}

class DownloadQueue : public PatchTest {
 protected:
  DownloadQueue() {
    // Each file contains its own name, so an entry in heard tells which file arrived.
    for (const char* name : {"one", "two", "three"}) writeFile(source / name, name);
    installLocalContent();
    StrTable::initialize(Global::LANGUAGE::JP);
  }

  Ptr<DownloadMgr::LoadOnMemoryRequest> add(const std::string& name) {
    const auto request = makePtr<DownloadMgr::LoadOnMemoryRequest>();
    request->source_url = server.url();
    request->request_path = name;
    // This handler is registered first and so runs before those a test adds to the returned
    // request. A file that the server lacks is heard as an empty string.
    request->load_end_callback +=
        [this](DownloadMgr::LoadOnMemoryRequest& done) { heard.push_back(done.GetStringData()); };
    queue->addLoadRequest(request);
    return request;
  }

  void listenForErrors(DownloadMgr::IRequest& request, bool ends_batch) {
    // The returned value tells the queue whether to give up the batch. It is captured by copy
    // because the handler runs long after this function has returned.
    request.error_callback +=
        [=, this](DownloadMgr::IRequest& failed, DownloadMgr::ErrorType type) {
          heard.push_back(fmt::format("{} {}", failed.request_path, enumName(type)));
          return ends_batch;
        };
  }

  void runBatch() {
    // "end" is heard only if the batch runs to its end; a cancelled or released one stops without
    // it.
    queue->startRequests([this] { heard.emplace_back("end"); });
    ASSERT_TRUE(stepUntil([&] { return !queue->is_busy(); }, 200));
  }

  Ref<DownloadMgr> queue = DownloadMgr::Instance();
  std::vector<std::string> heard;
};

TEST_F(DownloadQueue, RunsInOrderAndMergesEqualPaths) {
  std::vector<float> progress;
  for (const char* name : {"one", "two", "one"}) {
    add(name)->request_done_callback +=
        [&](const Ptr<HttpRequest>&) { progress.push_back(queue->getProgress()); };
  }
  runBatch();
  // Both requests for "one" receive the content of a single transfer. Progress counts transfers,
  // not requests: 1 of 2 gives 0.5, then 2 of 2 gives 1.
  EXPECT_THAT(heard, ElementsAre("one", "one", "two", "end"));
  EXPECT_THAT(server.takeRequests(), ElementsAre("one", "two"));
  EXPECT_THAT(progress, ElementsAre(0.5f, 1));
  EXPECT_EQ(queue->total_request_count(), 0);
}

TEST_F(DownloadQueue, AnInMemoryAddressTakesSlashesForBackslashes) {
  writeFile(source / "sub/one", "nested");
  add("sub\\one");
  runBatch();
  EXPECT_THAT(heard, ElementsAre("nested", "end"));
}

TEST_F(DownloadQueue, TheOwnerDecidesWhetherAFailureEndsTheBatch) {
  queue->m_download_error_callback +=
      [this](const std::string& path) { heard.push_back("at " + path); };
  listenForErrors(*add("lost"), false);
  add("one");
  listenForErrors(*add("gone"), true);
  listenForErrors(*add("two"), false);
  runBatch();
  // The failure of "lost" is passed over and "one" follows. "gone" ends the batch: it hears its
  // own error and then Cancel, as does "two", which was never started.
  EXPECT_THAT(heard, ElementsAre("", "at lost", "lost Other", "one", "", "gone Other",
                                 "gone Cancel", "two Cancel"));
  EXPECT_THAT(dialogs, ElementsAre(HasSubstr("The download failed")));
}

TEST_F(DownloadQueue, AStallTimesOutAfterThreeMinutes) {
  server.inject("three", Fault::Stall);
  Background::setPatience(0);
  const auto request = add("three");
  listenForErrors(*request, true);
  queue->startRequests();
  while (request->GetProgress() == 0) World::step(0);

  // 1 and 178 seconds stay just below the limit of 180; 2 more make 181 and pass it.
  stepSeconds(1);
  World::step(178);
  EXPECT_THAT(heard, IsEmpty());
  World::step(2);
  EXPECT_THAT(heard, ElementsAre("three TimeOut", "three Cancel"));
  EXPECT_THAT(dialogs, ElementsAre(HasSubstr("too long")));
}

// The stall is timed on the real clock, which a pause of the queue does not stop.
TEST_F(DownloadQueue, AStallThatLastsThroughAPauseTimesOutAsThePauseEnds) {
  server.inject("three", Fault::Stall);
  Background::setPatience(0);
  const auto request = add("three");
  listenForErrors(*request, true);
  queue->startRequests();
  while (request->GetProgress() == 0) World::step(0);

  stepSeconds(1);
  World::step(100);
  queue->set__pause(true);
  // 201 seconds have passed by now, beyond the limit of 180, but a paused queue reports nothing.
  // The first step after the pause does, even with no time added.
  World::step(100);
  EXPECT_THAT(heard, IsEmpty());
  queue->set__pause(false);
  World::step(0);
  EXPECT_THAT(heard, ElementsAre("three TimeOut", "three Cancel"));
  EXPECT_THAT(dialogs, ElementsAre(HasSubstr("too long")));
}

// An owner that goes on from the end of one batch to the next keeps what it registers for that.
TEST_F(DownloadQueue, ABatchStartedAtTheEndOfAnotherKeepsItsOwnHandlers) {
  add("one");
  queue->startRequests([this] {
    heard.emplace_back("end");
    // Were the queue to clear its handlers after calling the end callback, this one would be lost
    // and "at lost" never heard.
    queue->m_download_error_callback +=
        [this](const std::string& path) { heard.push_back("at " + path); };
    listenForErrors(*add("lost"), false);
    add("two");
    queue->startRequests([this] { heard.emplace_back("second end"); });
  });
  ASSERT_TRUE(stepUntil([&] { return !queue->is_busy(); }, 200));
  EXPECT_THAT(heard, ElementsAre("one", "end", "", "at lost", "lost Other", "two", "second end"));
}

// The queue's own completion handling follows the owner's, which may have let everything go.
TEST_F(DownloadQueue, AnOwnerThatReleasesTheQueueAsItsFileArrivesSeesNoErrorWindow) {
  const auto request = add("one");
  listenForErrors(*request, true);
  request->request_done_callback += [this](const Ptr<HttpRequest>&) { queue->release(); };
  add("two");
  runBatch();
  // The content of "one" is not delivered after the release, and "two" is dropped silently because
  // it has no error handler.
  EXPECT_THAT(heard, ElementsAre("one Cancel"));
  EXPECT_THAT(dialogs, IsEmpty());
  EXPECT_THAT(server.takeRequests(), ElementsAre("one"));
}

// A fault in one owner's handling is reported once; the queue goes on with the next file.
TEST_F(DownloadQueue, AnOwnerThatFailsOnItsFileDoesNotHoldTheQueue) {
  expectError("unreadable");
  // The handler from add() has already recorded "one" when this one throws.
  add("one")->load_end_callback +=
      [](DownloadMgr::LoadOnMemoryRequest&) { throw std::runtime_error("unreadable"); };
  add("two");
  runBatch();
  EXPECT_THAT(heard, ElementsAre("one", "two", "end"));
  EXPECT_THAT(server.takeRequests(), ElementsAre("one", "two"));
}

TEST_F(DownloadQueue, RefusesToInstallOutsideTheFolder) {
  const auto request = makePtr<DownloadMgr::DownloadRequest>();
  request->source_url = server.url();
  request->request_path = "one";
  request->install_target_path = source / "inner";
  // Joined to the target folder, this would name "escaped" beside "inner". The request fails with
  // Other, and since its handler returns false the batch still reaches its end.
  request->install_path = "../escaped";
  listenForErrors(*request, false);
  queue->addDownloadRequest(request);
  runBatch();
  EXPECT_THAT(heard, ElementsAre("one Other", "end"));
  EXPECT_FALSE(fileExists(source / "escaped"));
}

}  // namespace
