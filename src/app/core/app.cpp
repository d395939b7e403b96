/*
 * Drives the life of the application on behalf of the provided `AppParts`. Scene roots call
 * `initialize` and then `lateinitialize`; only when both have succeeded does `update` step the
 * parts each frame, unless the application is paused. Reloads take a path of their own: requests
 * queue up until `notifyChangeScene`, which runs one `initializeAssets` for all that are due, and
 * `DataContainer` reports the end to `initializeAssetsEndCB`, which calls the waiting callbacks.
 */
#include "app/core/app.h"

#include "app/core/screen_aspect.h"
#include "app/scene/simple_scene_mgr.h"
#include "assets/file_loader.h"
#include "engine/core/call_stack.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "fx/game/modifiers.h"
#include "net/http_mgr.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/data_container.h"
#include "shared/text/str_table.h"
#include "shared/update_check/ignore_update_setting.h"
#include "ui/effects/screen_effect_mgr.h"

namespace {

constexpr int32_t kFrameRate = 30;
constexpr int32_t kFrameErrorText = 999;
constexpr std::string_view kFrameErrorPrefix = "Catched Exception in app_update: ";

// For a load that reports later, and that nothing waits for.
Callback<void(bool)> checkedLater(std::string_view what) {
  // The callback keeps only a view of the name, so `what` must outlive the load, as a string
  // literal does.
  return [what](bool loaded) {
    if (!loaded) Dbg::LogError(fmt::format("failed! {}::initialize", what));
  };
}

}  // namespace

std::unique_ptr<AppParts>& App::parts() {
  // Kept outside the `App` object, because `provide` fills it before that object is made.
  static std::unique_ptr<AppParts> provided;
  return provided;
}

bool App::provide(std::unique_ptr<AppParts> parts) {
  App::parts() = std::move(parts);
  return true;
}

void App::onCreate() {
  TComponentSingleton::onCreate();
  if (!parts()) fail("No game has been provided to run");
  setExceptionHandler(Callback<void(const std::exception&)>(bind(this, &App::onException)));
  parts()->connect(*this);
}

void App::onFirstFrame() {
  // Until the first `onLateFrame` sets it, real time is measured from here and not from 0.
  m_last_time = Time::realNow();
  // The frame loop paces the frames at the target rate itself.
  Screen::set_verticalSync(false);
  Global::set_targetFrameRate(kFrameRate);
}

void App::onFrame() {
  followScreenSize();
  update();
}

void App::onAppPause(bool pauseStatus) {
  Dbg::Log(formatText("App.OnApplication_Pause:{0}", pauseStatus));
  m_pause_status = pauseStatus;
  parts()->pause(pauseStatus);
}

void App::onDestroyed() {
  // The handler is bound to this object, so it goes before anything is taken down.
  setExceptionHandler(nullptr);
  release();
  TComponentSingleton::onDestroyed();
}

bool App::initialize() {
  // Runs at every call, even when all has been started, since each new scene root needs it. The
  // steps after the next line run until they have succeeded once.
  if (!parts()->enterScene()) return false;
  if (m_initialized) return true;
  if (!parts()->start(*this)) return false;

  m_initassets_state = INITASSETS_STATE::STARTUP;
  m_initialize_assets_e_cbev.clear();
  _is_patch = false;
  // Blanked before the request and not after it, so that an answer arriving during the call is not
  // wiped.
  advertising_id.clear();
  tracking_enabled = 0;
  parts()->requestAdvertisingId(*this);
  return m_initialized = true;
}

void App::onAdvertisingId(std::string_view id, bool is_tracking_enabled, std::string_view error) {
  logInfo("{},{},{}", id, is_tracking_enabled, error);
  advertising_id = id;
  tracking_enabled = is_tracking_enabled ? 1 : 0;
}

bool App::lateinitialize() {
  // Gives false as long as `initialize` has not succeeded, and true without starting anything
  // again once the late start is done.
  if (!m_initialized || m_late_initialized) return m_late_initialized;
  return m_late_initialized = parts()->startLate();
}

float App::getRealElapsedTime() const {
  // `onLateFrame` moves the mark, so this counts from the end of the last frame. With a base scale
  // of 1 and a battle share of 1, 0.05 real seconds give 0.1.
  return static_cast<float>(Time::realNow() - m_last_time) * timescale_game();
}

void App::update() {
  if (!m_late_initialized || m_pause_status) return;
  guarded([this] { parts()->step(getElapsedTime(), [this] { return getRealElapsedTime(); }); });
}

