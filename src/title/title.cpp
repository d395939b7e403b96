/*
 * Runs the title scene from its first frame to the touch prompt. Once the display is ready and the
 * sound manager stands by, it plays the logos one after another and then shows the title picture;
 * a confirmed device id skips the logos. The status field steers this: the update loop and the
 * touch handlers read it to decide whether to start, go to the next logo or ignore the input. Old
 * downloads, login state and stalled patches are cleared on the way in, so that the next login
 * starts afresh. A touch on the prompt hands over to the account check.
 */
#include "title/title.h"

#include "app/core/app.h"
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "app/session/stored_progress.h"
#include "app/sound/sound_mgr.h"
#include "assets/catalog/file_catalog.h"
#include "assets/file_loader.h"
#include "assets/patch_system.h"
#include "cards/box/card_warehouse_mgr.h"
#include "engine/core/world.h"
#include "engine/input/pointer.h"
#include "engine/io/files.h"
#include "engine/io/stored_settings.h"
#include "engine/widgets/native_dialog.h"
#include "net/login_mgr.h"
#include "platform/android/permission_requester.h"
#include "platform/web/web_mgr.h"
#include "shared/global/const.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"
#include "title/device_id.h"
#include "title/intro/intro_mgr.h"
#include "title/save_data_mgr.h"

REGISTER_COMPONENT(Title);

namespace {

using Texts = StaticStrTable;

constexpr std::string_view kTitleTemplate = "Title_TitleBase";
constexpr std::string_view kLogoClip = "Title_Logo_Disp_00";
constexpr std::string_view kVersionKey = "TitleVersionKey";

// Hiding only deactivates the object. Showing also starts the animation, so a call on a part that
// is already visible calls play again.
void showPlaying(Ref<Animation> part, bool is_shown) {
  part->object()->setActive(is_shown);
  if (is_shown) part->play();
}

// The explanation is forced on the player only in the very first run.
void requestAccountsPermission() {
  constexpr std::string_view kAskedKey = "PermissionRequested";
  // The flag is stored before the request goes out, so a run that ends while the question is still
  // open counts as the first one all the same.
  const bool is_first = StoredSettings::getInt(kAskedKey) == 0;
  if (is_first) {
    StoredSettings::setInt(kAskedKey, 1);
    StoredSettings::save();
  }
  PermissionRequester::requestPermission(
      PermissionRequester::PermissionName::GET_ACCOUNTS, Texts::format(Texts::SYSTEM, 20, 0),
      is_first, [](bool granted) { Dbg::Log(formatText("GET_ACCOUNTS : {0}", granted)); });
}

// "123,456,789". One of another length stays as it is.
std::string grouped(const std::string& id) {
  // The check also guards the cuts below, as substr throws when its start lies past the end of a
  // short id.
  if (std::ssize(id) != Const::INVITEID_MAX) return id;
  return fmt::format("{},{},{}", id.substr(0, 3), id.substr(3, 3), id.substr(6));
}

// The intro cannot go on from a patch that has lost its downloads.
void dropStalledPatch() {
  const Ref<PatchSystem> patch = ServiceLocator<PatchSystem>::getInstance();
  // Only a patch that says it is updating while the download manager sits idle counts as stalled;
  // one still loading is left alone. The stored intro step then goes back to the download, where
  // the intro can begin again.
  if (!patch || !patch->isUpdating() || DownloadMgr::Instance()->is_busy()) return;
  ServiceLocator<IntroMgr>::delete_();
  patch->reset();
  StoredProgress::set_introStep(toInt(IntroMgr::STEP::INTRO_DOWNLOAD_C0));
}

// The patch system may not exist yet and is then passed over, while the download manager is
// released in either case.
void stopDownloads() {
  if (const auto patch = ServiceLocator<PatchSystem>::getInstance()) patch->reset();
  DownloadMgr::Instance()->release();
}

void applySkipTutorial() {
#ifndef NDEBUG
  if (!Title::ms_skip_tutorial) return;
  // With the patch download switched on, the flag is taken back and the stored intro step stays
  // untouched.
  if (SettingsMgr::Instance()->settings()->download_patch) {
    Title::ms_skip_tutorial = false;
    return Dbg::LogWarning("skip_tutorial Flag Exchanged False!!");
  }
  StoredProgress::set_introStep(toInt(IntroMgr::STEP::INTRO_USERCREATE));
#endif
}

}  // namespace

