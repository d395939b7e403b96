/*
 * Exercises the bridges between the game and its platform: installed apps, storage folders,
 * permissions, push registration, browser calls, web sockets and a native SDK. A test puts a fake
 * behind a static pointer or connect function, calls the game-side wrapper and checks what comes
 * back through return values, callbacks or scene messages. The first test leaves the hooks empty,
 * to pin what a desktop answers. The hooks are static and outlive a test, so a test that sets one
 * clears it as its last step, while the Sdk fixture does this in its constructor and destructor.
 */
#include "assets/file_loader.h"
#include "assets/utility/storage_util.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/stored_settings.h"
#include "platform/android/native_utility.h"
#include "platform/android/ost_push_notice.h"
#include "platform/android/permission_requester.h"
#include "platform/browser/fs.h"
#include "platform/browser/page_bridges.h"
#include "platform/browser/web_socket.h"
#include "platform/sdk/varn_services.h"
#include "shared/settings/settings_mgr.h"
#include "support/world_test.h"

namespace {

using testing::ElementsAre;
using Bridges = WorldTest;

// One object plays four interfaces, and a test installs it only behind the pointer it is about.
// Its folders lie below Paths::data(), so the tests can really create, block and remove them.
struct FakePhone : AndroidPackages, AndroidStorage, PermissionPlugin, PushPlugin {
  int32_t installedCount() override { return 3; }
  // Of the three entries, 0 raises an error, 1 has an empty name and 2 is "org.partner", so a
  // search must get past both odd ones to find the app.
  std::string installedName(int32_t index) override {
    if (index == 0) fail("unreadable");
    return index == 1 ? "" : "org.partner";
  }
  bool launch(std::string_view name) override { return name == "org.partner"; }
  void openUrl(const std::string&) override {}

  std::string getFilesDir() override { return Paths::data() + "/internal"; }
  std::string getExternalFilesDir() override { return Paths::data() + "/external"; }
  std::string getExternalCacheDir() override { return Paths::data() + "/external_cache"; }
  int64_t getAvailableBytes(const std::string&) override { fail("no volume"); }

  // The answer is held back, so that a test can give the answers later and in an order of its
  // choice.
  void requestPermission(int32_t, std::string_view, bool,
                         Callback<void(bool)> on_complete) override {
    questions.push_back(on_complete);
  }

  int32_t getAppVersion() override { return version; }
  // Replies before it returns, so the object called name must already be in the scene when the
  // registration is made.
  void gcmRegister(std::string_view, std::string_view name, std::string_view handler) override {
    ++registrations;
    SceneObject::find(name)->sendMessage(handler, id);
  }

