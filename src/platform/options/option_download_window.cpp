/*
 * Lists the download categories and switches each between kept and not kept on the device. Opening
 * the window requests the patch list, and its report attaches the click handler and refreshes the
 * rows. A row's click travels through the static `onClickCallback` to `onClickFunction` and on to
 * `confirmChange`, whose left button calls `keepOnDevice`. Sound and movies go through their own
 * managers, the other categories through the file loader's download mode.
 */
#include "platform/options/option_download_window.h"

#include "app/movie/movie_mgr.h"
#include "app/scene/simple_scene_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "assets/file_loader.h"
#include "assets/patch_system.h"
#include "platform/web/web_mgr.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/message_windows.h"
#include "ui/factory/ui_mgr.h"

namespace {

using Category = menu::OptionDownloadWindow::DOWNLOAD_CATEGORY;
using SoundMode = SoundMgr::DOWNLOAD_SOUND_MODE;
using MovieMode = MovieMgr::DOWNLOAD_MOVIE_MODE;
using DL_Type = BundleSettings::DL_Type;

constexpr float kConfirmWindowLift = 100;

Ref<SoundMgr> soundMgr() { return ServiceLocator<SoundMgr>::Instance(); }

// Of a category that is no archive.
DL_Type bundleTypeOf(Category category) {
  // The default stands for `AVATAR_PARTS`, but would also take a category added later, so a new
  // one needs its own case.
  switch (category) {
    case Category::PUPPET: return DL_Type::EASY_PUPPET;
    case Category::CHANGE_MODEL: return DL_Type::EASY_MODEL;
    default: return DL_Type::EASY_AVATAR;
  }
}

// This leaves for the download scene when files are missing.
void keepOnDevice(Category category, bool keeps) {
  // For the two archive categories, giving up the data means going back to `EASY` mode.
  switch (category) {
    case Category::SOUND:
      return soundMgr()->download4ChangeMode(keeps ? SoundMode::ALL : SoundMode::EASY);
    case Category::MOVIE:
      return MovieMgr::Instance()->download4ChangeMode(keeps ? MovieMode::ALL : MovieMode::EASY);
    default: return fileLoader().setDownloadModeForDLType(bundleTypeOf(category), keeps);
  }
}

std::string question(Category category, bool is_update) {
  const std::string text = StrTable::format(StrTable::OPTION, 2, is_update ? 11 : 12);
  // The extra paragraph appears only when sound is about to be deleted.
  if (is_update || category != Category::SOUND) return text;
  return text + "\n\n" + StrTable::format(StrTable::OPTION, 2, 13);
}

}  // namespace

REGISTER_COMPONENT(OptionDownloadCategoryListItem);

bool OptionDownloadCategoryListItem::updateItem() {
  // Kept in the field because `onClickButton` sends it: the question then matches the button the
  // player saw, even if the state has changed since.
  is_update = isUpdate();
  title_lbl->set_text(StrTable::format(StrTable::OPTION, 3, m_index));
  // Rounded up, so 12.1 shows as 13 and a small download doesn't show as 0.
  size_lbl->set_text(StrTable::format(StrTable::OPTION, 2, 1, std::ceil(getFileSize())));
  warning_lbl->object()->setActive(category() == Category::SOUND && !is_update);
  btn_sprite->set_spriteName(is_update ? download_sprite_name : delete_sprite_name);
  btn_label->set_text(StrTable::format(StrTable::OPTION, 4, is_update ? 0 : 1));
  return DynamicListItem::updateItem();
}

float OptionDownloadCategoryListItem::getFileSize() const {
  const Ref<CPKMgr> archives = CPKMgr::Instance();
  // Unlike `Instance()` in `requestPatchList`, this may give null, and bundle categories then
  // report a size of 0.
  const Ref<PatchSystem> patch = ServiceLocator<PatchSystem>::getInstance();
  switch (category()) {
    case Category::SOUND:
      return archives->getDownloadFilesSize(SoundMgr::getDownloadCandidateNameList(SoundMode::ALL),
                                            false);
    case Category::MOVIE:
      return archives->getDownloadFilesSize(MovieMgr::getSphrMovieList(), false);
    default: return patch ? patch->getupdateBundlesSize(bundleTypeOf(category())) : 0;
  }
}

bool OptionDownloadCategoryListItem::isUpdate() const {
  switch (category()) {
    case Category::SOUND: return soundMgr()->isUpdateSoundCpk();
    case Category::MOVIE: return MovieMgr::Instance()->isUpdateCpk();
    // For bundles the answer comes from the download mode that `keepOnDevice` sets, not from a
    // check of files here.
    default: return !fileLoader().isDownloadForDlType(bundleTypeOf(category()));
  }
}

