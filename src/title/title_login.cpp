#include "app/core/app.h"
#include "app/scene/download_scene.h"
#include "app/session/game_mgr.h"
#include "app/session/stored_progress.h"
#include "assets/archives/cpk_mgr.h"
#include "assets/file_loader.h"
#include "assets/patch_system.h"
#include "cards/box/card_mgr.h"
#include "engine/widgets/native_dialog.h"
#include "net/login_mgr.h"
#include "platform/web/web_mgr.h"
#include "shared/secrets/secrets.h"
#include "shared/text/str_table.h"
#include "title/device_id.h"
#include "title/intro/intro_mgr.h"
#include "title/title.h"
#include "ui/dialogs/cmn_window01.h"
#include "ui/dialogs/dialog_mgr.h"

namespace {

using Texts = StaticStrTable;
using Category = PatchSystem::Category;

constexpr std::string_view kCrashReportSwitchKey = "CrashReportEnabled";
constexpr std::string_view kCrashReportUserKey = "CrashReportUser";

const SettingsMgr::Settings& settings() { return *SettingsMgr::Instance()->settings(); }

// A crash reporter reads these. It never learns the user's id itself.
void storeCrashReportUser() {
  const std::string user =
      Secrets::hash(std::to_string(gameMgr().user_id()), Secrets::get().crash_report_salt);
  StoredSettings::setInt(kCrashReportSwitchKey, settings().enable_crash_report);
  StoredSettings::setString(kCrashReportUserKey, user);
  StoredSettings::save();
}

// An intro that is under way has to fetch its data again.
void rewindIntro() {
  const int32_t download_step = toInt(IntroMgr::STEP::INTRO_DOWNLOAD_C0);
  if (StoredProgress::introStep() < download_step) return;
  StoredProgress::set_introStep(download_step);
  StoredSettings::save();
}

}  // namespace

std::string Title::APP_URL() {
  return settings().zelk ? "https://market.marvento.example/dravel"
                         : "https://store.example/dravel";
}

void Title::Login() {
  status = TitleStatus::GAME_LOGIN;
  setTouchScreen(false);
  UUIDLogin();
}

void Title::UUIDLogin() {
  DeviceId::keepUnconfirmed();
  LoginMgr::Instance()->login(bind(this, &Title::onLogin), true);
}

void Title::onLogin(int32_t res_code) {
  if (showSpecialRefusal(res_code)) return;
  if (res_code != 0) {
    DialogMgr::Instance()->openErrorDialogDefault(LoginMgr::refusalText(res_code),
                                                  ERROR_DIALOG_CB::GOTO_TITLE);
    return returnToStart();
  }

  DeviceId::saveUUID();
  webMgr().closeWeb();
  storeCrashReportUser();
  Title_Connect->object()->setActive(true);
  Title_Connect->play("Title_Connect_Loop_00");
  setTouchScreen(false);
  DownloadMgr::Instance()->set__pause(false);
  cardMgr().release();
  settings().download_patch ? requestPatchList() : StartConnect();
  status = TitleStatus::DOWNLOAD_DATA;
}

bool Title::showSpecialRefusal(int32_t res_code) {
  if (res_code == kNewVersion) NewVersionConfirm(res_code);
  if (res_code == kMaintenance) visitDownloadScene(DownloadSceneMode::MAINTENANCE);
  return res_code == kNewVersion || res_code == kMaintenance;
}

void Title::NewVersionConfirm(int32_t res_code) {
  const auto on_answer = [this](bool decided) {
    if (decided) Device::openUrl(APP_URL());
    if (decided && !StoredProgress::isFirstDownloadComplete()) {
      StoredProgress::forgetIntroStep();
      StoredSettings::save();
    }
    returnToStart();
  };
  const std::string ok = Texts::format(Texts::COMMON, 0, 0);
  NativeDialog::setCaptions(ok, Texts::format(Texts::COMMON, 0, 10), ok);
  NativeDialog::notify("", LoginMgr::refusalText(res_code), bind(this, on_answer));
}

void Title::requestPatchList() {
  Ref<PatchSystem> patch = ServiceLocator<PatchSystem>::getInstance();
  if (patch) {
    patch->setSourceURL(fileLoader()._source_url());
  } else {
    patch = ServiceLocator<PatchSystem>::Instance();
    patch->initialize(fileLoader()._catalog(), fileLoader()._source_url());
  }
  patch->requestPatchList(bind(this, &Title::onRecvPatchList));
}

void Title::onRecvPatchList(bool result) {
  if (!result) return onUpdateFailed();
  const Ref<PatchSystem> patch = ServiceLocator<PatchSystem>::Instance();
  if (patch->getUpdateBundles(toInt(Category::CONTAINER)).empty()) {
    const bool lacks_first_chapter = !patch->getUpdateBundles(toInt(Category::TUTORIAL)).empty();
    if (lacks_first_chapter && !StoredProgress::isFirstDownloadComplete()) rewindIntro();
    return StartConnect();
  }
  rewindIntro();
  patch->requestPatchData(toInt(Category::CONTAINER), bind(this, &Title::onRecvPatchData));
  if (patch->isUpdating()) App::Instance()->_is_patch = true;
}

void Title::onRecvPatchData(bool result) { result ? StartConnect() : onUpdateFailed(); }

void Title::StartConnect() {
  LoginMgr::Instance()->connect(bind(GameMgr::Instance(), &GameMgr::onConnect));
  status = TitleStatus::CONNECT;
}

void Title::OnPatchDeleteAll() {
  patch_all_delete_window.use(bind(this, [this](Ref<ui::cmn::CmnWindow02> window) {
    window->ClearButtonFunc();
    window->fill({.title = Texts::format(Texts::TITLE, 0, 0),
                  .text = Texts::format(Texts::TITLE, 0, 1),
                  .left_btn_text = Texts::format(Texts::COMMON, 0, 2),
                  .left_btn_event = bind(this, &Title::OnDecitionPatchDeleteAll),
                  .right_btn_text = Texts::format(Texts::COMMON, 0, 11)});
    window->Open();
  }));
}

void Title::OnDecitionPatchDeleteAll() {
  using ui::cmn::CmnWindow01;
  // The message is on screen before the work starts, which takes its time.
  const auto announce = [this](Ref<CmnWindow01> window) {
    window->setMsg(Texts::format(Texts::TITLE, 0, 10));
    window->endedOpenAnimationFunc += bind(this, [this, window] { deleteAllDownloads(window); });
    window->endedCloseAnimationFunc += [window] { destroy(window->object()); };
    window->Open();
  };
  UIMgr::create<CmnWindow01>("Cmn_Window01", {Global::ANCHOR::C, Global::LAYER::N},
                             bind(this, announce), this);
}

void Title::deleteAllDownloads(Ref<ui::WindowBase> deleting_window) {
  CPKMgr::Instance()->initCpkResources();
  fileLoader().removeAllFiles();
  fileLoader().clearCatalog();
  StoredProgress::forgetAll();
  deleting_window->Close();
  DialogMgr::Instance()->openErrorDialogDefault(Texts::format(Texts::TITLE, 0, 11),
                                                ERROR_DIALOG_CB::CLOSE);
}
