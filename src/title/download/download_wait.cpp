/*
 * Runs the screen on which the player waits for a download or reads a maintenance notice. PreStart
 * turns the scene's page data into a mode and builds one function object for it, PostStart starts
 * that object, and OnUpdate redraws it and asks whether it is done. Completion goes out through
 * OnDownloadCompleteFunc, which OnUpdate raises only once the message belt exists, so a download
 * that ends earlier is announced late rather than lost. The close button leaves the screen: it
 * pops the scene, or in the default mode clears the file cache and goes home.
 */
#include "title/download/download_wait.h"

#include "app/core/app.h"
#include "app/movie/movie_mgr.h"
#include "app/session/game_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/patch_system.h"
#include "assets/pictures/texture_mgr.h"
#include "engine/render/screen.h"
#include "platform/browser/fs.h"
#include "platform/web/web_mgr.h"
#include "shared/log/dbg.h"
#include "title/download/download_text.h"
#include "ui/factory/ui_mgr.h"
#include "ui/looks/atlas_settings.h"

REGISTER_COMPONENT(Download_Wait);

namespace {

constexpr std::string_view kBackground = "Bg_Download00/Bg_Download00";

}  // namespace

Routine Download_Wait::PreStart() {
  // Must come first: the mode and m_function are set here, and OnUpdate uses m_function without a
  // test.
  createDownloadFunc();
  m_close_button->setActive(false);
  OnDownloadCompleteFunc += bind(this, &Download_Wait::onDownloadComplete);
  co_await nextFrame();
}

void Download_Wait::createDownloadFunc() {
  m_mode = static_cast<MODE>(sceneMgr().page_data());
  if (isMaintenance()) {
    m_function = std::make_unique<DownloadMaintenanceFunction>(m_mainte_info);
  } else {
    m_function = std::make_unique<DownloadFunction>(m_dl_info, m_mode, this);
  }
}

Routine Download_Wait::PostStart() {
  for (const auto& part : {m_chr_info, m_swipe_button}) part->setActive(!isMaintenance());
  if (isMaintenance()) {
    TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Maintenance00", kBackground, this);
  } else {
    TextureMgr::loadAsync("05_Image_Assets/bg/Bg_Download00",
                          bind(this, &Download_Wait::onBackground), this);
  }
  Screen::set_keepsAwake(!isMaintenance());

  m_function->start();
  if (!m_msg_belt) {
    setMessageBelt();
  } else if (!OnDownloadCompleteFunc) {
    OnDownloadCompleteFunc += bind(this, &Download_Wait::dispFinBand);
  }
  DownloadMgr::Instance()->set__pause(false);
  m_async_operation = nullptr;
  co_await nextFrame();
}

// Without its own picture the screen falls back on the intro's, which the characters do not suit.
// The loader tells a missing picture only through the callback, after the load has started.
void Download_Wait::onBackground(const Ptr<Texture>& texture) {
  if (texture) {
    const Ref<SceneObject> background = SceneObject::find(kBackground);
    if (background) background->getComponent<TextureWidget>()->set_texture(texture);
    return;
  }
  Dbg::LogError("BG_Load_Failed --- Bg_Download00: 05_Image_Assets/bg/Bg_Download00 is missing");
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Intro00", kBackground, this);
  m_chr_info->setActive(false);
  m_swipe_button->setActive(false);
}

void Download_Wait::notifyUpdateDisplay() {
  if (isMaintenance()) onInfomationWeb();
}

void Download_Wait::OnUpdate() {
  m_function->update();
  // take() empties the event as it is raised, so each listener hears it once. If that happens
  // before prepareBelt has added dispFinBand, the band is raised by itself on a later frame.
  if (m_msg_belt && m_function->isDownloadComplete()) OnDownloadCompleteFunc.take()();
}

Download_Wait::DownloadFunction::DownloadFunction(Ref<SceneObject> panel, MODE mode,
                                                  Ref<Component> owner)
    : obj(std::move(panel)), m_mode(mode), m_owner(std::move(owner)) {}

void Download_Wait::DownloadFunction::start() {
  obj->setActive(true);
  if (!dl_bar) dl_bar = obj->findDescendant("Anm_Bar");
  if (!dl_text) dl_text = obj->getComponentInChildren<Label>(Search::All);
  // The requests go in before awaitQueue looks, since it takes an idle queue for one that has
  // already ended.
  startDownload();
  awaitQueue();
}

void Download_Wait::DownloadFunction::startDownload() const {
  using enum MODE;
  if (m_mode == DEFAULT || m_mode == SOUND) {
    ServiceLocator<SoundMgr>::Instance()->startSoundCpkDownload();
  }
  if (m_mode == DEFAULT || m_mode == MOVIE) MovieMgr::Instance()->download();
  if (m_mode == MODEL || m_mode == AVATAR) {
    ServiceLocator<PatchSystem>::Instance()->requestPatchData(
        m_mode == MODEL ? PatchSystem::DL_Type::EASY_MODEL : PatchSystem::DL_Type::EASY_AVATAR);
  }
}

void Download_Wait::DownloadFunction::awaitQueue() {
  const Ref<DownloadMgr> queue = DownloadMgr::Instance();
  *m_has_queue_ended = !queue->is_busy();
  if (*m_has_queue_ended) return;
  // The lambda holds its own pointer to the flag instead of this, so it does not depend on the
  // DownloadFunction still being there when the batch ends.
  queue->addDownloadEndCallback(bind(m_owner, [ended = m_has_queue_ended] { *ended = true; }));
}

