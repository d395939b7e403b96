#include "app/core/app.h"

#include "arena/pvpsv_mgr.h"

#include "raid/manager/team_bt_mgr.h"
#include "raid/rooms/battlesv_mgr.h"

#include "app/core/screen_aspect.h"
#include "app/input/input_mgr.h"
#include "app/movie/movie_mgr.h"
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "assets/download/download_mgr.h"
#include "assets/file_loader.h"
#include "assets/preload_assets_mgr.h"
#include "battle/session/battle_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "collection/album/card_cl_mgr.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "fx/game/effect_mgr.h"
#include "fx/game/modifiers.h"
#include "home/honors/honor_mgr.h"
#include "models/camera/camera_mgr.h"
#include "net/http_mgr.h"
#include "platform/android/ost_push_notice.h"
#include "platform/review_mgr.h"
#include "platform/web/web_mgr.h"
#include "script/scriptor_mgr.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/data_container.h"
#include "shared/settings/settings_mgr.h"
#include "shared/text/str_table.h"
#include "shared/update_check/ignore_update_setting.h"
#include "story/events/npc_event_mgr.h"
#include "story/tutorial/quest_guide_mgr.h"
#include "title/intro/kpi_mgr.h"
#include "title/save_data_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/windows/popup_ui_mgr.h"
#include "ui/windows/window_mgr.h"

namespace {

constexpr int32_t kFrameRate = 30;
// The tables take their turns frame by frame, behind a screen that costs little to draw.
constexpr int32_t kLoadingFrameRate = 240;
constexpr int32_t kFrameErrorText = 999;

bool checked(std::string_view manager, bool started) {
  if (!started) Dbg::LogError(fmt::format("failed! {}::initialize", manager));
  return started;
}

// For a manager that reports later, and that nothing waits for.
Callback<void(bool)> checkedLater(std::string_view manager) {
  return [manager](bool started) { checked(manager, started); };
}

// Makes and starts these managers in order, up to the first that fails.
template <class... Managers>
bool start() {
  return (checked(shortTypeName(typeid(Managers)), Managers::Instance()->initialize()) && ...);
}

// These two pass over a manager that does not exist.
template <class Manager, class... Times>
void step(Times... times) {
  if (const auto manager = Manager::getInstance()) manager->update(times...);
}

template <class Manager>
void end() {
  if (const auto manager = Manager::getInstance()) manager->release();
  Manager::delete_();
}

template <class Service>
void endService() {
  if (const auto service = ServiceLocator<Service>::getInstance()) service->finalize();
  ServiceLocator<Service>::delete_();
}

// Effects that face a camera face the scene's main one.
void initializeZorbeFx() {
  using Modifier = zorbe::TransformModifierBase;
  Modifier::GetTargetCamera = [](Ref<Modifier> modifier) {
    const Ref<Camera> camera = Global::getMainCamera();
    return camera ? camera : Modifier::DefaultGetTargetCamera(modifier);
  };
}

}  // namespace

void App::onCreate() {
  TComponentSingleton::onCreate();
  setExceptionHandler(Callback<void(const std::exception&)>(bind(this, &App::onException)));
  connectServices();
}

void App::onFirstFrame() {
  m_last_time = Time::realNow();
  Global::set_targetFrameRate(kFrameRate);
}

void App::onFrame() {
  followScreenSize();
  update();
}

void App::onAppPause(bool pauseStatus) {
  Dbg::Log(formatText("App.OnApplication_Pause:{0}", pauseStatus));
  m_pause_status = pauseStatus;
  if (const auto http = HttpMgr::getInstance()) http->onAppPause(pauseStatus);
  if (const auto web = WebMgr::getInstance()) web->onAppPause(pauseStatus);
}

void App::onDestroyed() {
  setExceptionHandler(nullptr);
  release();
  TComponentSingleton::onDestroyed();
}

bool App::initialize() {
  cardMgr().initialize();
  warehouseMgr().initialize();
  if (m_initialized) return true;
  if (!startManagers()) return false;

  m_initassets_state = INITASSETS_STATE::STARTUP;
  m_initialize_assets_e_cbev.clear();
  _is_patch = false;
  return m_initialized = true;
}

bool App::startManagers() {
  if (!fileLoader().initialize() || !start<GameMgr>()) return false;
  StaticStrTable::initialize(kLanguage, checkedLater("StaticStrTable"));
  // Before the first download there are no downloaded texts yet, and the built-in ones answer.
  StrTable::initialize(kLanguage, [](bool loaded) {
    if (!loaded) Dbg::Log("StrTable: the built-in texts serve until the first download");
  });
  if (!start<PreloadAssetsMgr, ScreenEffectMgr, PopupUIMgr, DialogMgr, WindowMgr, InputMgr,
             scene::SimpleSceneMgr>()) {
    return false;
  }
  EffectMgr::Instance()->initialize(checkedLater("EffectMgr"));
  InputMgr::Instance()->loadEffect();
  SettingsMgr::Instance()->initialize([](bool loaded) {
    if (checked("SettingsMgr", loaded)) Scenes::loadAdditive(Global::SCENE_ADVERTISE_NAME);
  });

  if (!start<ScriptorMgr, WebMgr, ReviewMgr, SaveDataMgr, DownloadMgr, KPIMgr, CPKMgr>())
    return false;
  if (!SettingsMgr::Instance()->settings()->zelk) ServiceLocator<OstPushNotice>::Instance();
  if (!start<CardClMgr, QuestGuideMgr, HonorMgr>()) return false;
  IgnoreUpdateSetting::Instance()->initialize(checkedLater("IgnoreUpdateSetting"));
  initializeDevice();
  initializeZorbeFx();
  return true;
}

