/*
 * Takes a new player through the intro as a state machine: onFrame picks the handler for m_step,
 * and the handler moves on through m_sub_step. A second scale, m_res_step, tells how far the
 * requests for data have got, so that data can be asked for ahead of the step that shows it. The
 * callbacks of downloads and of the story mostly set these fields, and a later frame acts on them.
 * set_main_step stores the step for initialize to resume from. A failed download stops the machine
 * through halt, while goHome ends it and leaves the object to be deleted at a scene change.
 */
#include "title/intro/intro_mgr.h"

#include "app/core/app.h"
#include "app/movie/movie_mgr.h"
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "app/session/stored_progress.h"
#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "assets/patch_system.h"
#include "platform/browser/fs.h"
#include "platform/web/web_mgr.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"
#include "story/playback/story_mgr.h"
#include "title/intro/kpi_mgr.h"
#include "ui/dialogs/cmn_download_bar.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/loading_ui_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"

namespace {

using RENDITION = scene::SimpleSceneMgr::RENDITION;

constexpr float kMusicFadeSeconds = 0.5f;

// Nothing when the settings have switched the patch download off.
Ref<PatchSystem> patchSystem() { return ServiceLocator<PatchSystem>::getInstance(); }
SoundMgr& soundMgr() { return *ServiceLocator<SoundMgr>::Instance(); }
// Files not yet written to lasting storage count as downloading, so a step does not move on before
// they are kept.
bool isDownloading() { return DownloadMgr::Instance()->is_busy() || !FS::IsAllComplete(); }

void goToScene(SCENE_ID scene_id, RENDITION rendition) {
  const bool is_due = sceneMgr().isNowSceneID(scene_id) || sceneMgr().next_scene_id() == scene_id;
  if (!is_due) sceneMgr().setNextSceneID(scene_id, {.rendition = rendition});
}

// The sound manager stands by without a download mode: the player has yet to choose one.
bool isSelectDownloadSoundMode() {
  return soundMgr().isStandBy() &&
         soundMgr().download_mode() == SoundMgr::DOWNLOAD_SOUND_MODE::NULL_;
}

bool isIntroSceneReady() {
  return sceneMgr().isNowSceneID(SCENE_INTRO) && sceneMgr().step_none() &&
         !isSelectDownloadSoundMode();
}

// Callers have checked patchSystem() first. The flag set here tells stepUserCreate that the assets
// must be initialized again before going home; a request that starts no update leaves it as it is.
void markPatching() {
  if (patchSystem()->isUpdating()) App::Instance()->_is_patch = true;
}

CPKMgr::Row movieRow(IntroMgr::MOVIE_ID movie_id) {
  return CPKMgr::Instance()->getCsvData(CPK_FILE_TYPE::MOVIE, toInt(movie_id));
}

}  // namespace

void IntroMgr::initialize() {
  renewDownloads();
  if (m_step == STEP::BRIDGE_LOGIN) return;
  const auto stored = static_cast<STEP>(StoredProgress::introStep());
  // Relies on the order of STEP: a stored value outside the range from INTRO_DOWNLOAD_C0 to
  // INTRO_END starts the intro from its beginning.
  const bool resumes = stored >= STEP::INTRO_DOWNLOAD_C0 && stored <= STEP::INTRO_END;
  // Tested before m_capterscript is filled below, so the default sound mode is set on a first
  // start only, and a later call leaves the mode alone.
  if (!resumes && !m_capterscript) soundMgr().setDownloadMode(SoundMgr::DOWNLOAD_SOUND_MODE::EASY);

  m_capterscript.emplace();
  gameMgr().intro_mode = true;
  createProgressBar();
  stepPhase(resumes ? stored : STEP::INTRO_DOWNLOAD_C0);
}

void IntroMgr::renewDownloads() {
  SoundMgr::chapter_sound_id = bind(this, [this]() -> std::optional<int32_t> {
    return m_capterscript ? std::optional(m_capterscript->sound_id) : std::nullopt;
  });
  DownloadMgr::delete_();
  // The queue's requests went with it. With the old marks left in place, downloadSound and
  // downloadAssets would take them as already made.
  m_res_step = RES_STEP::NONE;
  m_has_movie = m_has_archive_lists = false;
}

void IntroMgr::set_main_step(STEP step) { set_main_step(step, SUB_STEP::INIT); }