  // In the order of the requests: questions[1] answers the second one.
  std::vector<Callback<void(bool)>> questions;
  int32_t version = 5;
  int32_t registrations = 0;
  // What the next registration delivers; a test may make it empty.
  std::string id = "first";
};

TEST_F(Bridges, ADesktopHasNoAppsPermissionsOrPage) {
  EXPECT_FALSE(NativeUtility::CheckInstalled("org.partner"));
  EXPECT_FALSE(NativeUtility::BootExtApplication("org.partner"));
  // The return value alone grants the permission here; the callback fails the test if it is run as
  // well.
  EXPECT_TRUE(PermissionRequester::requestPermission({}, [] { ADD_FAILURE(); }));
  EXPECT_EQ(StorageUtil::installTargetPath(), StorageUtil::persistentDataPath());
  // The expected error is announced before the call that logs it; -1 then stands for an unknown
  // size.
  expectError("StorageUtil.GetAvailableSize() : the volume's free space is told only on Android");
  EXPECT_EQ(StorageUtil::GetAvailableSize(), -1);
  EXPECT_THAT([] { WebGLWebView("view"); }, testing::ThrowsMessage<PlatformNotSupportedError>(
                                                "WebGLWebView is only supported on WebGL."));
  EXPECT_THROW(VARNPlugin::GetDate::getDate({}), PlatformNotSupportedError);
  // A request that could not be made waits for no reply.
  EXPECT_EQ(VARNPlugin::VarnAdaptorBehaviour::listenerCount(), 0u);

  WebSocket socket("wss://host", "game");
  socket.Connect();
  // Reading the error takes it away, so the second call finds none.
  EXPECT_TRUE(socket.error());
  EXPECT_FALSE(socket.error());
  // The scheme is checked on construction, before there is any attempt to connect.
  EXPECT_THROW(WebSocket("ftp://host", ""), std::invalid_argument);
}

TEST_F(Bridges, AppsAreFoundByTheirExactNamePastAnUnreadableOne) {
  AndroidPackages::current = makePtr<FakePhone>();
  EXPECT_TRUE(NativeUtility::CheckInstalled("org.partner"));
  EXPECT_FALSE(NativeUtility::CheckInstalled("org.Partner"));
  // Entry 1 does have an empty name, so a plain comparison would wrongly find this one.
  EXPECT_FALSE(NativeUtility::CheckInstalled(""));
  AndroidPackages::current = nullptr;
}

TEST_F(Bridges, StorageIsExternalUnlessThatFailsOrDataLiesInside) {
  AndroidStorage::current = makePtr<FakePhone>();
  const std::string internal = Paths::data() + "/internal", external = Paths::data() + "/external";
  EXPECT_EQ(StorageUtil::installTargetPath(), external);
  // The mere presence of the patch folder moves the install target inside; the persistent data
  // path is not affected by it.
  makeFolder(internal + "/patch");
  EXPECT_EQ(StorageUtil::installTargetPath(), internal);
  EXPECT_EQ(StorageUtil::persistentDataPath(), external);

  removeFolder(external);
  // A plain file now holds the external folder's name, so the folder cannot be used. The cache
  // path falls back to the internal folder too, although external_cache itself is not blocked.
  writeFile(external, "in the way");
  StorageUtil::Initialize();
  EXPECT_EQ(StorageUtil::temporaryCachePath(), internal);
  // The text raised by the fake ends up in the log, and the caller gets -1 instead of an
  // exception.
  expectError("StorageUtil.GetAvailableSize() : no volume");
  EXPECT_EQ(StorageUtil::GetAvailableSize(), -1);
  AndroidStorage::current = nullptr;
}

// The bundles that an earlier install left in the internal folder go, and what is kept beside
// them is still found there.
TEST_F(Bridges, TheUpkeepEmptiesTheOlderBundleFolderAndKeepsTheInstallTarget) {
  AndroidStorage::current = makePtr<FakePhone>();
  const std::string internal = Paths::data() + "/internal";
  writeFile(internal + "/patch/old/bundle", "old");
  writeFile(internal + "/save/resume", "battle");
  ASSERT_EQ(FileLoader::GetOldDataDir(), internal + "/patch/");
  // If both were the same folder, the checks below could not tell that the old one and the new one
  // were each emptied.
  ASSERT_NE(FileLoader::GetOldDataDir(), FileLoader::GetInstallDir());
  writeFile(FileLoader::GetInstallDir() + "bundle", "new");

  fileLoader().initialize();
  fileLoader().removeAllFiles();
  EXPECT_FALSE(fileExists(internal + "/patch/old/bundle"));
  EXPECT_FALSE(fileExists(FileLoader::GetInstallDir() + "bundle"));
  EXPECT_EQ(StorageUtil::installTargetPath(), internal);
  EXPECT_TRUE(fileExists(internal + "/save/resume"));
  AndroidStorage::current = nullptr;
}

TEST_F(Bridges, EachPermissionAnswerReachesItsOwnRequest) {
  const auto phone = makePtr<FakePhone>();
  PermissionPlugin::current = phone;
  std::vector<bool> answers;
  // A request without a callback still counts as pending until it is answered.
  PermissionRequester::requestPermission({}, nullptr);
  PermissionRequester::requestPermission({}, [&](bool granted) { answers.push_back(granted); });
  // The second question is answered first: its callback gets true, and the first request is the
  // one left pending.
  phone->questions[1](true);
  EXPECT_EQ(PermissionRequester::pendingCount(), 1u);
  phone->questions[0](false);
  EXPECT_THAT(answers, ElementsAre(true));
  PermissionPlugin::current = nullptr;
}

TEST_F(Bridges, PushRegistersOncePerAppVersionAndKeepsItsIdOverAnEmptyOne) {
  const auto phone = makePtr<FakePhone>();
  PushPlugin::current = phone;
  fileLoader().initialize();
  SettingsMgr::Instance()->initialize({});
  // The last column is the running total of registrations. Version 5 registers and gets "first";
  // version 5 again restores the stored id without asking, so "unasked" is never delivered;
  // version 6 registers a second time, but its empty reply does not replace "first".
  for (const auto& [version, id, registrations] :
       {std::tuple(5, "first", 1), {5, "unasked", 1}, {6, "", 2}}) {
    phone->version = version;
    phone->id = id;
    // Cleared in each round, so that a token found afterwards must have been set in that round.
    SettingsMgr::Instance()->settings()->token.clear();
    // Instance() creates the service and getInstance() below only looks for it: after two steps it
    // has removed itself, and the next round starts a new one.
    ServiceLocator<OstPushNotice>::Instance();
    step(2);
    EXPECT_EQ(phone->registrations, registrations);
    EXPECT_EQ(SettingsMgr::Instance()->settings()->token, "first");
    EXPECT_FALSE(ServiceLocator<OstPushNotice>::getInstance());
  }
  PushPlugin::current = nullptr;
}

TEST_F(Bridges, ASyncIsPendingOnlyInsideItsCallback) {
  bool was_pending = false;
  // The callback runs before Syncfs() returns, so the sync is pending inside it and complete by
  // the time the caller has its id.
  const int32_t id =
      FS::Syncfs([&](bool success) { was_pending = success && !FS::IsAllComplete(); });
  EXPECT_TRUE(was_pending);
  EXPECT_TRUE(FS::IsComplete(id));
  EXPECT_EQ(FS::Syncfs(), id + 1);
  stepSeconds(2.5);
  EXPECT_EQ(FS::GetProcessText("Saving"), "Saving..  ");
}

TEST_F(Bridges, CookiesAreSplitIntoPairs) {
  // The blank after a separator is dropped, "flag" is left out for having no value, and the first
  // of two equal names wins, so a stays 1.
  EXPECT_EQ(Cookie::Parse("a=1; b=2;flag;a=3"), (TextMap{{"a", "1"}, {"b", "2"}}));
  EXPECT_TRUE(Cookie::Parse("").empty());
}

TEST_F(Bridges, AWebSocketStreamGoesMessageByMessage) {
  struct Echo : WebSocketConnection {
    // Echoes within send(), so a flushed message can be read back at once.
    void send(std::string_view bytes) override { events.on_message(std::string(bytes)); }
    void close() override {}
    Events events;
  };
  WebSocketConnection::connect = [](auto&, auto&, WebSocketConnection::Events events) {
    auto echo = std::make_unique<Echo>();
    echo->events = std::move(events);
    return echo;
  };
  WebSocket socket("ws://host", "game");
  socket.Connect();
  WebSocketStream stream = socket.GetStream();
  // The length is given because the text would otherwise end at its first zero byte. The two
  // trailing zeros do not come back: the reads give 2 bytes and then 1, which is "abc".
  stream.Write(std::string_view("abc\0\0", 5));
  stream.Flush();
  // Nothing has been written since the first flush, so this must add no message; DataAvailable()
  // below confirms it.
  stream.Flush();
  std::array<char, 2> buffer{};
  EXPECT_EQ(stream.Read(buffer), 2u);
  EXPECT_EQ(stream.Read(buffer), 1u);
  EXPECT_EQ(buffer[0], 'c');
  EXPECT_FALSE(stream.DataAvailable());
  WebSocketConnection::connect = nullptr;
}

class Sdk : public WorldTest {
 protected:
  using Receiver = VARNPlugin::VarnAdaptorBehaviour;

