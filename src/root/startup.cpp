/*
 * Supplies App with the game's managers through the AppParts interface. The templates at the top
 * give each phase one form: start makes managers and stops at the first failure, step and release
 * pass over those that do not exist, and end also deletes the instance. Game applies them in fixed
 * orders, so moving a line changes what a manager can rely on having run before it. A static
 * initializer at the bottom hands a Game to App.
 */
#include "app/core/app.h"
#include "app/input/input_mgr.h"
#include "app/movie/movie_mgr.h"
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "app/sound/sound_mgr.h"
#include "arena/pvpsv_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "assets/download/download_mgr.h"
#include "assets/file_loader.h"
#include "assets/preload_assets_mgr.h"
#include "battle/session/battle_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "collection/album/card_cl_mgr.h"
#include "fx/game/effect_mgr.h"
#include "home/honors/honor_mgr.h"
#include "models/camera/camera_mgr.h"
#include "net/http_mgr.h"
#include "platform/android/ost_push_notice.h"
#include "platform/review_mgr.h"
#include "platform/tracking/advertising_id.h"
#include "platform/web/web_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "root/wiring.h"
#include "script/scriptor_mgr.h"
#include "shared/log/dbg.h"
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

// Returns its argument unchanged, so a check can stand inside a condition and still log the
// failure.
bool checked(std::string_view manager, bool started) {
  if (!started) Dbg::LogError(fmt::format("failed! {}::initialize", manager));
  return started;
}

// For a manager that reports later, and that nothing waits for.
Callback<void(bool)> checkedLater(std::string_view manager) {
  // Captures a view, not a copy, so the name must outlive the callback; string literals do.
  return [manager](bool started) { checked(manager, started); };
}

// Makes and starts these managers in order, up to the first that fails.
template <class... Managers>
bool start() {
  // The fold over && runs from left to right and stops at a failure: in start<A, B, C>, if B
  // fails, C is not even made.
  return (checked(shortTypeName(typeid(Managers)), Managers::Instance()->initialize()) && ...);
}

// These two pass over a manager that does not exist.
template <class Manager, class... Times>
void step(Times... times) {
  if (const auto manager = Manager::getInstance()) manager->update(times...);
}

// For a manager whose own release forgets its single instance.
template <class Manager>
void release() {
  if (const auto manager = Manager::getInstance()) manager->release();
}

template <class Manager>
void end() {
  // Released while the instance can still be found, then deleted; the other order would leave
  // release nothing to work on.
  release<Manager>();
  Manager::delete_();
}

template <class Service>
void endService() {
  // The same pair of steps for services held by ServiceLocator, whose closing call is finalize.
  if (const auto service = ServiceLocator<Service>::getInstance()) service->finalize();
  ServiceLocator<Service>::delete_();
}

// The game's managers, in the order in which they start, step and end.
class Game : public AppParts {
 public:
  void connect(App& app) override { connectServices(app); }

  bool enterScene() override {
    // The warehouse is started only once the cards have started.
    return checked("CardMgr", cardMgr().initialize()) &&
           checked("CardWarehouseMgr", warehouseMgr().initialize());
  }

  bool start(App& app) override {
    // The leading :: is needed, here and below, because the members start, step and release hide
    // the templates of the same names.
    if (!fileLoader().initialize() || !::start<GameMgr>()) return false;
    connectSessionNotices(app);
    // Both tables report through a callback that only logs, so a failure here does not stop the
    // start.
    StaticStrTable::initialize(App::kLanguage, checkedLater("StaticStrTable"));
    // Before the first download there are no downloaded texts yet, and the built-in ones answer.
    StrTable::initialize(App::kLanguage, checkedLater("StrTable"));
    if (!::start<PreloadAssetsMgr, ScreenEffectMgr, PopupUIMgr, DialogMgr, WindowMgr, InputMgr,
                 scene::SimpleSceneMgr>()) {
      return false;
    }
    // A failure is logged and the start goes on, unlike for the managers in the lists around it.
    EffectMgr::Instance()->initialize(checkedLater("EffectMgr"));
    InputMgr::Instance()->loadEffect();
    // The advertise scene is loaded from the callback, and only if the settings have loaded.
    SettingsMgr::Instance()->initialize([](bool loaded) {
      if (checked("SettingsMgr", loaded)) Scenes::loadAdditive(Global::SCENE_ADVERTISE_NAME);
    });

    if (!::start<ScriptorMgr, WebMgr, ReviewMgr, SaveDataMgr, DownloadMgr, KPIMgr, CPKMgr>())
      return false;
    // With zelk set, the push notice service is not made here. Failing to make it is logged
    // without ending the start.
    if (!SettingsMgr::Instance()->settings()->zelk && !ServiceLocator<OstPushNotice>::Instance())
      Dbg::LogError("failed! OstPushNotice::createInstance");
    if (!::start<CardClMgr, QuestGuideMgr, HonorMgr>()) return false;
    IgnoreUpdateSetting::Instance()->initialize(checkedLater("IgnoreUpdateSetting"));
    // Reached only when every required manager above has started, as each failure returns early.
    app.initializeDevice();
    app.initializeZorbeFx();
    return true;
  }