void IntroMgr::set_main_step(STEP step, SUB_STEP sub_step) {
  m_step = step;
  m_sub_step = sub_step;
  // The sub-step is not stored, so a resumed step starts over at INIT.
  StoredProgress::set_introStep(toInt(step));
  StoredSettings::save();
}

// What the steps before this one have fetched is not fetched again.
void IntroMgr::stepPhase(STEP step) {
  goToScene(SCENE_INTRO, RENDITION::NONE);
  set_main_step(step);
  // For example, a resume at INTRO_C0 is marked MOVIE_PROLOGUE, which still lets
  // notifyUpdateDisplay fetch the opening. A resume at INTRO_USERCREATE keeps the NONE of
  // renewDownloads, so downloadAssets goes ahead.
  if (step == STEP::INTRO_PROLOGUE) m_res_step = RES_STEP::ASSETS_C0;
  if (step == STEP::INTRO_C0) m_res_step = RES_STEP::MOVIE_PROLOGUE;
  if (step == STEP::INTRO_OPENING) m_res_step = RES_STEP::MOVIE_OPENING;
}

void IntroMgr::halt() {
  // Written directly and not through set_main_step, so the stored step stays the one to resume
  // from.
  m_step = STEP::STOPPED;
  destroyProgressBar();
  if (m_movie) std::exchange(m_movie, nullptr)->release();
}

void IntroMgr::onFrame() {
  switch (m_step) {
    // The two steps that do nothing but download return and skip the progress bar below; the
    // others let it follow the data that loads behind the story.
    case STEP::INTRO_DOWNLOAD_C0: return stepDownloadC0();
    case STEP::BRIDGE_LOGIN: return stepFullResourceDownload();
    case STEP::INTRO_PROLOGUE: stepPrologue(); break;
    case STEP::INTRO_C0: stepC0(); break;
    case STEP::INTRO_OPENING: stepOpening(); break;
    case STEP::INTRO_USERCREATE: stepUserCreate(); break;
    case STEP::INTRO_END:
    case STEP::STOPPED: break;
  }
  downloadMgrProgress();
}

void IntroMgr::onDestroyed() {
  halt();
  OZMComponent::onDestroyed();
}

void IntroMgr::notifyUpdateDisplay() {
  if (!m_capterscript || m_step == STEP::STOPPED) return;
  createProgressBar();
  // The opening arrives while the first chapter plays.
  if (m_step == STEP::INTRO_C0 && m_res_step < RES_STEP::MOVIE_OPENING) {
    downloadMovie(MOVIE_ID::OPENING);
  }
}

void IntroMgr::notifyChangeScene() {
  // The title empties the download queue, which must not pass for the end of a download.
  if (sceneMgr().next_scene_id() == SCENE_TITLE) halt();
  // goHome runs inside onFrame of this same object, so the deletion waits for the scene change.
  if (m_is_destroy) ServiceLocator<IntroMgr>::delete_();
}

void IntroMgr::stepDownloadC0() {
  if (m_sub_step == SUB_STEP::INIT && isIntroSceneReady()) {
    m_sub_step = SUB_STEP::DL_WAIT;
    withArchiveLists(bind(this, [this] {
      downloadSound();
      downloadC0();
    }));
  } else if (m_sub_step == SUB_STEP::DL_WAIT && !isDownloading()) {
    KPIMgr::report(TUTORIAL_PROGRESS::SOUND_END);
    KPIMgr::report(TUTORIAL_PROGRESS::DOWNLOAD1_END);
    set_main_step(STEP::INTRO_PROLOGUE);
    App::Instance()->initializeAssetsReq(
        {.req_type = App::InitAssetsReqData::REQ_TYPE::CHANGE_SCENE});
    // The request above covers what _is_patch stands for; left set, it would make stepUserCreate
    // initialize the assets once more.
    App::Instance()->_is_patch = false;
  }
}