  // Keeps the key of the latest request, which is what a reply needs to find its listener.
  struct Fake : VARNPlugin::NativeSdk {
    std::string libType() override { return "OTHER"; }
    void getDate(Text, Text key) override { last_key = key; }
    void getNews(Text, Text key) override { last_key = key; }
    void getCampInfo(Text, Text key, int32_t) override { last_key = key; }
    std::string getDefaultSavePath() override { return {}; }
    // Reports the download as started as long as it was given a key.
    bool startResourceDownload(Text, Text key, Text, bool, bool, Text) override {
      return !(last_key = key).empty();
    }
    void cancelResourceDownload(Text) override {}
    std::string last_key;
  };

  Sdk() { VARNPlugin::NativeSdk::current = sdk; }
  ~Sdk() override { VARNPlugin::NativeSdk::current = nullptr; }
  // Wraps the members in an object addressed to the latest request. They are passed without outer
  // braces and must hold at least one pair, as a comma precedes them.
  void reply(std::string_view members) {
    receiver->onReceivedFromNativePlatform(
        fmt::format(R"({{"apiid": "{}", {}}})", sdk->last_key, members));
  }

  Ptr<Fake> sdk = makePtr<Fake>();
  Ref<Receiver> receiver = SceneObject::create("Any")->addComponent<Receiver>();
};

TEST_F(Sdk, AnotherLibraryHasNoNews) {
  std::string heard;
  // The library type is checked first: the callback gets code 9 during the call, and no listener
  // is left waiting.
  VARNPlugin::News::getNews(
      [&](int32_t result, const std::string& message, auto& site, auto&, auto&) {
        heard = fmt::format("{} {} {}", result, message, site.has_value());
      });
  EXPECT_EQ(heard, "9 not available because lib is OTHER false");
  EXPECT_EQ(Receiver::listenerCount(), 0u);
}

TEST_F(Sdk, AReplyOfTheWrongShapeIsDroppedAndTheNextOneHeard) {
  VARNPlugin::Items<VARNPlugin::CampInfoInfo> heard;
  VARNPlugin::CampInfo::getCampInfo({}, [&](int32_t, auto&, auto& items) { heard = items; });
  // Four bad replies: broken JSON, an unknown key, a result that is no whole number and a list
  // entry that is no object. The listener has to outlast them all to hear the good one below.
  receiver->onReceivedFromNativePlatform("[");
  receiver->onReceivedFromNativePlatform(R"({"apiid": "unknown"})");
  reply(R"("result": 0.5)");
  reply(R"("result": 0, "camplist": [7])");
  EXPECT_FALSE(heard);

  reply(
      R"("result": 0, "camplist": [{"campaignname": "Spring", "status": 4294967297, "membertype": 0,
           "campaigntype": 0, "startdate": "2024-02-29 08:05:00", "enddate": "2023-02-29 08:05:00"}])");
  const VARNPlugin::CampInfoInfo& campaign = heard.value().at(0);
  EXPECT_EQ(campaign.campaignName, "Spring");
  // 4294967297 is 2^32 + 1, and its lower 32 bits are 1.
  EXPECT_EQ(campaign.status, 1);
  EXPECT_EQ(campaign.startDate.value().Day(), 29);
  // 2023 had no 29 February: an impossible date is left empty without costing the rest of the
  // reply.
  EXPECT_FALSE(campaign.endDate);
}