void Title::onCreate() {
  TPlacedSingleton::onCreate();
  // Runs before the template is requested, so that caches, catalog and source address are already
  // reset when the loading begins.
  forgetDownloads();
  UIMgr::create2DAsync(kTitleTemplate, Global::ANCHOR::C, Global::LAYER::N,
                       bind(this, &Title::adoptTitleBase), this);
}

// The next login may lead to another patch source.
void Title::forgetDownloads() {
  FileLoader& loader = fileLoader();
  loader.clearAllCache();
  loader.ClearLocalStorage();
  loader.clearCatalog();
  loader.setSourceURL("");
  const std::string picture = FileLoader::modifyAssetName(UIMgr::getAssetPath(kTitleTemplate));
  if (const auto info = loader._catalog()->GetAssetInfo(picture)) {
    ClearOldTitleBase(info->bundle_name);
  }
  stopDownloads();
}

void Title::ClearOldTitleBase(const std::string& bundleName) {
  // The version is noted only after the removal. While the stored version matches the running one,
  // the file is kept.
  if (StoredSettings::getString(kVersionKey) == AppInfo::GetVersionName()) return;
  removeFile(joinPath(FileLoader::GetInstallDir(), bundleName));
  StoredSettings::setString(kVersionKey, AppInfo::GetVersionName());
}

// Without a picture the current one stays. Otherwise the new one takes over the visibility of the
// old: it starts playing if the title is already on screen, and stays hidden while the logos run,
// until showTitle brings it up.
void Title::adoptTitleBase(Ref<SceneObject> picture) {
  if (!picture) return;
  const Ref<Animation> replaced =
      std::exchange(Title_TitleBase, picture->getComponent<Animation>());
  showPlaying(Title_TitleBase, replaced->object()->activeSelf());
  destroy(replaced->object());
}

// Whatever wall or filter an error has left behind would block the prompt.
void Title::onRenditionEnd() { ScreenEffectMgr::Instance()->clear(); }

Routine Title::PreStart() {
  sceneMgr().rendition_end_callback += bind(this, &Title::onRenditionEnd);
  co_await nextFrame();
}

// applySkipTutorial has to come after dropStalledPatch, because both may write the intro step and
// the later write is the one that holds.
Routine Title::PostStart() {
  gameMgr().initialize();
  LoginMgr::Instance()->clear();
  requestAccountsPermission();
  showInviteID();
  dropStalledPatch();
  webMgr().closeWeb();
  warehouseMgr().clear();
  applySkipTutorial();
  co_await nextFrame();
}

void Title::showInviteID() {
  const std::string id = SaveDataMgr::Instance()->getInviteID();
  inviteID_label->set_text(id.empty() ? "" : Texts::format(Texts::TITLE, 0, 20, grouped(id)));
}

// Starts at once if the sound is ready. If not, the status stays at INIT and OnUpdate asks again
// until it is.
void Title::notifyUpdateDisplay() {
  status = TitleStatus::INIT;
  for (const Ref<Animation>& logo : Title_Logo) showPlaying(logo, false);
  showPlaying(Title_Connect, false);
  if (isAppStandby()) TitleStart();
}

// TitleStart moves the status on to LOGO or TITLE, so the first branch does not start the scene
// twice. The second moves on when the clip of the current logo has ended.
void Title::OnUpdate() {
  if (status == TitleStatus::INIT && isAppStandby()) {
    TitleStart();
  } else if (status == TitleStatus::LOGO && !Title_Logo.at(logo_count)->isPlaying(kLogoClip)) {
    skipLogo();
  }
}

bool Title::isAppStandby() { return ServiceLocator<SoundMgr>::Instance()->isStandBy(); }

void Title::TitleStart() {
  app_ver_label->set_text(formatText(APP_VER_STRING_FORMAT, AppInfo::GetVersionName()));
  // The version text is set before this exit, as both ways lead to a screen that shows it.
  if (DeviceId::isConfirmed()) return returnToStart();

  status = TitleStatus::LOGO;
  logo_count = 0;
  showLogo();
  setTouchScreen(false);
  setUIComponents(false);
  setActiveVersionText(false);
  Pointer::set_fallThrough(object());
}