  bool startLate() override {
    if (!checked("SoundMgr", ServiceLocator<SoundMgr>::Instance()->initialize())) return false;
    ::start<MovieMgr>();
    // True even when MovieMgr fails: the template has logged that, and its result is deliberately
    // left out, so only sound is required here.
    return true;
  }

  // Managers are looked up anew each frame, so one that is made or deleted during play joins or
  // leaves without being registered. CameraMgr runs after BattleMgr and therefore sees what the
  // battle did in this frame.
  void step(float delta, const std::function<float()>& measure_real_delta) override {
    ::step<HttpMgr>();
    // The room managers have onFrame in place of update, so the step template does not fit them.
    if (const auto rooms = BattlesvMgr::getInstance()) rooms->onFrame();
    if (const auto arena_room = PvPsvMgr::getInstance()) arena_room->onFrame();
    // Measured after the network, so that the time those took counts for the effects below.
    const float real_delta = measure_real_delta();
    ::step<EffectMgr>(delta, real_delta);
    ::step<ScreenEffectMgr>(delta, real_delta);
    ::step<scene::SimpleSceneMgr>();
    ::step<InputMgr>();
    ::step<CPKMgr>();
    ::step<ScriptorMgr>(delta, real_delta);
    ::step<NPCEventMgr>();
    ::step<PopupUIMgr>();
    ::step<DialogMgr>();
    ::step<WindowMgr>();
    ::step<DownloadMgr>();
    ::step<MovieMgr>();
    ::step<battle::BattleMgr>(delta, real_delta);
    if (const auto teams = TeamBtMgr::getInstance()) teams->onFrame();
    ::step<CameraMgr>(delta, real_delta);
    ::step<QuestGuideMgr>();
    ::step<HonorMgr>();
  }

  void pause(bool paused) override {
    if (const auto http = HttpMgr::getInstance()) http->onAppPause(paused);
    if (const auto web = WebMgr::getInstance()) web->onAppPause(paused);
  }

  void reload() override {
    // Instance() makes a manager that is missing, so this also works for NPCEventMgr, which start
    // does not list. The results are not checked.
    PreloadAssetsMgr::Instance()->initialize();
    EffectMgr::Instance()->initialize();
    NPCEventMgr::Instance()->initialize();
    webMgr().reinitialize();
  }

  void requestAdvertisingId(App& app) override {
    AdvertisingIdProvider::request(bind(&app, &App::onAdvertisingId));
  }

  // A manager whose release forgets its own instance takes the release form; the others need end
  // or endService, or their instance would remain after the release.
  void release() override {
    endService<FileLoader>();
    ::release<GameMgr>();
    ::release<PreloadAssetsMgr>();
    ::release<ScreenEffectMgr>();
    ::release<ScriptorMgr>();
    ::release<NPCEventMgr>();
    ::release<DialogMgr>();
    ::release<WindowMgr>();
    end<WebMgr>();
    end<ReviewMgr>();
    end<KPIMgr>();
    end<QuestGuideMgr>();
    end<MovieMgr>();
    endService<SoundMgr>();
    end<CPKMgr>();
    // Last, as the managers above may cancel their downloads.
    end<DownloadMgr>();
  }
};

// The variable exists for its initializer: the call runs during static initialization, so main
// needs no mention of Game.
[[maybe_unused]] const bool kProvided = App::provide(std::make_unique<Game>());

}  // namespace
