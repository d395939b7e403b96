/*
 * Plays the asset loader against a test server: bundles are published and installed, assets are
 * asked for, and the answers are compared in the order in which they came. A typical test calls
 * install(), makes its requests, runs the frames with finishLoads() and reads what the callbacks
 * noted. The loader is one shared object with its own caches, catalog and install folder, so what
 * one request downloads or opens is still there for the next, until the test calls launch(),
 * clears a cache or finalizes. Faults are injected before the request that is to meet them, and
 * the server's list of requests tells how many transfers a load cost.
 */
#include "assets/asset_host.h"
#include "assets/file_manager.h"
#include "assets/patch_test.h"
#include "assets/pictures/texture_mgr.h"
#include "assets/preload_assets_mgr.h"
#include "engine/device/device.h"
#include "engine/io/digest.h"
#include "engine/io/resources.h"
#include "ui/factory/scene_object_mgr.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;
using DL_Type = BundleSettings::DL_Type;

// A ".ref" file stands for the text that it names, and a ".heavy" one claims so many bytes.
const AssetDecoder kReferences(".ref", [](AssetFile& file) -> Ptr<Asset> {
  // The name is resolved through the store that the file belongs to, so the text may lie in
  // another bundle: "t/main.ref" in the bundle main holds "t/two", which the bundle two carries.
  return makePtr<TextAsset>(file.store.resolve<TextAsset>(file.bytes)->bytes());
});
const AssetDecoder kWeights(".heavy", [](AssetFile& file) -> Ptr<Asset> {
  // The claim is a plain number in the file's text, so a test can go past a memory threshold of
  // many megabytes without allocating them.
  file.memory = std::stoul(file.bytes);
  return makePtr<TextAsset>("heavy");
});

// Holds what the loader tests share. The callbacks of note() write into this object, so they must
// have answered or been dropped before it ends.
class Loading : public PatchTest {
 protected:
  // Off the phone the report of a failed install cannot tell the free space, and says so.
  void expectFailedInstallReports() {
    expectError("StorageUtil.GetAvailableSize() : the volume's free space is told only on Android");
  }

  // Takes the server's requests away at the end, so that a later takeRequests() lists only what
  // the test itself caused. On-demand bundles are published here but not yet downloaded. A failed
  // assertion leaves this helper only, and the test that called it goes on.
  void install(const std::map<std::string, Published>& bundles) {
    publish(bundles);
    ASSERT_TRUE(update());
    server.takeRequests();
  }

  // Notes "label=text" when it is called.
  FileLoader::AssetCallback note(std::string label) {
    // The label is copied into the callback while heard is reached through this. The asset is read
    // as a text, so the callback suits text assets and the empty answer, which it notes as
    // "(none)".
    return [=, this](const std::string&, const Ptr<Asset>& asset) {
      heard.push_back(label + "=" + (asset ? asset.as<TextAsset>()->bytes() : "(none)"));
    };
  }

  // Both conditions are needed: a bundle can be downloaded without a load that waits for it, as
  // DownloadBundleAsync() does.
  static void finishLoads() {
    ASSERT_TRUE(
        stepUntil([] { return !fileLoader().isLoading() && !fileLoader().isDownloading(); }));
  }
  static size_t cachedBundles() { return fileLoader()._bundle_cache()._count(); }

  // Keeps the order of the answers, which is what the tests of priority, restarts and cancelling
  // compare.
  std::vector<std::string> heard;
};

TEST(AssetNames, KeepOnlyTheListedExtensions) {
  // Extensions are compared with their case, so ".csv" stays and ".CSV" goes. Only the last one is
  // cut, a dot in a folder's name is none, and a name that is nothing but ".png" is left whole.
  const std::pair<const char*, const char*> cases[] = {{"a/b.png", "a/b"},
                                                       {"a/b.csv", "a/b.csv"},
                                                       {"a/b.CSV", "a/b"},
                                                       {"a.d/b", "a.d/b"},
                                                       {"a/b.c.d", "a/b.c"},
                                                       {".png", ".png"},
                                                       {"", ""}};
  for (const auto& [name, normal] : cases) EXPECT_EQ(FileLoader::modifyAssetName(name), normal);
}