bool Download_Wait::DownloadFunction::hasQueueEnded() const {
  // The flag stays set once the batch has ended, so the second test turns this false again while a
  // later batch runs.
  return *m_has_queue_ended && !DownloadMgr::Instance()->is_busy();
}

// An updater that waits for a batch that this screen did not ask for counts as done, or the
// screen would wait for ever.
bool Download_Wait::DownloadFunction::isDownloadComplete() const {
  const Ref<PatchSystem> patch = ServiceLocator<PatchSystem>::getInstance();
  return hasQueueEnded() && !(patch && patch->isUpdating()) && FS::IsAllComplete();
}

void Download_Wait::DownloadFunction::update() {
  if (!dl_bar) return;
  // At 0.5 the bar gets half its width and the text 50; 0.999 still reads 99, because the fraction
  // is cut off. An ended queue is taken as 1, whatever figure it reports.
  const float progress = hasQueueEnded() ? 1 : DownloadMgr::Instance()->getProgress();
  if (progress < 1) {
    dl_bar->set_localScale({progress, 1, 1});
    dl_text->set_text(downloadProgressText(progress));
  } else {
    dl_bar->set_localScale({1, 1, 1});
    dl_text->set_text(FS::IsAllComplete() ? StaticStrTable::format(StaticStrTable::DOWNLOAD, 0, 3)
                                          : syncProgressText());
  }
  // A full bar stays on view while the updater or the storage is still at work, and the panel
  // returns if a new batch starts.
  obj->setActive(!isDownloadComplete());
}

void Download_Wait::DownloadMaintenanceFunction::start() {
  obj->setActive(true);
  if (mainte_text) return;
  mainte_text = obj->getComponentInChildren<Label>(Search::All);
  mainte_text->set_text(StaticStrTable::format(StaticStrTable::DOWNLOAD, 0, 4));
}

void Download_Wait::setMessageBelt() {
  const auto adopt = [this](Ref<ui::cmn::CmnBeltWindow> belt) {
    m_msg_belt = belt;
    ui::common::whenTextsReady(belt->object(), bind(this, &Download_Wait::prepareBelt));
  };
  UIMgr::create<ui::cmn::CmnBeltWindow>("Cmn_Belt", Global::getAnchor(Global::ANCHOR::C),
                                        bind(this, adopt), this);
}

void Download_Wait::prepareBelt() {
  if (!m_msg_belt) return;
  m_msg_belt->SetText(StaticStrTable::format(StaticStrTable::INTRO, 0, 0));
  m_msg_belt->object()->setActive(false);
  // Added after SetText, so that the band does not appear without its text.
  OnDownloadCompleteFunc += bind(this, &Download_Wait::dispFinBand);
}

void Download_Wait::onDownloadComplete() {
  webMgr().closeWeb();
  m_close_button->setActive(true);
}

void Download_Wait::dispFinBand() {
  // In maintenance isDownloadComplete() is true from the start, so this runs there too and must
  // not show the band.
  if (m_msg_belt && !isMaintenance()) {
    m_msg_belt->object()->setActive(true);
    webMgr().closeWeb();
  }
  Screen::set_keepsAwake(false);
}

void Download_Wait::onInfomationWeb() {
  const Vec4 kRoomForButtons(0, 0, 100, 120);
  webMgr().openWebInfo(true, false, isMaintenance() ? kRoomForButtons : Vec4());
}

void Download_Wait::onCloseButton() {
  // Only the default mode restarts from an empty cache. m_async_operation is set while the
  // clearing runs, so a second press does nothing.
  if (m_mode != MODE::DEFAULT) return sceneMgr().pop();
  if (!m_async_operation) startRoutine(clearCacheObject());
}

Routine Download_Wait::clearCacheObject() {
  m_async_operation = fileLoader().clearAllCache();
  co_await until([&] { return m_async_operation->isDone(); });
  m_async_operation = nullptr;
  App::Instance()->initializeAssetsReq(
      {.req_type = App::InitAssetsReqData::REQ_TYPE::CHANGE_SCENE});
  App::Instance()->_is_patch = false;
  gameMgr().gotoHomeFromStart(GameMgr::kReLogin);
}

// Transfers do not outlast a pause: the next login finds out what is still missing. This screen
// stays the return point meanwhile.
void Download_Wait::onAppPause(bool pauseStatus) {
  Dbg::Log(formatText("OnApplication_Pasuse:{0}", pauseStatus));
  if (pauseStatus) return;
  // The mode goes along as page data, which createDownloadFunc reads when the player comes back,
  // and is_clear_stack = false keeps this entry on the stack.
  sceneMgr().pushNow(toInt(m_mode));
  sceneMgr().setNextSceneID(SCENE_TITLE, {.is_clear_stack = false});
}

void Download_Wait::onDestroyed() {
  SceneBaseBehaviour::onDestroyed();
  if (const auto web = WebMgr::getInstance()) web->closeWeb();
  OnDownloadCompleteFunc.remove(this, &Download_Wait::onDownloadComplete);
  Screen::set_keepsAwake(false);
}