// Whatever any hook, routine or callback throws ends here.
void App::onException(const std::exception& error) {
  Dbg::LogError(std::string(kFrameErrorPrefix) + error.what());
  Dbg::LogError(callStackText());
  // An error can strike before these exist, so each is looked up with `getInstance` and skipped
  // when it is null.
  if (const auto http = HttpMgr::getInstance()) http->forced_release();
  if (const auto effects = ScreenEffectMgr::getInstance()) effects->clear();
  if (const auto scenes = scene::SimpleSceneMgr::getInstance()) {
    scenes->openErrorDialog(StaticStrTable::format(StaticStrTable::SYSTEM, kFrameErrorText, 0));
  }
}

void App::release() { parts()->release(); }

void App::postponeReload() {
  // The queued requests are dropped and their callbacks are not called. The patch flag is raised
  // only if there was something to drop.
  if (!std::exchange(m_initassetsreq_list, {}).empty()) _is_patch = true;
}

void App::notifyChangeScene() {
  // Moves the requests that must go on waiting to the front, in their old order; `due` is the
  // rest, at the back.
  const auto due = std::ranges::stable_partition(m_initassetsreq_list, [](const auto& req) {
    return req.req_type != InitAssetsReqData::REQ_TYPE::CHANGE_SCENE;
  });
  if (due.empty()) return;
  for (const InitAssetsReqData& req : due) m_initialize_assets_e_cbev += req.e_cb;
  // The callbacks have been copied, so the requests can go. They leave before the reload starts,
  // so one queued during it stays for the next scene change.
  m_initassetsreq_list.erase(due.begin(), due.end());
  initializeAssets();
}

bool App::initializeAssets(const Action& callback) {
  // Callbacks gather here, so several callers can share the end of one reload. The result says
  // only that it has begun.
  m_initialize_assets_e_cbev += callback;
  m_initassets_state = INITASSETS_STATE::NONE;
  StrTable::initialize(kLanguage, checkedLater("StrTable"));
  IgnoreUpdateSetting::Instance()->initialize();
  initializeDevice();
  parts()->reload();

  // Removed before it is added, so that a second reload begun before the first has ended does not
  // leave it registered twice. It is in place before `Initialize`, which might report at once.
  DataContainer::m_initialize_e_cbev.remove(this, &App::initializeAssetsEndCB);
  DataContainer::m_initialize_e_cbev += bind(this, &App::initializeAssetsEndCB);
  DataContainer::Initialize();
  return true;
}

void App::initializeAssetsEndCB() {
  // Set first, so that the callbacks find the state complete.
  m_initassets_state = INITASSETS_STATE::COMPLETE;
  m_initialize_assets_e_cbev.take()();
}

void App::initializeDevice() {
  const auto on_loaded = [this](std::optional<std::string_view> text) {
    // Without the text, the flags stay as they were.
    if (text) _initializeDevice(*text);
  };
  fileLoader().loadText(DEVICE_INIT_TEXT_NAME, bind(this, on_loaded));
}

void App::_initializeDevice(std::string_view text) {
  m_device_init_flags = 0;
  CSV::forEachRow(text, [this](CSV& row) {
    // The first column is the start of a model name: "AB-1" would match both "AB-1" and "AB-12".
    // One matching row with a true second column sets the bit, and later rows do not clear it.
    const bool is_this_device = Device::facts().model.starts_with(row.popParam());
    if (is_this_device && row.popBool()) m_device_init_flags |= kAlphaFill;
  });
  if (m_device_init_flags & kAlphaFill) ScreenEffectMgr::Instance()->alphaFill();
}

void App::initializeZorbeFx() {
  zorbe::TransformModifierBase::GetTargetCamera = &App::zorbeFxGetTargetCameraCB;
}

Ref<Camera> App::zorbeFxGetTargetCameraCB(Ref<zorbe::TransformModifierBase> modifier) {
  const Ref<Camera> camera = Global::getMainCamera();
  return camera ? camera : zorbe::TransformModifierBase::DefaultGetTargetCamera(modifier);
}

// A desktop window can be resized at any time, so the screen is measured again whenever it is. The
// UI camera keeps its size: its UI root makes room for the design's width by itself.
void App::followScreenSize() {
  // Stores the new size and compares the old one with it, so the rest runs only in a frame that
  // finds a change.
  if (std::exchange(m_screen_size, Screen::size()) == Screen::size()) return;
  const Ref<Camera> camera = Global::getUICamera();
  if (!camera) return;
  // Read before the component is added and put back after it, so that a size set while adding it
  // does not stay.
  const float size = camera->orthographicSize;
  camera->object()->addComponent<AutoOrthographicSize>();
  camera->orthographicSize = size;
}

std::string AppInfo::GetVersionName() { return Device::facts().versionName; }