TEST_F(Loading, InstalledAndBuiltInAssetsArriveAtOnce) {
  Resources::add("t/own.txt", "built in");
  Resources::add("t/a.txt", "hidden");
  install({{"a", {kPlain, {{"t/a.txt", "plain"}}}}, {"b", {kScrambled, {{"t/b.txt", "mixed"}}}}});
  // The names try the forms that a caller may use: with the "Resources/" prefix, with an extension
  // that does not match the file's, and without one. An installed bundle goes before a built-in
  // asset of the same name, so "t/a" gives "plain" and not "hidden". A lost name is still accepted
  // and answers with nothing.
  for (const char* name : {"Resources/t/a.png", "t/b", "t/own", "t/lost"}) {
    EXPECT_TRUE(fileLoader().loadAsync(name, note("x"), {}, 0, true));
  }
  // Nothing is left of this name once the prefix is off. It is refused with false and its callback
  // is not called, which is why heard has four entries and not five.
  EXPECT_FALSE(fileLoader().loadAsync("Resources/", note("empty")));
  EXPECT_THAT(heard, ElementsAre("x=plain", "x=mixed", "x=built in", "x=(none)"));

  // Of the two bundles only the scrambled one leaves its asset in the cache. That asset outlasts
  // clearCache(false) and goes with clearAllCache().
  EXPECT_FALSE(fileLoader().loadFromCache("t/a"));
  fileLoader().clearCache(false);
  EXPECT_TRUE(fileLoader().loadFromCache("t/b"));
  fileLoader().clearAllCache();
  EXPECT_FALSE(fileLoader().loadFromCache("t/b"));
}

TEST_F(Loading, ThePuppetsSoundLoaderGivesWavesAndNothingElse) {
  Resources::add("v/own.bank", "built-in wave");
  install({{"v", {kScrambled, {{"v/hello.bank", "wave"}, {"v/line.txt", "text"}}}}});
  std::vector<std::string> clips;
  // "v/line" exists, but as a text: a sound request answers it with nothing, just as it does a
  // name that is lost. The answers come in the order of the requests.
  for (const char* name : {"v/hello.bank", "Resources/v/own", "v/line", "v/lost"}) {
    FileManager::loadAssetsSoundAsync(name, [&](const Ptr<SoundClip>& clip) {
      clips.push_back(clip ? clip->bytes() : "(none)");
    });
  }
  finishLoads();
  EXPECT_THAT(clips, ElementsAre("wave", "built-in wave", "(none)", "(none)"));
}

// A motion that cannot be read still answers, with nothing, so the puppet that waits goes on.
TEST_F(Loading, ThePuppetsMotionLoaderAnswersADamagedMotionWithNothing) {
  expectError("m/broken.mtn");
  // The good motion ends with its key at 2 and so lasts 2 seconds. The broken one has both of its
  // keys at 1.
  Resources::add("m/nod.mtn", R"(<motion TURN="0:0 2:1"/>)");
  Resources::add("m/broken.mtn", R"(<motion TURN="1:0 1:1"/>)");
  std::vector<std::string> motions;
  for (const char* name : {"m/nod.mtn", "m/broken.mtn", "m/lost.mtn"}) {
    FileManager::loadAssetsMotionAsync(name, [&](const Ptr<PuppetMotion>& motion) {
      motions.push_back(motion ? fmt::format("{}s", motion->seconds()) : "(none)");
    });
  }
  finishLoads();
  EXPECT_THAT(motions, ElementsAre("2s", "(none)", "(none)"));
}

TEST_F(Loading, OnDemandRequestsShareOneDownloadByPriority) {
  install({{"a", {kOnDemand, {{"t/a.txt", "A"}, {"t/a2.txt", "A2"}}}},
           {"b", {kOnDemand, {{"t/b.txt", "B"}}}}});
  // Lives on the heap so that it can end after its request is made and before the answer comes.
  auto doomed = std::make_unique<Object>();
  Object withdrawn;
  // Five requests wait for "t/a" or its sibling, and they cost one download of the bundle a. The
  // lower number goes first, so the bundle b, asked for last with -1, is fetched before a. Those
  // who wait for one asset hear in the order in which they asked: "first" with priority 5 still
  // comes before "second" with 0.
  fileLoader().loadAsync("t/a", note("first"), {}, 5);
  fileLoader().loadAsync("t/a", note("doomed"), doomed.get());
  fileLoader().loadAsync<TextAsset>(
      "t/a", bind(&withdrawn, [&] { heard.emplace_back("withdrawn"); }), &withdrawn);
  fileLoader().loadAsync("t/a", note("second"));
  fileLoader().loadAsync("t/a2", note("sibling"));
  fileLoader().loadAsync("t/b", note("urgent"), {}, -1);
  doomed.reset();
  fileLoader().removeCallback(&withdrawn);
  // While loads are under way the optional files are not cleared, and -1 comes back in place of a
  // count.
  EXPECT_EQ(fileLoader().removeAllAppendFiles(), -1);
  finishLoads();
  EXPECT_THAT(heard, ElementsAre("urgent=B", "first=A", "second=A", "sibling=A2"));
  EXPECT_THAT(server.takeRequests(), ElementsAre("b", "a"));

  // After a new start the installed bundle is used as it is: the catalog is the one thing
  // requested.
  launch();
  ASSERT_TRUE(fetchCatalog());
  EXPECT_EQ(loadText("t/a"), "A");
  EXPECT_THAT(server.takeRequests(), ElementsAre("catalog.dat"));

  // The new catalog no longer matches the installed bundle, so this load downloads it again before
  // it answers.
  publish({{"a", {kOnDemand, {{"t/a.txt", "changed"}}}}});
  launch();
  ASSERT_TRUE(fetchCatalog());
  EXPECT_EQ(loadText("t/a"), "changed");
}

