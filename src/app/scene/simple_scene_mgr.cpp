/*
 * Takes the game from one scene or page to another as a chain of steps held in `m_step`. A
 * request, direct or taken off the stack of scenes to return to, records its target and its way of
 * fading, starts the fade-out and sets the first step. `update` then finishes at most one step per
 * call: `isWaiting` tells whether the current step must still hold, and `finishStep` names the
 * next one and does the work between them. On the way the old scene is left, the cache is cleared
 * if due, assets are loaded, the new scene is entered and the screen fades in. Hooks and callbacks
 * run in the middle of this and may request another change, which is why the code looks at
 * `m_step` again after calling them.
 */
#include "app/scene/simple_scene_mgr.h"

#include "app/core/app.h"
#include "app/core/app_host.h"
#include "app/scene/scene_base_behaviour.h"
#include "app/session/game_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/file_loader.h"
#include "assets/preload_assets_mgr.h"
#include "engine/core/freed_memory.h"
#include "net/http_mgr.h"
#include "script/scriptor_mgr.h"
#include "shared/log/dbg.h"
#include "shared/sound/sound.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/loading_ui_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/windows/popup_ui_mgr.h"

namespace scene {
namespace {

constexpr float kFadeSeconds = 0.5f;

void fade(Color from, Color to, float seconds) {
  ScreenEffectMgr::Instance()->fade(from, to, seconds, Global::LAYER::FADE, true, true);
}

bool isFading() { return ScreenEffectMgr::Instance()->isFade(); }

bool isLoadingAssets() {
  const Ref<FileLoader> loader = ServiceLocator<FileLoader>::getInstance();
  return loader && loader->isLoading();
}

// Without a loader and an app this is false, so a missing service does not hold up the sequence.
bool isLoadingData() {
  const Ref<App> app = App::Instance();
  return isLoadingAssets() || (app && app->_initassets_state() == App::INITASSETS_STATE::NONE);
}

bool isSoundBusy() {
  const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::getInstance();
  return sound && sound->is_busy();
}

// Nothing until it has read its table.
Ref<PreloadAssetsMgr> preloader() {
  const Ref<PreloadAssetsMgr> manager = PreloadAssetsMgr::getInstance();
  return manager && manager->is_initialized() ? manager : nullptr;
}

// Called with "before" as a cache clear starts and with "after" once `update` sees it done, so the
// two lines in the log show what it freed.
void logUsedMemory(std::string_view when) {
  const double megabytes = static_cast<double>(Global::getUsedMemory()) / Global::M_BYTE;
  Dbg::LogWarning(fmt::format("Clear used_mem_{} !! {:.2f} MB", when, megabytes));
}

}  // namespace

// The first scene is loaded already, so the sequence is entered at `BEGIN_SCENE`, past the steps
// that leave, clear and load. The INIT rendition blackens the screen at once and still fades in at
// the end.
bool SimpleSceneMgr::initialize() {
  m_step = STEP::BEGIN_SCENE;
  m_rendition = RENDITION::INIT;
  m_now_scene = nullptr;
  m_next_scene_id = SCENE_NULL;
  m_now_scene_id = idOf(Scenes::active()->name());
  if (m_now_scene_id == SCENE_NULL) {
    Dbg::LogError("LowdedLevel_Unknown!!");
    m_page_data = m_page_data2 = 0;
  }
  startRenditionStart();
  return true;
}

// Looked up on demand and kept. `loadNextScene` empties `m_now_scene` so that the next call finds
// the new scene's root rather than the old one.
Ref<SceneBaseBehaviour> SimpleSceneMgr::now_scene() {
  if (!m_now_scene) m_now_scene = SceneObject::findComponent<SceneBaseBehaviour>();
  return m_now_scene;
}

bool SimpleSceneMgr::setNextSceneID(SCENE_ID scene_id) { return setNextSceneID(scene_id, {}); }

bool SimpleSceneMgr::setNextSceneID(SCENE_ID scene_id, ChangeOptions options) {
  if (!options.is_force_change && isNowSceneID(scene_id)) return false;
  // During a patch or app update the title is the only scene that can be asked for.
  if (scene_id != SCENE_TITLE && gameMgr()._is_patch_or_app_update) return false;
  const PageData page_data{options.page_data, options.page_data2};
  if (before_change_scene_callback) {
    // One screen that holds the change back, to store what it edits, is not overruled by another.
    if (!before_change_scene_callback.every(scene_id, options.page_id, page_data,
                                            options.rendition)) {
      return false;
    }
    // Listeners that agreed are dropped, so they are asked about one change only. After a refusal
    // they stay and are asked again next time.
    before_change_scene_callback.clear();
  }
  // The popped entry's page and data are kept only while the change goes to that entry's own
  // scene, as it does when `popStack` calls this.
  if (scene_id != m_change_stack_data.scene_id) {
    m_change_stack_data.page_id = kNoPage;
    m_change_stack_data.page_data = 0;
  }

  // A null id replaces the recorded target but starts no change.
  m_next_scene_id = scene_id;
  m_next_page_id = options.page_id;
  if (scene_id == SCENE_NULL) return false;

  if (options.is_clear_stack) m_stack.clear();
  m_page_data = options.page_data;
  m_page_data2 = options.page_data2;
  // A request made in the middle of a change starts the sequence again from here, whatever step it
  // had reached.
  m_step = STEP::RENDITIONOUT_WAIT;
  m_rendition = options.rendition;
  m_preCreateSceneCB = std::move(options.preCreateSceneCB);
  startRenditionStart();
  return true;
}

bool SimpleSceneMgr::setNextPageID(int32_t page_id, int64_t page_data, ReadyCheck preCreateSceneCB,
                                   bool is_clear_stack) {
  return setNextSceneID(m_now_scene_id, {.page_id = page_id,
                                         .page_data = page_data,
                                         .preCreateSceneCB = std::move(preCreateSceneCB),
                                         .is_clear_stack = is_clear_stack});
}

void SimpleSceneMgr::push(SCENE_ID scene_id, int32_t page_id, int64_t page_data,
                          ReadyCheck preCreateSceneCB) {
  // The title is replaced by the current scene. `kCurrentPage` is turned into the actual page now,
  // since the current page will have changed by the time the entry is popped.
  m_stack.push_back({scene_id == SCENE_TITLE ? m_now_scene_id : scene_id,
                     page_id == kCurrentPage ? m_now_page_id : page_id, page_data,
                     std::move(preCreateSceneCB)});
}

void SimpleSceneMgr::popStack(bool change, RENDITION rendition) {
  if (!isStack()) return Dbg::LogWarning("ScenesStack_is_zero_size!!");
  if (!change) return m_stack.pop_back();
  m_change_stack_data = std::move(m_stack.back());
  m_stack.pop_back();
  const bool is_now_scene = isNowSceneID(m_change_stack_data.scene_id);
  if (is_now_scene) {
    // The entry is already off the stack here, so popping the scene and page on show uses it up
    // without any change.
    if (m_change_stack_data.page_id == m_now_page_id) return;
    // A change of page within the scene uses the default fades, whatever the caller passed.
    rendition = RENDITION::DEFAULT;
  }
  setNextSceneID(m_change_stack_data.scene_id,
                 {.page_id = m_change_stack_data.page_id,
                  .page_data = m_change_stack_data.page_data,
                  .rendition = rendition,
                  .preCreateSceneCB = m_change_stack_data.preCreateSceneCB,
                  .is_clear_stack = false});
  m_change_stack_data = {.scene_id = is_now_scene ? m_change_stack_data.scene_id : SCENE_NULL,
                         .page_id = kNoPage};
}

void SimpleSceneMgr::pushNowAndChange(SCENE_ID next_scene_id, int32_t next_page_id,
                                      int64_t push_page_data, int64_t next_page_data,
                                      RENDITION /*rendition*/, ReadyCheck preCreateSceneCB) {
  // The target goes through the stack only to reuse `popStack`. With A on the stack, a visit to B
  // gives A, B; the pop takes B off and requests it, leaving A; `pushNow` then adds the place to
  // return to. That still names the present scene, because `m_now_scene_id` changes only later, in
  // `loadNextScene`. A null id means another page of the current scene.
  push(next_scene_id == SCENE_NULL ? m_now_scene_id : next_scene_id, next_page_id, next_page_data,
       std::move(preCreateSceneCB));
  popStack(true, RENDITION::DEFAULT);
  pushNow(push_page_data);
}

// Forgets the page ids too, unlike `is_clear_stack` in a request, which empties the stack alone.
void SimpleSceneMgr::clearStack() {
  m_stack.clear();
  m_now_page_id = kCurrentPage;
  m_next_page_id = kNoPage;
}

void SimpleSceneMgr::openErrorDialog(std::string text) {
  const Ref<PopupUIMgr> popups = PopupUIMgr::getInstance();
  if (popups && popups->isCreatedPopup()) return;
  if (m_step == STEP::ERROR || isNowSceneID(SCENE_EMPTY)) return;

  // `update` does nothing in the ERROR step, so the sequence stands still until a new request sets
  // another step. The empty scene id also makes further calls return early.
  m_step = STEP::ERROR;
  m_now_scene_id = SCENE_EMPTY;
  m_next_scene_id = SCENE_HOME;
  if (const Ref<DialogMgr> dialogs = DialogMgr::getInstance()) {
    dialogs->openErrorDialogDefault(std::move(text), ERROR_DIALOG_CB::GOTO_TITLE);
  }
  LoadingUIMgr::delete_();
}

void SimpleSceneMgr::update() {
  // A running cache clear holds back the whole sequence, whichever step is current.
  if (m_async_operation) {
    if (!m_async_operation->isDone()) return;
    m_async_operation = nullptr;
    logUsedMemory("after");
  }
  const STEP waiting_step = m_step;
  // A readiness check may itself ask for another scene.
  if (!isWaiting() && m_step == waiting_step) finishStep();
}

// INIT is already black and so is left out. ONEWAY fades out but, as `endRenditionStart` shows,
// not back in.
bool SimpleSceneMgr::fadesOut() const {
  return m_rendition == RENDITION::DEFAULT || m_rendition == RENDITION::ONEWAY;
}

bool SimpleSceneMgr::isWaiting() {
  switch (m_step) {
    case STEP::RENDITIONOUT_WAIT: return fadesOut() && isFading();
    case STEP::LOADING_UI_WAIT:
      // With nothing left to load, an indicator that has not arrived never will.
      return LoadingUIMgr::isShow() && !LoadingUIMgr::isValidUI() && isLoadingAssets();
    case STEP::PRELOAD_LIST_WAIT: return preloader() && preloader()->is_loading();
    case STEP::ASSETBUNDLE_WAIT: {
      if (!isLoadingData()) return false;
      if (const Ref<FileLoader> loader = ServiceLocator<FileLoader>::getInstance()) {
        loader->outputLoadingList();
      }
      return true;
    }
    // Asked again on each update until it returns true; without a check the step passes at once.
    case STEP::PRECREATESCENE_CALLBACK_WAIT: return m_preCreateSceneCB && !m_preCreateSceneCB();
    case STEP::WAIT_BEGIN_SCENE: return !now_scene()->isInitialized();
    // Comes after `notifyBeginScene`, so requests that the scene sends from there are answered
    // before it is shown.
    case STEP::WAIT: return HttpMgr::Instance()->isBusy();
    case STEP::ASSETBUNDLE2_WAIT: return isLoadingData() || isSoundBusy();
    // Only DEFAULT waits for the fade-in to end. After INIT the sequence ends while the screen is
    // still clearing.
    case STEP::RENDITIONIN_WAIT: return m_rendition == RENDITION::DEFAULT && isFading();
    default: return false;
  }
}

// Each step names its successor before it calls out, so that a request made from there stands.
void SimpleSceneMgr::finishStep() {
  switch (m_step) {
    case STEP::RENDITIONOUT_WAIT:
      m_step = STEP::LOADING_UI_WAIT;
      LoadingUIMgr::delete_();
      if (fadesOut()) LoadingUIMgr::show();
      break;
    case STEP::LOADING_UI_WAIT:
      m_step = STEP::MEMORY_RELEASE_WAIT;
      // A change of page keeps the scene, its objects and its running loads.
      if (!isNowSceneID(m_next_scene_id)) leaveScene();
      rendition_s_end_callback();
      break;
    case STEP::MEMORY_RELEASE_WAIT: m_step = STEP::CLEAR_CACHE; break;
    case STEP::CLEAR_CACHE:
      m_step = STEP::CLEAR_CACHE_WAIT;
      clearCacheIfDue();
      break;
    case STEP::CLEAR_CACHE_WAIT: m_step = STEP::PRELOAD_LIST_WAIT; break;
    case STEP::PRELOAD_LIST_WAIT:
      m_step = STEP::ASSETBUNDLE_WAIT;
      if (preloader()) {
        preloader()->preloadSceneAssets(m_next_scene_id);
        preloader()->preload();
      }
      break;
    case STEP::ASSETBUNDLE_WAIT: m_step = STEP::PRECREATESCENE_CALLBACK_WAIT; break;
    case STEP::PRECREATESCENE_CALLBACK_WAIT:
      m_step = STEP::NEXT_SCENE;
      m_preCreateSceneCB = nullptr;
      break;
    case STEP::NEXT_SCENE:
      m_step = STEP::WAIT_BEGIN_SCENE;
      enterNextScene();
      break;
    case STEP::WAIT_BEGIN_SCENE: m_step = STEP::BEGIN_SCENE; break;
    case STEP::BEGIN_SCENE:
      m_step = STEP::WAIT;
      if (now_scene()) now_scene()->notifyBeginScene();
      break;
    case STEP::WAIT:
      m_step = STEP::ASSETBUNDLE2_WAIT;
      if (preloader()) preloader()->preload();
      break;
    case STEP::ASSETBUNDLE2_WAIT:
      m_step = STEP::RENDITIONIN_WAIT;
      showScene();
      break;
    case STEP::RENDITIONIN_WAIT:
      m_step = STEP::NONE;
      AppHost::scene_entered();
      rendition_end_callback();
      break;
    case STEP::NONE:
    case STEP::ERROR: break;
  }
}

void SimpleSceneMgr::startRenditionStart() {
  rendition_s_start_callback();
  if (m_rendition == RENDITION::INIT) {
    fade(kBlack, kBlack, 0);
  } else if (fadesOut()) {
    Color shown;
    ScreenEffectMgr::Instance()->getFadeColor(shown);
    // This fade starts from clear, so on a screen that is already black it would let the old
    // picture flash up.
    if (shown != kBlack) fade(kClear, kBlack, kFadeSeconds);
  }
}

// The hooks run first, while the scene's objects still exist. The empty scene then takes its
// place, so that the old one is not held while the cache is cleared and the next assets load.
void SimpleSceneMgr::leaveScene() {
  notifyChangeScene();
  Scenes::load(Global::SCENE_EMPTY);
  // The gacha result shows the cards whose pictures are still on their way.
  const Ref<FileLoader> loader = ServiceLocator<FileLoader>::getInstance();
  if (loader && m_next_scene_id != SCENE_GACHARESULT) loader->CancelAllRequests();
}

void SimpleSceneMgr::notifyChangeScene() {
  if (const auto app = App::Instance()) app->notifyChangeScene();
  AppHost::scene_changing();
  if (now_scene()) now_scene()->notifyChangeScene();
  if (const auto scripts = ScriptorMgr::getInstance()) scripts->notifyChangeScene();
  if (const auto effects = ScreenEffectMgr::getInstance()) effects->notifyChangeScene();
  AppHost::scene_left();
}

void SimpleSceneMgr::clearCacheIfDue() {
  // With a threshold of 0 usage is never below it, so a device without high memory clears its
  // cache at each change of scene or page. Elsewhere it happens from the cache line upwards or
  // when asked for through `m_is_clear_cache`, which is reset here either way.
  const uint32_t threshold = Global::isSystemMemoryHigh() ? Global::getCacheLine() : 0;
  if (!std::exchange(m_is_clear_cache, false) && Global::getUsedMemory() < threshold) return;
  if (const Ref<FileLoader> loader = ServiceLocator<FileLoader>::getInstance()) {
    m_async_operation = loader->clearAllCache();
    logUsedMemory("before");
  }
}

void SimpleSceneMgr::enterNextScene() {
  if (m_next_scene_id != SCENE_NULL) {
    const STEP step = m_step;
    loadNextScene();
    // A request made from the scene's hooks stands, with its own target.
    if (m_step != step) return;
  }
  m_next_scene_id = SCENE_NULL;
  m_next_page_id = kNoPage;
}

void SimpleSceneMgr::loadNextScene() {
  // The current scene is gone already when this request has overtaken one that left it.
  if (isNowSceneID(m_next_scene_id) && now_scene()) {
    // Stores the new page and compares it with the old: going from page 1 to 3 notifies the scene,
    // 3 to 3 does not. The sequence runs on in both cases, so the same root gets
    // `notifyBeginScene` again afterwards.
    if (std::exchange(m_now_page_id, m_next_page_id) != m_next_page_id) {
      now_scene()->notifyUpdatePage();
    }
    return;
  }
  m_now_scene = nullptr;
  m_now_scene_id = m_next_scene_id;
  m_now_page_id = m_next_page_id;
  createScene(nameOf(m_now_scene_id));
}

// A table name may hold a folder; the scene is the last part of it.
void SimpleSceneMgr::createScene(std::string_view scene_name) {
  // In "town/shop" the slash is at 4 and the name starts at 5, giving "shop". Without a slash
  // `rfind` returns `npos`, and adding 1 wraps to 0, which keeps the whole name.
  Scenes::load(scene_name.substr(scene_name.rfind('/') + 1));
}

void SimpleSceneMgr::showScene() {
  LoadingUIMgr::hide();
  // The pictures and replies that the scene decoded on its way in are freed by now.
  engine::releaseFreedMemory();
  Sound::changeSceneBGM(m_now_scene_id, m_now_page_id);
  AppHost::scene_shown();
  if (now_scene()) now_scene()->notifyUpdateDisplay();
  // If `notifyUpdateDisplay` has asked for another scene, the step is no longer this one and the
  // screen stays as it is for that change.
  if (m_step == STEP::RENDITIONIN_WAIT) endRenditionStart();
}

void SimpleSceneMgr::endRenditionStart() {
  rendition_e_start_callback();
  const bool fades_in = m_rendition == RENDITION::INIT || m_rendition == RENDITION::DEFAULT;
  // The step is checked once more because the callback just above may also have requested a
  // change.
  if (fades_in && m_step == STEP::RENDITIONIN_WAIT) fade(kBlack, kClear, kFadeSeconds);
}

}  // namespace scene