void IntroMgr::stepPrologue() {
  if (m_sub_step == SUB_STEP::INIT && sceneMgr().step_none()) {
    m_sub_step = SUB_STEP::DL_WAIT;
    downloadMovie(MOVIE_ID::PROLOGUE);
  } else if (m_sub_step == SUB_STEP::DL_WAIT && m_has_movie) {
    playMovie();
    if (!m_movie) webMgr().closeWeb();
  } else if (m_sub_step == SUB_STEP::PLAYING) {
    // The page goes once the movie has the screen.
    if (!m_movie || m_movie->movie_player()) webMgr().closeWeb();
    if (isMoviePlaying()) return;
    set_main_step(STEP::INTRO_C0);
    // An intro resumed at the prologue has skipped the request in stepDownloadC0, so it is made
    // here unless the assets are already in place.
    if (App::Instance()->_initassets_state() != App::INITASSETS_STATE::COMPLETE) {
      App::Instance()->initializeAssetsReq(
          {.req_type = App::InitAssetsReqData::REQ_TYPE::CHANGE_SCENE});
      App::Instance()->_is_patch = false;
    }
  }
}

void IntroMgr::stepC0() {
  if (m_sub_step == SUB_STEP::INIT && sceneMgr().step_none()) {
    // No branch handles PLAYING: the step rests until endStoryC0 sets END.
    m_sub_step = SUB_STEP::PLAYING;
    playStoryC0();
  } else if (m_sub_step == SUB_STEP::END) {
    set_main_step(STEP::INTRO_OPENING);
    StoryMgr::Instance()->release();
    soundMgr().removeCueSheet(m_capterscript->sound_id);
  }
}

void IntroMgr::playStoryC0() {
  if (!StoryMgr::getInstance()) StoryMgr::Instance()->initialize();
  StoryMgr::Instance()->story_id = m_capterscript->script_id;
  StoryMgr::Instance()->StoryMainStartSend();
}

void IntroMgr::endStoryC0() { set_main_step(STEP::INTRO_C0, SUB_STEP::END); }

void IntroMgr::stepOpening() {
  const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::Instance();
  if (m_sub_step == SUB_STEP::INIT) {
    m_sub_step = SUB_STEP::DL_WAIT;
    // Asked for even if notifyUpdateDisplay has already done so: m_has_movie may still stand for
    // the prologue, and downloadMovie clears it until the opening is there.
    downloadMovie(MOVIE_ID::OPENING);
    effects->fade(kBlack, kBlack, 0, Global::LAYER::FADE, true, true);
  } else if (m_sub_step == SUB_STEP::DL_WAIT) {
    if (!m_has_movie || LoadingUIMgr::isShow() || !sceneMgr().step_none()) return;
    effects->clearFade();
    playMovie();
  } else if (!isMoviePlaying()) {
    set_main_step(STEP::INTRO_USERCREATE);
  }
}

void IntroMgr::stepUserCreate() {
  if (m_sub_step == SUB_STEP::INIT) {
    m_sub_step = SUB_STEP::PLAYER_WAIT;
    downloadAssets();
    goToScene(SCENE_INTRO_SLPL, RENDITION::DEFAULT);
  } else if (m_sub_step == SUB_STEP::DL_WAIT && hasAllData()) {
    if (App::Instance()->_is_patch) {
      App::Instance()->initializeAssetsReq(
          {.req_type = App::InitAssetsReqData::REQ_TYPE::CHANGE_SCENE});
      App::Instance()->_is_patch = false;
    }
    goHome(GameMgr::kFirstLogin);
  }
}

void IntroMgr::onDecideDravel() { set_main_step(STEP::INTRO_USERCREATE, SUB_STEP::DL_WAIT); }

bool IntroMgr::isWaitingForData() const {
  return m_step == STEP::INTRO_USERCREATE && m_sub_step == SUB_STEP::DL_WAIT && m_download_bar;
}

// Starts the patch again when it has neither ended nor is running.
bool IntroMgr::hasAllData() {
  const Ref<PatchSystem> patch = patchSystem();
  if (!patch) return true;
  if (patch->isUpdating()) return false;
  if (patch->isFinished() || StoredProgress::isFirstDownloadComplete()) return true;
  patch->requestPatchList(bind(this, [this](bool success) {
    if (!success) return download_error_callback("PatchSystem.requestPatchList() failed.");
    // downloadAssets returns at once when the mark is at ASSETS, so it is set back to let the
    // patch be requested again.
    m_res_step = RES_STEP::NONE;
    downloadAssets();
  }));
  return false;
}