// A bundle that a synchronous load opened while its update was on the way serves those who waited
// for the update, until the caches are cleared.
TEST_F(Loading, ABundleOpenedWhileItsUpdateDownloadsServesTheWaiters) {
  install({{"a", {kOnDemand, {{"t/a.txt", "A"}}}}});
  EXPECT_EQ(loadText("t/a"), "A");
  publish({{"a", {kOnDemand, {{"t/a.txt", "changed"}}}}});
  launch();
  ASSERT_TRUE(fetchCatalog());
  // The order matters: the waiter must already be waiting for the update when loadBundle() opens
  // the installed edition. Asked for afterwards, it would not show which of the two serves those
  // who wait.
  fileLoader().loadAsync("t/a", note("waiter"));
  EXPECT_TRUE(fileLoader().loadBundle("a"));
  finishLoads();
  EXPECT_THAT(heard, ElementsAre("waiter=A"));
  // Lets the old edition go, so that the next load opens the one that the download has installed.
  fileLoader().clearCache(false);
  EXPECT_EQ(loadText("t/a"), "changed");
}

TEST_F(Loading, APictureLoadNamesItsOwnerWhoseLeavingSilencesIt) {
  install({{"cmn",
            {kOnDemand,
             {{"05_Image_Assets/cmn/cmn_kept.txt", "kept"},
              {"05_Image_Assets/cmn/cmn_left.txt", "left"}}}}});
  Object owner;
  std::vector<std::string> answers;
  const auto answer = [&](std::string label) {
    return [&, label](Ptr<Texture> picture) {
      answers.push_back(label + "=" + (picture ? "picture" : "(none)"));
    };
  };
  TextureMgr::loadCmnAsync("left", answer("left"), &owner);
  TextureMgr::loadCmnAsync("kept", answer("kept"));
  // The owner is still alive here, so it is the withdrawal and not its end that keeps "left" from
  // answering.
  fileLoader().removeCallback(&owner);
  finishLoads();
  // A text where a picture was asked for answers with nothing.
  EXPECT_THAT(answers, ElementsAre("kept=(none)"));
}

// A template that arrives after the parent that it was meant for, or the one who asked for it, has
// gone makes nothing: it would be left at the top of the scene, over the screen.
TEST_F(Loading, ATemplateWhoseParentOrAskerHasGoneMakesNothing) {
  install({{"t",
            {kOnDemand,
             {{"t/orphan.xml", R"(<Object name="Orphan"/>)"},
              {"t/unasked.xml", R"(<Object name="Unasked"/>)"}}}}});
  const Ref<SceneObject> parent = SceneObject::create("Holder");
  const Ref<SceneObject> asker = SceneObject::create("Asker");
  // The outer optional tells a callback that was not called from one that was called with an empty
  // object. The orphan's callback must run and bring nothing, while the one bound to the asker
  // must not run at all.
  const auto made = makePtr<std::optional<Ref<SceneObject>>>();
  const auto called = makePtr<bool>(false);
  // Taken while the parent and the asker still stand at the top of the scene, hence the two less
  // at the end.
  const size_t roots = Scenes::allRoots().size();
  SceneObjectMgr::create2DAsync("orphan", "t/orphan", Placement(parent),
                                [made](Ref<SceneObject> obj) { *made = obj; });
  SceneObjectMgr::create2DAsync("unasked", "t/unasked", Placement(nullptr),
                                bind(asker, [called](Ref<SceneObject>) { *called = true; }));
  ASSERT_FALSE(made->has_value()) << "the templates arrive on a later frame";
  destroy(parent);
  destroy(asker);
  step();
  finishLoads();
  ASSERT_TRUE(made->has_value());
  EXPECT_FALSE(**made);
  EXPECT_FALSE(*called);
  step();
  EXPECT_EQ(Scenes::allRoots().size(), roots - 2) << "only the two that went are gone";
}