TEST_F(Sdk, ADownloadIsHeardUntilItCompletes) {
  std::vector<int64_t> heard;
  VARNPlugin::ResourceDownload download;
  download.startDownload(
      "voices", true, false, "",
      [&](int32_t, int32_t, auto&, int64_t length, int64_t, int32_t) { heard.push_back(length); },
      [&](int32_t result, auto&) { heard.push_back(result); });
  // Every notice carries a result: one of the wrong type abandons a progress notice too.
  reply(R"("result": "0", "message": "", "ntctype": "progress", "length": 5)");
  // The first pass ends with a completion, which drops the listeners, so the second pass adds
  // nothing to what was heard.
  for (int pass = 0; pass < 2; ++pass) {
    reply(
        R"("result": 0, "message": "", "ntctype": "progress", "rscindex": 0, "rscmax": 1, "filename": "a", "length": 4294967297, "totallength": 9, "percentage": 1)");
    reply(R"("result": 3, "message": "", "ntctype": "complete")");
  }
  // The length is carried in 64 bits, so it arrives whole where the campaign status above was cut
  // down.
  EXPECT_THAT(heard, ElementsAre(4294967297, 3));
}

// A download that the SDK refuses to start will send nothing: its listeners are dropped.
TEST_F(Sdk, ARefusedDownloadLeavesNoListenersBehind) {
  struct Refusing : Fake {
    bool startResourceDownload(Text, Text, Text, bool, bool, Text) override { return false; }
  };
  // Takes the place of the fixture's fake; the destructor clears the pointer whichever of the two
  // is installed.
  VARNPlugin::NativeSdk::current = makePtr<Refusing>();
  VARNPlugin::ResourceDownload download;
  EXPECT_FALSE(download.startDownload("voices", true, false, "", {}, {}));
  EXPECT_EQ(Receiver::listenerCount(), 0u);
}

}  // namespace