// Replaces the story steps with one large download, then goes home. In DL_WAIT the queue is tested
// before hasAllData, because hasAllData may itself start the patch again.
void IntroMgr::stepFullResourceDownload() {
  if (m_sub_step == SUB_STEP::INIT) {
    m_sub_step = SUB_STEP::SCENE_WAIT;
    goToScene(SCENE_INTRO, RENDITION::DEFAULT);
  } else if (m_sub_step == SUB_STEP::SCENE_WAIT && isIntroSceneReady()) {
    m_sub_step = SUB_STEP::DL_WAIT;
    withArchiveLists(bind(this, [this] {
      downloadSound();
      CPKMgr::Instance()->downloadCpkFile(movieRow(MOVIE_ID::OPENING), {});
      downloadAssets();
    }));
  } else if (m_sub_step == SUB_STEP::DL_WAIT && !isDownloading() && hasAllData()) {
    StoredProgress::forgetBridge();
    webMgr().closeWeb();
    App::Instance()->initializeAssetsReq(
        {.req_type = App::InitAssetsReqData::REQ_TYPE::CHANGE_SCENE});
    App::Instance()->_is_patch = false;
    goHome(GameMgr::kReLogin);
  }
}

void IntroMgr::goHome(int32_t navi_behaviour_id) {
  gameMgr().intro_mode = false;
  StoredProgress::set_firstDownloadComplete(true);
  set_main_step(STEP::INTRO_END);
  m_res_step = RES_STEP::END;
  m_is_destroy = true;
  gameMgr().gotoHomeFromStart(navi_behaviour_id);
}

// Without the lists of this session no archive counts as missing, so a resumed intro needs them
// too.
void IntroMgr::withArchiveLists(Action next) {
  watchDownloads();
  // The next action runs inside this call when the lists are there and after their download
  // otherwise, so callers set their state beforehand.
  if (m_has_archive_lists) return next();
  CPKMgr::Instance()->downloadLists(bind(this, [this, next] {
    m_has_archive_lists = true;
    next();
  }));
}

void IntroMgr::downloadSound() {
  if (m_res_step != RES_STEP::NONE) return;
  m_res_step = RES_STEP::SOUND;
  soundMgr().startSoundCpkDownload();
}

void IntroMgr::downloadC0() {
  if (m_res_step > RES_STEP::SOUND) return;
  m_res_step = RES_STEP::ASSETS_C0;
  if (!patchSystem()) return;
  patchSystem()->requestPatchData(toInt(PatchSystem::Category::TUTORIAL),
                                  haltOnFailure("PatchSystem.requestPatchData( 1 ) failed."));
  markPatching();
}

void IntroMgr::downloadAssets() {
  // Several steps ask for the rest of the data; the first one wins, because the mark is raised
  // before anything is requested.
  if (m_res_step >= RES_STEP::ASSETS) return;
  m_res_step = RES_STEP::ASSETS;
  watchDownloads();
  MovieMgr::Instance()->download();
  if (!patchSystem()) return;
  patchSystem()->requestPatchData(haltOnFailure("PatchSystem.requestPatchData() failed."));
  markPatching();
}

void IntroMgr::downloadMovie(MOVIE_ID movie_id) {
  const bool is_opening = movie_id == MOVIE_ID::OPENING;
  // The mark never goes back here. If the rest of the data is already requested, asking for the
  // opening leaves ASSETS standing, and downloadMovieCallback does not start it a second time.
  m_res_step =
      std::max(m_res_step, is_opening ? RES_STEP::MOVIE_OPENING : RES_STEP::MOVIE_PROLOGUE);
  m_movie_id = movie_id;
  m_has_movie = false;
  withArchiveLists(bind(this, [this] {
    CPKMgr::Instance()->downloadCpkFile(
        movieRow(m_movie_id), bind(this, &IntroMgr::downloadMovieCallback),
        [](const std::string& path) { Dbg::LogError("movie download error : " + path); });
  }));
}

// The rest of the data follows as soon as the opening is there.
void IntroMgr::downloadMovieCallback() {
  const CPKMgr::Row row = movieRow(m_movie_id);
  // An archive that still counts as missing keeps the step waiting. An empty row passes, so that
  // the intro does not hang on a movie that has no entry.
  if (row && CPKMgr::Instance()->isExistUpdateFile(row->cpk_name)) return;
  m_has_movie = true;
  // After a failure nothing starts before the next connect.
  if (m_res_step == RES_STEP::MOVIE_OPENING && m_step != STEP::STOPPED) downloadAssets();
}