TEST_F(Loading, ABundleGetsFiveTriesWhateverGoesWrong) {
  expectFailedInstallReports();
  Resources::add("t/a.txt", "built in");
  for (const Fault fault : {Fault::Garble, Fault::Truncate}) {
    install({{"a", {kOnDemand, {{"t/a.txt", "served"}}}}});
    // Nine faults are five and four. The first load spends its five tries on damaged answers and
    // falls back to the built-in text. The second meets the last four and gets the bundle on its
    // fifth try, so both cost five requests.
    server.inject("a", fault, 9);
    EXPECT_EQ(loadText("t/a"), "built in");
    EXPECT_EQ(server.takeRequests().size(), 5);
    EXPECT_EQ(loadText("t/a"), "served");
    EXPECT_EQ(server.takeRequests().size(), 5);
    // Without this the second round would find the bundle of the first one installed or cached,
    // and would ask the server for nothing.
    fileLoader().removeAllFiles();
    fileLoader().clearAllCache();
  }
  EXPECT_THAT(dialogs, IsEmpty());
}

// Bytes that are not the catalog's never take the place of the installed file, and each such
// download is one of the bundle's five tries.
TEST_F(Loading, ADamagedDownloadLeavesTheInstalledFileAndCountsAsATry) {
  expectFailedInstallReports();
  std::map<std::string, Published> bundles{{"a", {kOnDemand, {{"t/a.txt", "old"}}}}};
  install(bundles);
  ASSERT_EQ(loadText("t/a"), "old");
  const std::string path = FileLoader::GetInstallDir() + "a";
  const uint32_t old_crc = crc32OfFile(path);
  // The same bundle with other content gets another checksum, and the assertion below makes sure
  // of it. Otherwise the old file could not be told from the new one.
  bundles["a"].files["t/a.txt"] = "new";
  publish(bundles);
  launch();
  ASSERT_TRUE(fetchCatalog());
  // Looked up after the new catalog is in, so patch_crc is that of the new edition while local_crc
  // still describes the installed one.
  const Ptr<BundleInfo> bundle = fileLoader()._catalog()->GetBundleInfo("a");
  ASSERT_NE(bundle->patch_crc, old_crc);
  server.takeRequests();

  std::vector<bool> answers;
  const auto answer = [&](const std::string&, bool success) { answers.push_back(success); };
  // Five damaged downloads use up the tries.
  server.inject("a", Fault::Garble, 5);
  fileLoader().DownloadBundleAsync("a", 0, answer);
  finishLoads();
  EXPECT_THAT(answers, ElementsAre(false));
  EXPECT_EQ(server.takeRequests().size(), 5);
  EXPECT_EQ(crc32OfFile(path), old_crc);
  // The record must agree with the file on the disk. Had it taken the new checksum, the old file
  // would pass for the new edition.
  EXPECT_EQ(bundle->local_crc, old_crc);

  // Four damaged ones leave the fifth try, which installs the new edition.
  answers.clear();
  server.inject("a", Fault::Garble, 4);
  fileLoader().DownloadBundleAsync("a", 0, answer);
  finishLoads();
  EXPECT_THAT(answers, ElementsAre(true));
  EXPECT_EQ(server.takeRequests().size(), 5);
  EXPECT_EQ(crc32OfFile(path), bundle->patch_crc);
  EXPECT_EQ(bundle->local_crc, bundle->patch_crc);
}