void OptionDownloadCategoryListItem::onClickDetailButton() {
  webMgr().openWebInfoChild(StrTable::getString(StrTable::WEB, 11, 0),
                            StrTable::getString(StrTable::WEB, 12, m_index));
}

namespace menu {

using ui::cmn::CmnWindow02;

REGISTER_COMPONENT(OptionDownloadWindow);

void OptionDownloadWindow::requestPatchList(Action on_report) {
  // Must be read before `Instance()`, after which a patch system exists and a new one could not be
  // told from an old one.
  const bool is_new = !ServiceLocator<PatchSystem>::getInstance();
  const Ref<PatchSystem> patch = ServiceLocator<PatchSystem>::Instance();
  if (is_new) patch->initialize(fileLoader()._catalog(), fileLoader()._source_url());
  // Set on every request, so a patch system that already existed also gets the loader's present
  // address.
  patch->setSourceURL(fileLoader()._source_url());
  // When the request returns false the report is made right here, so `on_report` can run before
  // this function returns.
  if (!patch->requestPatchList(on_report)) on_report();
}

void OptionDownloadWindow::confirmChange(Ref<CmnWindow02> window, Category category, bool is_update,
                                         Ref<ui::common::DynamicList> rows) {
  // The window is null until `adoptConfirmWindow` has run. While it is open, another click is
  // ignored and the first question stands.
  if (!window || window->isOpen()) return;
  window->SetBodyText(question(category, is_update));
  window->SetLeftButtonText(StrTable::format(StrTable::COMMON, 0, 0));
  window->SetRightButtonText(StrTable::format(StrTable::COMMON, 0, 10));
  // Handlers are added with `+=`, so without this a yes would also carry out the earlier
  // questions' changes.
  window->ClearButtonFunc();
  window->onLeftButtonFunc += [category, is_update, rows] {
    keepOnDevice(category, is_update);
    // `keepOnDevice` may have started a scene change; the rows are refreshed only when no next
    // scene is set.
    if (rows && sceneMgr().next_scene_id() == SCENE_NULL) rows->updateItems();
  };
  window->Open();
}

void OptionDownloadWindow::onCreate() {
  CmnWindowBase::onCreate();
  UIMgr::create<CmnWindow02>("Cmn_Window02", {Global::ANCHOR::C, Global::LAYER::N_TOP},
                             bind(this, &OptionDownloadWindow::adoptConfirmWindow), this);
  // Row indexes 0 to 4 are cast straight to the category and also pick the row's texts, so the
  // enum's order must match the text tables.
  m_category_list->setItemCount(kCategories);
  m_category_list->setItemIndex(0, false);
}

void OptionDownloadWindow::adoptConfirmWindow(Ref<CmnWindow02> window) {
  m_confirm_window = window;
  const Ref<SceneObject> obj = window->object();
  obj->set_name("OptionDLConfirmWindow");
  obj->set_localPosition(obj->localPosition() - Vec3(0, 0, kConfirmWindowLift));
  // Stays hidden until `confirmChange` opens it.
  obj->setActive(false);
  window->SetTitleText(StrTable::format(StrTable::OPTION, 2, 10));
  window->SetAutoClose(true);
}

void OptionDownloadWindow::DoOpen() {
  requestPatchList(bind(this, &OptionDownloadWindow::onPatchList));
}

void OptionDownloadWindow::onPatchList() {
  // It may have been closed, or opened again, meanwhile.
  OptionDownloadCategoryListItem::onClickCallback.removeAll(this);
  // Removing first keeps a single handler: with two reports, one click would otherwise call
  // `onClickFunction` twice.
  OptionDownloadCategoryListItem::onClickCallback +=
      bind(this, &OptionDownloadWindow::onClickFunction);
  m_title_lbl->set_text(StrTable::format(StrTable::OPTION, 2, 0));
  update();
}

void OptionDownloadWindow::onClickFunction(Category category, bool is_update) {
  // A report that arrives after closing attaches the handler again, so a click must still check
  // that the window is open.
  if (isOpen()) confirmChange(m_confirm_window, category, is_update, m_category_list);
}

void OptionDownloadWindow::DoClose() {
  // The event is static and shared by all rows, so it outlives this window's time on screen.
  OptionDownloadCategoryListItem::onClickCallback.removeAll(this);
}

void OptionDownloadWindow::DoDestroy() {
  // Null if the window is destroyed before its confirm window was delivered.
  if (m_confirm_window) destroy(m_confirm_window->object());
}

}  // namespace menu