bool App::lateinitialize() {
  if (!m_initialized || m_late_initialized) return m_late_initialized;
  if (!checked("SoundMgr", ServiceLocator<SoundMgr>::Instance()->initialize())) return false;
  start<MovieMgr>();
  return m_late_initialized = true;
}

float App::getRealElapsedTime() const {
  return static_cast<float>(Time::realNow() - m_last_time) * timescale_game();
}

void App::update() {
  if (m_late_initialized && !m_pause_status) guarded([this] { stepManagers(); });
}

void App::stepManagers() {
  step<HttpMgr>();
  if (const auto rooms = BattlesvMgr::getInstance()) rooms->onFrame();
  if (const auto arena_room = PvPsvMgr::getInstance()) arena_room->onFrame();
  const float delta = getElapsedTime();
  const float real_delta = getRealElapsedTime();
  step<EffectMgr>(delta, real_delta);
  step<ScreenEffectMgr>(delta, real_delta);
  step<scene::SimpleSceneMgr>();
  step<InputMgr>();
  step<CPKMgr>();
  step<ScriptorMgr>(delta, real_delta);
  step<NPCEventMgr>();
  step<PopupUIMgr>();
  step<WindowMgr>();
  step<DownloadMgr>();
  step<MovieMgr>();
  step<battle::BattleMgr>(delta, real_delta);
  if (const auto teams = TeamBtMgr::getInstance()) teams->onFrame();
  step<CameraMgr>(delta, real_delta);
  step<QuestGuideMgr>();
  step<HonorMgr>();
}

// Whatever any hook, routine or callback throws ends here.
void App::onException(const std::exception& error) {
  Dbg::LogError(fmt::format("Catched Exception in app_update: {}", error.what()));
  if (const auto http = HttpMgr::getInstance()) http->forced_release();
  if (const auto effects = ScreenEffectMgr::getInstance()) effects->clear();
  if (const auto scenes = scene::SimpleSceneMgr::getInstance()) {
    scenes->openErrorDialog(StaticStrTable::format(StaticStrTable::SYSTEM, kFrameErrorText, 0));
  }
}

void App::release() {
  endService<FileLoader>();
  end<GameMgr>();
  end<PreloadAssetsMgr>();
  end<ScreenEffectMgr>();
  end<ScriptorMgr>();
  end<NPCEventMgr>();
  end<DialogMgr>();
  end<WindowMgr>();
  end<WebMgr>();
  end<ReviewMgr>();
  end<KPIMgr>();
  end<QuestGuideMgr>();
  end<MovieMgr>();
  endService<SoundMgr>();
  end<CPKMgr>();
}

void App::reloadDataAtNextScene() {
  initializeAssetsReq();
  _is_patch = false;
}

void App::postponeReload() {
  if (!std::exchange(m_initassetsreq_list, {}).empty()) _is_patch = true;
}

void App::notifyChangeScene() {
  if (m_initassetsreq_list.empty()) return;
  for (const Action& e_cb : std::exchange(m_initassetsreq_list, {})) {
    m_initialize_assets_e_cbev += e_cb;
  }
  initializeAssets();
}

bool App::initializeAssets(const Action& callback) {
  m_initialize_assets_e_cbev += callback;
  m_initassets_state = INITASSETS_STATE::NONE;
  StrTable::initialize(kLanguage, checkedLater("StrTable"));
  IgnoreUpdateSetting::Instance()->initialize();
  initializeDevice();
  PreloadAssetsMgr::Instance()->initialize();
  EffectMgr::Instance()->initialize();
  NPCEventMgr::Instance()->initialize();
  webMgr().reinitialize();

  DataContainer::m_initialize_e_cbev.remove(this, &App::initializeAssetsEndCB);
  DataContainer::m_initialize_e_cbev += bind(this, &App::initializeAssetsEndCB);
  Global::set_targetFrameRate(kLoadingFrameRate);
  DataContainer::Initialize();
  return true;
}

void App::initializeAssetsEndCB() {
  Global::set_targetFrameRate(kFrameRate);
  m_initassets_state = INITASSETS_STATE::COMPLETE;
  m_initialize_assets_e_cbev.take()();
}

void App::initializeDevice() {
  const auto on_loaded = [this](std::optional<std::string_view> text) {
    if (text) _initializeDevice(*text);
  };
  fileLoader().loadText(DEVICE_INIT_TEXT_NAME, bind(this, on_loaded));
}

void App::_initializeDevice(std::string_view text) {
  m_device_init_flags = 0;
  CSV::forEachRow(text, [this](CSV& row) {
    const bool is_this_device = Device::facts().model.starts_with(row.popParam());
    if (is_this_device && row.popBool()) m_device_init_flags |= kAlphaFill;
  });
  if (m_device_init_flags & kAlphaFill) ScreenEffectMgr::Instance()->alphaFill();
}

// A desktop window can be resized at any time, so the UI camera is fitted again whenever it is.
void App::followScreenSize() {
  if (std::exchange(m_screen_size, Screen::size()) == Screen::size()) return;
  if (const auto camera = Global::getUICamera())
    camera->object()->addComponent<AutoOrthographicSize>();
}

std::string AppInfo::GetVersionName() { return Device::facts().versionName; }