TEST_F(Loading, DependenciesComeAlongAndLeaveTogether) {
  expectFailedInstallReports();
  // The names after the sixth field are the bundles that main depends on. The reference in main
  // leads to two and not to one.
  install({{"main", {"A,A,2,0,0,1,one,two", {{"t/main.ref", "t/two"}}}},
           {"one", {kOnDemand, {{"t/one.txt", "1"}}}},
           {"two", {kOnDemand, {{"t/two.txt", "2"}}}}});
  // Five errors use up the tries of one. Although the text comes from two, the load fails, because
  // a bundle counts as loaded only with its dependencies. The next load meets no fault and gives
  // "2".
  server.inject("one", Fault::ServerError, 5);
  EXPECT_EQ(loadText("t/main"), "(none)");
  EXPECT_EQ(loadText("t/main"), "2");

  // One handle on main holds its two dependencies as well, so the clearing leaves three bundles.
  // Once the handle is disposed of, the same call takes them away together.
  BundleHandle held = fileLoader().loadBundle("main");
  fileLoader().clearCache(false);
  EXPECT_EQ(cachedBundles(), 3);
  held.Dispose();
  fileLoader().clearCache(false);
  EXPECT_EQ(cachedBundles(), 0);
}

// A bundle whose dependency cannot be loaded is not kept, or it would be handed out next time as if
// it were whole.
TEST_F(Loading, ASynchronousLoadKeepsNoBundleWithoutItsDependencies) {
  install({{"main", {"N,N,0,0,0,1,one", {{"t/main.txt", "M"}}}},
           {"one", {kOnDemand, {{"t/one.txt", "1"}}}}});
  // The bundle main is installed but its dependency is on demand and is not there yet. A
  // synchronous load does not fetch it. The second call would succeed if the first had left main
  // in the cache.
  EXPECT_FALSE(fileLoader().loadBundle("main"));
  EXPECT_FALSE(fileLoader().loadBundle("main"));
  EXPECT_EQ(cachedBundles(), 0);
  fileLoader().DownloadBundleAsync("one", 0);
  finishLoads();
  EXPECT_TRUE(fileLoader().loadBundle("main"));
  EXPECT_EQ(cachedBundles(), 2);
}

TEST_F(Loading, CyclesEndAndInstalledBundlesNeedNoMention) {
  // The bundles a and b depend on each other, so following the dependencies must stop at a bundle
  // already met. The text that a refers to lies in c, which a does not list: it is found because c
  // is installed.
  install({{"a", {"N,N,0,0,0,1,b", {{"t/a.ref", "t/c"}}}},
           {"b", {"N,N,0,0,0,1,a", {{"t/b.txt", "B"}}}},
           {"c", {kPlain, {{"t/c.txt", "C"}}}}});
  EXPECT_EQ(loadText("t/a"), "C");
  fileLoader().finalize();
  step();
  EXPECT_EQ(loadText("t/a"), "(none)");
}

TEST_F(Loading, AnotherInstallFolderTakesTheDownloadsUntilTheEnd) {
  install({{"a", {kOnDemand, {{"t/a.txt", "A"}}}}, {"b", {kOnDemand, {{"t/b.txt", "B"}}}}});
  EXPECT_EQ(fileLoader()._install_dir(), FileLoader::GetInstallDir());
  const TemporaryFolder elsewhere;
  // The folder is a prefix to which bundle names are joined, so it has to end with a slash.
  fileLoader().set__install_dir(elsewhere.path() + "/");
  EXPECT_EQ(loadText("t/a"), "A");
  bool fetched = false;
  fileLoader().DownloadBundleAsync("b", 0, [&](const std::string&, bool ok) { fetched = ok; });
  finishLoads();
  EXPECT_TRUE(fetched);
  EXPECT_THAT(listFiles(elsewhere.path()), ElementsAre("a", "b"));
  // The usual folder has its version file and neither bundle: both the load and the plain download
  // went elsewhere.
  EXPECT_THAT(installedFiles(), ElementsAre("version.dat"));

  fileLoader().finalize();
  EXPECT_EQ(fileLoader()._install_dir(), FileLoader::GetInstallDir());
}

TEST_F(Loading, FinalizingFailsTheWaitersAndAnAskerAgainGetsOnlyWhatIsBuiltIn) {
  install({{"a", {kOnDemand, {{"t/a.txt", "A"}}}}, {"b", {kScrambled, {{"t/b.txt", "B"}}}}});
  ASSERT_TRUE(fileLoader().loadAsync("t/b", note("b"), {}, 0, true));
  // Asks again from inside its own answer, while finalize() is still failing those who wait. The
  // new request must be answered at once, or it would wait on a loader that has stopped.
  fileLoader().loadAsync("t/a", [this](const std::string& name, const Ptr<Asset>& asset) {
    heard.push_back(name + (asset ? "=loaded" : "=(none)"));
    fileLoader().loadAsync("t/a", note("again"));
  });
  step(2);
  fileLoader().finalize();
  EXPECT_THAT(heard, ElementsAre("b=B", "t/a=(none)", "again=(none)"));
  EXPECT_EQ(fileLoader().loadFromCache("t/b"), nullptr);
  fileLoader().initialize();
}

