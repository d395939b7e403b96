/*
 * Boots the app against a sandbox server under a virtual clock and gives tests the steps to log
 * in, install content, move between scenes and delay downloads. launchInto() is the usual way in:
 * it makes a user if there is none, starts in a blank scene, logs in, installs content and then
 * enters the scene asked for. Waiting goes through `player`, and most steps return only when their
 * effect is there. Users and scene resources have to be set up before the launch or scene change
 * that needs them.
 */
#include "support/app_test.h"

#include <filesystem>

#include "app/core/app.h"
#include "app/core/app_init.h"
#include "app/scene/scene_base_behaviour.h"
#include "app/session/stored_progress.h"
#include "assets/archives/cpk_mgr.h"
#include "assets/catalog/file_catalog.h"
#include "assets/download/download_mgr.h"
#include "assets/file_loader.h"
#include "assets/local_content.h"
#include "assets/utility/scramble.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/render/camera.h"
#include "net/login_mgr.h"
#include "shared/global/global.h"
#include "shared/settings/settings_mgr.h"
#include "shared/text/str_table.h"
#include "ui/effects/screen_effect_mgr.h"

namespace {

constexpr std::string_view kDeviceId = "00000000-0000-4000-8000-000000000001";
constexpr std::string_view kBlankScene = "Blank";
// Stands for an account that this test's own sandbox does not keep.
constexpr int32_t kOtherServersUser = -1;

}  // namespace

// The date is fixed before anything runs, so times are the same in every run. A text missing from
// the tables fails the test wherever it is looked up.
AppTest::AppTest(const SandboxHost::Options& sandbox) : server(sandbox) {
  Time::setVirtualDate(kStartTime);
  StrTable::missing_text += bind(&m_listener, [](int32_t group, int32_t sub_id, int32_t id) {
    ADD_FAILURE() << "missing text " << group << "," << sub_id << "," << id;
  });
}

void AppTest::launch(std::string_view first_scene) {
  // Goes in before the boot, so the app already has the chosen server's settings as it starts.
  SettingsMgr::Instance()->addOverrides(other_server_overrides.empty() ? server.settingsOverrides()
                                                                       : other_server_overrides);
  AppInit::boot(first_scene);
  player.waitFor([&] { return Scenes::find(first_scene) || App::Instance(); }, "the first scene");
  // The first scene can come up without an App, and then there is no scene manager or fade to wait
  // for.
  if (!App::Instance()) return;
  player.waitFor([] { return sceneMgr().step_none() && !ScreenEffectMgr::Instance()->isFade(); },
                 "the fade-in");
}

void AppTest::quit() {
  // The date is read before the reset and put back after it, so a second launch goes on from the
  // moment of quitting and not from kStartTime.
  const double date = Time::unixNow();
  World::reset();
  Time::setVirtualDate(date);
}

// Call before launch(). The device keeps the same id that the sandbox registers, which is how the
// login finds this user; both the key and the value are stored encrypted.
int32_t AppTest::createUser() {
  StoredSettings::setString(AES2::EncryptRJ256(Global::key_uuid), AES2::EncryptRJ256(kDeviceId));
  StoredProgress::set_firstDownloadComplete(true);
  return m_user_id = server.createUser(kDeviceId);
}

void AppTest::useDevice(std::string_view uuid) {
  StoredSettings::setString(AES2::EncryptRJ256(Global::key_uuid), AES2::EncryptRJ256(uuid));
  StoredProgress::set_firstDownloadComplete(true);
  // Any value other than 0 keeps launchInto() from creating a sandbox user over this device id.
  m_user_id = kOtherServersUser;
}

void AppTest::installArchives(const std::vector<std::string>& names) {
  const auto isDone = [] { return !DownloadMgr::Instance()->is_busy(); };
  // The lists must have arrived before archives are asked for by name, so the two downloads are
  // waited for separately.
  CPKMgr::Instance()->downloadCsv({});
  CPKMgr::Instance()->downloadPatchText({});
  player.waitFor(isDone, "the lists of archives");
  CPKMgr::Instance()->downloadCpkFiles(names);
  player.waitFor(isDone, "the archives");
}

