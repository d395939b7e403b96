#pragma once

#include "shared/global/global.h"
#include "shared/singleton/singleton.h"

class App;

namespace zorbe {
class TransformModifierBase;
}

// The game that the application runs: its managers, in their fixed order, and how they meet. The
// application knows none of them; start-up provides them before the first scene.
class AppParts {
 public:
  virtual ~AppParts() = default;

  // Gives the services their ways to what lies above them. Callbacks die with `app`.
  virtual void connect(App& app) = 0;
  // At every scene root, before the managers are started. False stops the start there.
  virtual bool enterScene() = 0;
  // Makes and starts the managers in order, up to the first that fails.
  virtual bool start(App& app) = 0;
  // Those that wait for the first scene.
  virtual bool startLate() = 0;
  // `real_delta` measures the real time since the last frame, scaled, when it is asked.
  virtual void step(float delta, const std::function<float()>& real_delta) = 0;
  virtual void pause(bool paused) = 0;
  // The managers that load their data again with the texts and tables.
  virtual void reload() = 0;
  // Asks the platform for the advertising identifier, which answers `App::onAdvertisingId`.
  virtual void requestAdvertisingId(App& app) = 0;
  virtual void release() = 0;
};

// The application object: starts the managers in order, steps them once a frame, reloads the data
// after a patch and releases everything at exit. The first scene root makes it.
class App : public TComponentSingleton<App> {
 public:
  // `NONE` while the texts and tables are being reloaded.
  NAMED_ENUM(INITASSETS_STATE, int32_t, NONE, STARTUP, COMPLETE);

  static constexpr std::string_view DEVICE_INIT_TEXT_NAME = "settings/android_device_init";
  static constexpr Global::LANGUAGE kLanguage = Global::LANGUAGE::JP;
  // The bit of `device_init_flags` for devices that need an opaque layer under the UI.
  static constexpr int32_t kAlphaFill = 1;

  // Start-up calls it once, before the first scene.
  static bool provide(std::unique_ptr<AppParts> parts);

  // Every scene root calls both. What has failed is tried again at the next call.
  bool initialize();
  bool lateinitialize();
  void update();
  void release();

  // A reload that waits for its moment; `e_cb` is called once it has ended.
  struct InitAssetsReqData {
    // At the next scene change.
    NAMED_ENUM(REQ_TYPE, int32_t, CHANGE_SCENE);
    REQ_TYPE req_type = REQ_TYPE::CHANGE_SCENE;
    Action e_cb;
  };

  void initializeAssetsReq(InitAssetsReqData req) {
    m_initassetsreq_list.push_back(std::move(req));
  }
  // Leaves a reload that is due to the next login, for when the catalog has been emptied.
  void postponeReload();
  bool initializeAssets(const Action& callback = {});
  void notifyChangeScene();
  INITASSETS_STATE _initassets_state() const { return m_initassets_state; }

  void onAdvertisingId(std::string_view id, bool is_tracking_enabled, std::string_view error);

  void initializeDevice();
  // Effects that face a camera face the scene's main one.
  void initializeZorbeFx();
  int32_t device_init_flags() const { return m_device_init_flags; }

  float timescale_game() const { return m_timescale_game + battle_timescale_game; }
  // Sets the base scale alone.
  void set_timescale_game(float scale) { m_timescale_game = scale; }
  float base_timescale_game() const { return m_timescale_game; }
  float getElapsedTime() const { return Time::delta(); }
  float getRealElapsedTime() const;

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onLateFrame() override { m_last_time = Time::realNow(); }
  void onAppPause(bool pauseStatus) override;
  void onDestroyed() override;

 private:
  static std::unique_ptr<AppParts>& parts();

  void onException(const std::exception& error);
  static Ref<Camera> zorbeFxGetTargetCameraCB(Ref<zorbe::TransformModifierBase> modifier);
  void initializeAssetsEndCB();
  void _initializeDevice(std::string_view text);
  void followScreenSize();

  bool m_initialized = false;
  bool m_late_initialized = false;
  INITASSETS_STATE m_initassets_state = INITASSETS_STATE::NONE;
  double m_last_time = 0;
  float m_timescale_game = 1;
  int32_t m_device_init_flags = 0;
  std::vector<InitAssetsReqData> m_initassetsreq_list;
  Event<> m_initialize_assets_e_cbev;
  bool m_pause_status = false;

 public:
  // A data patch is being applied.
  bool _is_patch = false;
  // The battle's share of the game time scale: its speed minus 1.
  float battle_timescale_game = 0;
  // What the platform told of its advertising identifier, for the login. A platform without one
  // leaves them blank.
  std::string advertising_id;
  int32_t tracking_enabled = 0;

 private:
  Vec2 m_screen_size;
};

struct AppInfo {
  static std::string GetVersionName();
};