// The download's answer reaches a listener that restarts the loader before the loader hears it.
TEST_F(Loading, AnAnswerFromBeforeARestartReachesNoneOfTheLaterLoads) {
  install({{"a", {kOnDemand, {{"t/a.txt", "A"}}}}});
  // Registered before the load, so this listener hears of the download first. Its finalize() fails
  // the waiter, and the old download's result must not reach the loader as restarted.
  fileLoader().DownloadBundleAsync("a", 0, [this](const std::string&, bool) {
    heard.emplace_back("restart");
    fileLoader().finalize();
    fileLoader().initialize();
  });
  fileLoader().loadAsync("t/a", note("waiter"));
  finishLoads();
  EXPECT_THAT(heard, ElementsAre("restart", "waiter=(none)"));

  // The restart has cleared the source address and the catalog, so both are set up again before a
  // bundle can be fetched.
  fileLoader().setSourceURL(server.url());
  patcher().initialize(fileLoader()._catalog(), fileLoader()._source_url());
  ASSERT_TRUE(fetchCatalog());
  EXPECT_EQ(loadText("t/a"), "A");
}

TEST_F(Loading, CancellingFailsTheWaitersAndIgnoresTheTransfer) {
  // The number in this name has eight digits and the other bundle's has four. CancelCardRequests()
  // takes the first for a card's and leaves the second to finish.
  const char* kCard = "card_00001234_img.dat";
  install({{kCard, {kOnDemand, {{"t/card.txt", "card"}}}},
           {"card_1234_img.dat", {kOnDemand, {{"t/other.txt", "other"}}}}});
  fileLoader().loadAsync("t/card", note("card"));
  fileLoader().loadAsync("t/other", note("other"));
  step(2);
  fileLoader().CancelCardRequests();
  EXPECT_THAT(heard, ElementsAre("card=(none)"));
  finishLoads();
  EXPECT_THAT(heard, ElementsAre("card=(none)", "other=other"));
  // Still 0 after the remaining load has ended: nothing of the cancelled transfer was recorded as
  // installed.
  EXPECT_EQ(fileLoader()._catalog()->GetBundleInfo(kCard)->local_crc, 0);
}

TEST_F(Loading, SeveralAssetsOrBundlesAnswerOnce) {
  expectFailedInstallReports();
  install({{"a", {kOnDemand, {{"t/a.txt", "A"}}}},
           {"b", {kOnDemand, {{"t/b.txt", "B"}}}},
           {"absent", {"A,N,2,0,0,0", {{"t/absent.txt", "?"}}}}});
  std::vector<FileLoader::AssetMap> maps;
  const std::vector<std::string> names{"t/absent", "t/a.txt", "t/lost"};
  fileLoader().loadAsync(names, [&](const FileLoader::AssetMap& map) { maps.push_back(map); });
  finishLoads();
  // One answer comes for the three names. It holds what was loaded, under the normal name "t/a"
  // for the requested "t/a.txt", and leaves out what failed.
  EXPECT_THAT(maps, ElementsAre(ElementsAre(Key("t/a"))));
  EXPECT_FALSE(fileLoader().loadAsync(
      std::vector<std::string>(), [&](const FileLoader::AssetMap& map) { maps.push_back(map); }));
  EXPECT_EQ(maps.size(), 1);
  // The same again, a bundle of which waits for its download: its asker is gone by then.
  auto asker = std::make_unique<Object>();
  fileLoader().loadAsync(
      std::vector<std::string>{"t/a", "t/b"},
      [&](const FileLoader::AssetMap& map) { maps.push_back(map); }, asker.get());
  asker.reset();
  finishLoads();
  EXPECT_EQ(maps.size(), 1);

  std::vector<bool> results;
  const auto download = [&](const std::vector<std::string>& bundles) {
    fileLoader().DownloadBundlesAsync(bundles, 0,
                                      [&](bool success) { results.push_back(success); });
    finishLoads();
  };
  // An empty list succeeds, and names that the catalog has no bundle for, such as the asset name
  // "t/b", do not count as failures. One listed bundle that fails makes the whole answer false.
  download({});
  download({"a", "unknown", "t/b"});
  server.inject("absent", Fault::ServerError);
  download({"absent", "b"});
  EXPECT_THAT(results, ElementsAre(true, true, false));
  EXPECT_THAT(installedFiles(), ElementsAre("a", "b", "version.dat"));
}