Callback<void(bool)> IntroMgr::haltOnFailure(std::string text) {
  return bind(this, [this, text](bool success) {
    if (!success) download_error_callback(text);
  });
}

// The queue forgets its listeners after each batch and each failure.
void IntroMgr::watchDownloads() {
  auto& failed = DownloadMgr::Instance()->m_download_error_callback;
  // Removed first, so that repeated calls leave one listener and a failure is handled once.
  failed.remove(this, &IntroMgr::onRequestFailed);
  failed += bind(this, &IntroMgr::onRequestFailed);
}

// The patch updater tries its bundles again, and tells when it has given up.
void IntroMgr::onRequestFailed(const std::string& path) {
  // A failed bundle, known by its .dat ending, only needs the listener put back; any other path
  // stops the intro.
  path.ends_with(".dat") ? watchDownloads() : download_error_callback(path);
}

// The queue or the patch updater tells the player, and leads to the title.
void IntroMgr::download_error_callback(const std::string& text) {
  Dbg::LogError(text + ": intro_mgr_download_error_callback");
  webMgr().closeWeb();
  // Must run before halt(), which overwrites m_step. A failed bridge login leaves INTRO_END in
  // store, while the other steps keep their own.
  if (m_step == STEP::BRIDGE_LOGIN) set_main_step(STEP::INTRO_END);
  halt();
  if (patchSystem() && patchSystem()->isUpdating()) patchSystem()->reset();
}

void IntroMgr::playMovie() {
  m_sub_step = SUB_STEP::PLAYING;
  Sound::changeBGM(Sound::kNoMusic, kMusicFadeSeconds);
  if (m_movie) m_movie->release();
  m_movie =
      MovieMgr::Instance()->play(movieRow(m_movie_id), 1, bind(this, [this] { m_movie = nullptr; }),
                                 bind(this, &IntroMgr::onClickMovie));
}

bool IntroMgr::isMoviePlaying() const { return m_movie && m_movie->isPlaying(); }

void IntroMgr::onClickMovie() {
  if (!isMoviePlaying() || m_movie->isPause()) return;
  m_movie->pause(true);
  // Both actions test again, as the movie can be released by halt() while the dialog is open.
  const Action skip = bind(this, [this] {
    if (isMoviePlaying()) m_movie->stop();
  });
  const Action resume = bind(this, [this] {
    if (isMoviePlaying()) m_movie->pause(false);
  });
  DialogMgr::Instance()->openTwoBtnDialog(
      StrTable::format(StrTable::INTRO, 10, 0), StrTable::format(StrTable::INTRO, 10, 1),
      StrTable::format(StrTable::COMMON, 0, 0), StrTable::format(StrTable::COMMON, 0, 10), skip,
      resume, {}, resume);
}

void IntroMgr::createProgressBar() {
  // Creation ends later, in adopt, so two calls can both pass this test; adopt then destroys the
  // earlier bar and keeps the newer one.
  if (m_download_bar) return;
  const auto adopt = [this](Ref<ui::cmn::CmnDownloadBar> bar) {
    destroyProgressBar();
    m_download_bar = bar;
    // A scene change clears what hangs below the anchors.
    bar->object()->setParent(Global::getUIRoot());
    bar->initialize();
    bar->object()->setActive(false);
  };
  UIMgr::create<ui::cmn::CmnDownloadBar>("Cmn_DownloadBar", {Global::ANCHOR::RT, Global::LAYER::N},
                                         bind(this, adopt), this);
}

void IntroMgr::downloadMgrProgress() {
  if (!m_download_bar) return;
  const DownloadMgr& queue = *DownloadMgr::Instance();
  const int32_t done = queue.complete_request_count();
  const int32_t total = queue.total_request_count();
  if (queue.is_busy() && done >= total) FS::Syncfs();
  // At 3 of 5 the bar shows, at 5 of 5 it hides, and a single request never brings it up.
  const bool is_shown = queue.is_busy() && done < total && total > 1;
  m_download_bar->object()->setActive(is_shown);
  if (is_shown) m_download_bar->setProgress(done, total, queue.getProgress());
}

void IntroMgr::destroyProgressBar() {
  if (m_download_bar) destroy(std::exchange(m_download_bar, nullptr)->object());
}