void AppTest::launchInto(SCENE_ID scene, int32_t page, int64_t page_data) {
  if (m_user_id == 0) createUser();
  // The app starts in an empty scene so that the scene under test is first entered with the user
  // and the content in place.
  setScene(kBlankScene, R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
  launch(kBlankScene);
  logIn();
  installLocalContent();
  App::Instance()->initializeAssetsReq({});
  sceneMgr().setNextSceneID(scene, {.page_id = page, .page_data = page_data});
  waitForScene(scene);
}

void AppTest::logIn() {
  const Ref<LoginMgr> login = LoginMgr::Instance();
  login->login({}, true);
  player.waitFor([&] { return login->is_login(); }, "the login");
  // Connecting takes the session's values. Its routing is left out, as the test names the scene.
  sceneMgr().before_change_scene_callback += bind(&m_listener, [] { return false; });
  SettingsMgr::Instance()->settings()->download_patch = false;
  login->connect(bind(GameMgr::Instance(), &GameMgr::onConnect));
  player.waitFor([&] { return login->is_connect(); }, "the connection");
  // Without this the callback would go on refusing scene changes, the one in launchInto()
  // included. It removes every callback registered there, so a test should add its own after the
  // login.
  sceneMgr().before_change_scene_callback.clear();

  gameMgr().HomeShowSend();
  // The record is null until the reply to HomeShow has come.
  player.waitFor([] { return bool(gameMgr().user_info()); }, "the user record");
}

void AppTest::waitForScene(SCENE_ID scene) {
  // The id alone can match while the transition is still running, when input may come too early.
  player.waitFor([&] { return sceneMgr().isNowSceneID(scene) && sceneMgr().step_none(); },
                 fmt::format("the scene {}", scene::nameOf(scene)));
}

void AppTest::passHomeNotices() {
  player.wait(1);
  // Notices may follow one another, so the screen is looked at again a second after each is
  // closed. Returns at once when none is up after the first second.
  while (player.canSee("OK")) {
    player.tap("OK");
    player.wait(1);
  }
}

void AppTest::openFromTheBattleMenu(const std::string& page, const std::string& entry,
                                    SCENE_ID scene) {
  player.tap("Menu_Battle");
  player.wait(0.4);
  player.tap(page);
  player.wait(0.4);
  player.tap(entry);
  waitForScene(scene);
}

// Takes effect when the scene is next loaded, so call it before going there. The name "Blank"
// becomes scenes/Blank.xml.
void AppTest::setScene(std::string_view name, std::string_view content) {
  Resources::add(fmt::format("scenes/{}.xml", name), fmt::format("<Scene>{}</Scene>", content));
}

// Looks at the direct children of the UI camera's object, not deeper. Gives null without a camera
// or a match.
Ref<SceneObject> AppTest::subSceneHolder(std::string_view name) {
  const Ref<Camera> camera = Global::getUICamera();
  if (!camera) return nullptr;
  for (const Ref<SceneObject>& child : camera->object()->children()) {
    if (child->name() == name) return child;
  }
  return nullptr;
}

// Makes an installed bundle come from the server again, after `seconds`. The file is read, then
// deleted and dropped from the cache, so the next load has to download it. Returns the bundle's
// name, or an empty string with a recorded failure, which does not stop the test.
std::string AppTest::serveBundleLate(const std::string& asset, double seconds,
                                     bool clear_retained) {
  FileCatalog& catalog = *fileLoader()._catalog();
  const std::optional<AssetInfo> info = catalog.GetAssetInfo(asset);
  const Ptr<BundleInfo> bundle = info ? catalog.GetBundleInfo(info->bundle_name) : nullptr;
  if (!bundle) {
    ADD_FAILURE() << "no bundle holds " << asset;
    return "";
  }
  const std::string installed = fileLoader()._install_dir() + info->bundle_name;
  std::string bytes = readFile(installed);
  // Scrambled before the checksum and the size are taken, because the catalog must describe the
  // bytes as they are sent.
  Utility::Scramble::Encode(bytes);
  bundle->settings.compress = true;
  bundle->patch_crc = crc32Of(bytes);
  bundle->size = static_cast<int64_t>(bytes.size());
  removeFile(installed);
  fileLoader().clearCache(clear_retained);
  Fault late = Fault::raw(bytes);
  late.delay_seconds = seconds;
  // The server may name the bundle without its folder.
  server.inject(std::filesystem::path(info->bundle_name).filename().string(), late);
  return info->bundle_name;
}