TEST_F(Loading, ADownloadSwitchDeletesAndWithholdsItsBundles) {
  // The fourth field gives the download type, 2 for EASY_MODEL, so one switch rules both bundles.
  // They differ in the second field: with A the bundle is fetched again when it is asked for, with
  // N it is withheld until the switch is on.
  install({{"easy", {"N,A,0,2,0,1", {{"t/easy.txt", "easy"}}}},
           {"full", {"N,N,0,2,0,1", {{"t/full.txt", "full"}}}}});
  fileLoader().setDownloadModeForDLType(DL_Type::EASY_MODEL, false);
  EXPECT_THAT(installedFiles(), ElementsAre("version.dat"));
  EXPECT_EQ(loadText("t/full"), "(none)");
  EXPECT_EQ(loadText("t/easy"), "easy");

  Object screens;
  // This callback is static and outlasts the test, so it is bound to a local object whose end
  // silences it.
  AssetHost::open_download_screen =
      bind(&screens, [&](DL_Type type) { heard.emplace_back(enumName(type)); });
  for (const DL_Type type : enumValues<DL_Type>())
    fileLoader().setDownloadModeForDLType(type, true);
  EXPECT_THAT(heard, ElementsAre("EASY_MODEL", "EASY_AVATAR"));
  EXPECT_EQ(loadText("t/full"), "full");
}

TEST_F(Loading, ClearingOptionalFilesSparesTheNeededAndTheKept) {
  const std::map<std::string, std::string> some{{"t/a.txt", "A"}};
  install(
      {{"append", {kOnDemand, some}}, {"kept", {"A,A,2,0,1,1", some}}, {"normal", {kPlain, some}}});
  for (const char* name : {"append", "kept"}) fileLoader().DownloadBundleAsync(name, 0);
  finishLoads();
  writeFile(FileLoader::GetInstallDir() + "deep/stray", "?");
  // The two are the bundle append and the stray file in the folder below.
  EXPECT_EQ(fileLoader().removeAllAppendFiles(), 2);
  EXPECT_THAT(installedFiles(), ElementsAre("kept", "normal", "version.dat"));
}

// Once the loader has let its catalog go, no bundle is listed: every installed file but the
// version file is optional and stray.
TEST_F(Loading, WithoutACatalogOnlyTheVersionFileStays) {
  install({{"append", {kOnDemand, {{"t/a.txt", "A"}}}}, {"normal", {kPlain, {{"t/n.txt", "N"}}}}});
  fileLoader().DownloadBundleAsync("append", 0);
  finishLoads();
  fileLoader().finalize();
  // Removes by download type what the catalog lists, and with no catalog that is nothing.
  fileLoader().removeBundleFiles(DL_Type::EASY_MODEL);
  EXPECT_THAT(installedFiles(), ElementsAre("append", "normal", "version.dat"));
  EXPECT_EQ(fileLoader().removeAllAppendFiles(), 2);
  EXPECT_THAT(installedFiles(), ElementsAre("version.dat"));
  writeFile(FileLoader::GetInstallDir() + "deep/stray", "?");
  fileLoader().removeGabageFiles();
  EXPECT_THAT(installedFiles(), ElementsAre("version.dat"));
}

TEST_F(Loading, CachesAreClearedOnlyAboveTheMemoryThreshold) {
  Device::setFacts({.systemMemoryMegabytes = 512});
  Resources::unloadUnused();
  // The claim fills the count up to 50 << 20, that is 52428800 bytes, with what is allocated
  // already taken off. Unused resources are unloaded first, or the count could fall later. At the
  // threshold the bundle a stays, and the load of "t/b" goes above it and drops a.
  const std::string up_to_threshold = std::to_string((50 << 20) - Device::allocatedBytes());
  install({{"a", {kScrambled, {{"t/a.heavy", up_to_threshold}}}},
           {"b", {kScrambled, {{"t/b.heavy", "1"}}}}});
  loadText("t/a");
  EXPECT_EQ(cachedBundles(), 1);
  loadText("t/b");
  EXPECT_FALSE(fileLoader()._bundle_cache().isExist("a"));
  EXPECT_LT(Device::allocatedBytes(), 50 << 20);

  // Four gibibytes more is above the threshold too, however the count is kept.
  install({{"c", {kScrambled, {{"t/c.heavy", std::to_string(int64_t{4} << 30)}}}},
           {"d", {kScrambled, {{"t/d.txt", "D"}}}}});
  // Loaded first so that a bundle is there to be dropped. The 4 << 30 of the next load is
  // 4294967296, which a count of 32 bits would take for 0.
  loadText("t/d");
  loadText("t/c");
  EXPECT_FALSE(fileLoader()._bundle_cache().isExist("d"));
}