void Title::showLogo() { showPlaying(Title_Logo.at(logo_count), true); }

// With two logos, the first call hides logo 0 and shows logo 1, and the second hides logo 1 and
// opens the title. The count then equals the size and is no longer a valid index; the change of
// status to TITLE keeps OnUpdate and OnClick from calling again.
void Title::skipLogo() {
  showPlaying(Title_Logo.at(logo_count++), false);
  logo_count < Title_Logo.size() ? showLogo() : showTitle();
}

// Nothing that the last login has set going may lead on from here, as it has no catalog any more.
void Title::returnToStart() {
  LoginMgr::Instance()->clear();
  if (const auto intro = ServiceLocator<IntroMgr>::getInstance()) intro->halt();
  stopDownloads();
  App::Instance()->postponeReload();
  fileLoader().clearCatalog();
  showTitle();
}

void Title::showTitle() {
  // A picture that is already visible is not played again, as when returnToStart is called from
  // the prompt.
  if (!Title_TitleBase->object()->activeSelf()) showPlaying(Title_TitleBase, true);
  setActiveVersionText(true);
  waitForTouch();
}

void Title::waitForTouch() {
  status = TitleStatus::TITLE;
  setTouchScreen(true);
  setUIComponents(false);
  showPlaying(Title_Connect, false);
}

void Title::setTouchScreen(bool flag) {
  showPlaying(Title_Touch_Screen, flag);
  resource_repair_btn->setActive(flag);
}

void Title::setActiveVersionText(bool is_active) {
  app_ver_label->object()->setActive(is_active);
  inviteID_label->object()->setActive(is_active);
}

void Title::setUIComponents(bool /*flag*/) {
  // Being static, it looks up the current title and does nothing when there is none.
  if (const Ref<Title> title = getInstance()) title->Title_Btn_Bridge->setActive(false);
}

void Title::OnClick() {
  // The comparison relies on the order of the enum: LOADING and INIT come before LOGO, so touches
  // are ignored until the scene has started. Later ones sound, but only during LOGO do they skip,
  // one logo at a time.
  if (status < TitleStatus::LOGO) return;
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00);
  if (status == TitleStatus::LOGO) skipLogo();
}

void Title::OnStartLogin() {
  if (status >= TitleStatus::LOGO && !DeviceId::current().empty()) AuthCheck();
}

void Title::OnOpenBridgeWeb() {
  if (status < TitleStatus::LOGO) return;
  if (DeviceId::current().empty()) {
    return Dbg::LogWarning("BridgeURL::Open Failed! UUID is null or empty");
  }
  // The id is kept even when the address turns out to be empty and no page opens.
  DeviceId::keepUnconfirmed();
  if (const std::string url = Global::TOLV_BRIDGE_UPDATE_URL(); !url.empty()) {
    webMgr().openWeb(url, false);
  }
}

void Title::notifyBack() {
  // Takes down the question of an earlier press first, so that repeated presses do not pile up
  // dialogs. The captions are set before the new one is asked.
  NativeDialog::dismiss(last_dialog_id);
  NativeDialog::setCaptions(Texts::format(Texts::COMMON, 0, 0), Texts::format(Texts::COMMON, 0, 10),
                            Texts::format(Texts::COMMON, 0, 12));
  last_dialog_id = NativeDialog::ask(Texts::format(Texts::SYSTEM, 10, 0), [](bool decided) {
    if (decided) World::requestQuit();
  });
}

void Title::onAppFocus(bool focusStatus) {
  Dbg::Log(formatText("Title Focus :{0}", focusStatus));
  if (focusStatus) followBridge();
}

void Title::onAppPause(bool pauseStatus) {
  Dbg::Log(formatText("{0}", pauseStatus));
  // The flag is true on going into the background, so false is the return, matching a gained focus
  // above.
  if (!pauseStatus) followBridge();
}

// The player may come back from having linked an account, and goes on from the prompt.
void Title::followBridge() {
  if (!StoredProgress::hasJustBridged()) return;
  setTouchScreen(true);
  setUIComponents(false);
}