TEST_F(Loading, ASceneTablePreloadsAndRetains) {
  install({{"tables",
            {kOnDemand,
             {{"scene_asset_table/SCENE_TITLE.txt",
               "# x\nScene,SCENE_HOME\nLoadInfo,t/a\nOther,t/b"}}}},
           {"a", {kScrambled, {{"t/a.txt", "A"}, {"t/b.txt", "B"}}}}});
  const Ref<PreloadAssetsMgr> preloads = PreloadAssetsMgr::Instance();
  // Nothing can be preloaded before initialize(), nor a scene while its table is still being read.
  EXPECT_FALSE(preloads->preload());
  preloads->initialize();
  EXPECT_FALSE(preloads->preloadSceneAssets(SCENE_HOME));
  ASSERT_TRUE(stepUntil([&] { return !preloads->is_loading(); }));

  // The scenes are those of the "Scene" lines and not of the file's name. Of the lines below them
  // LoadInfo names an asset to keep, and "Other" is passed over, so "t/b" is not cached.
  EXPECT_FALSE(preloads->preloadSceneAssets(SCENE_TITLE));
  EXPECT_TRUE(preloads->preloadSceneAssets(SCENE_HOME));
  EXPECT_TRUE(fileLoader().loadFromCache("t/a"));
  EXPECT_FALSE(fileLoader().loadFromCache("t/b"));

  // Both requests name the same asset. The later one takes the place of the earlier, whose
  // callback is not called.
  for (const char* label : {"dropped", "later"}) {
    preloads->request(AssetBundleDef::RESOURCE_TYPE::TextAsset, "t/b", note(label));
  }
  preloads->preload();
  EXPECT_THAT(heard, ElementsAre("later=B"));
}

TEST_F(Loading, WithoutSceneTablesTheCountEndsAtOnce) {
  install({{"a", {kScrambled, {{"t/a.txt", "A"}}}}});
  const Ref<PreloadAssetsMgr> preloads = PreloadAssetsMgr::Instance();
  EXPECT_FALSE(preloads->is_initialized());
  preloads->initialize();
  EXPECT_TRUE(preloads->is_initialized());
  EXPECT_FALSE(preloads->is_loading());
  EXPECT_FALSE(preloads->preloadSceneAssets(SCENE_HOME));
  preloads->clear();
  EXPECT_FALSE(preloads->is_initialized());
}

TEST_F(Loading, ATableThatArrivesAfterAClearAddsNothing) {
  install({{"tables", {kOnDemand, {{"scene_asset_table/SCENE_TITLE.txt", "Scene,SCENE_HOME"}}}}});
  const Ref<PreloadAssetsMgr> preloads = PreloadAssetsMgr::Instance();
  preloads->initialize();
  ASSERT_TRUE(preloads->is_loading());
  // The table is still on its way here. When it comes it must neither mark the manager as ready
  // nor add scenes, and a second initialize() reads it afresh.
  preloads->clear();
  finishLoads();
  EXPECT_FALSE(preloads->is_initialized());
  preloads->initialize();
  ASSERT_TRUE(stepUntil([&] { return !preloads->is_loading(); }));
  // True although the table lists no asset for this scene: it is enough that the scene is named.
  EXPECT_TRUE(preloads->preloadSceneAssets(SCENE_HOME));
}

TEST_F(Loading, ASceneTableThatShipsWithTheProgramIsReadToo) {
  // Built in and in no bundle, yet the asset that it names comes out of one.
  Resources::add("scene_asset_table/SCENE_TITLE.txt", "Scene,SCENE_HOME\nLoadInfo,t/a");
  install({{"a", {kScrambled, {{"t/a.txt", "A"}}}}});
  const Ref<PreloadAssetsMgr> preloads = PreloadAssetsMgr::Instance();
  preloads->initialize();
  ASSERT_TRUE(stepUntil([&] { return !preloads->is_loading(); }));
  EXPECT_TRUE(preloads->preloadSceneAssets(SCENE_HOME));
  EXPECT_TRUE(fileLoader().loadFromCache("t/a"));
}

}  // namespace
