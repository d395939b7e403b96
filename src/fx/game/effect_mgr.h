#pragma once

#include "fx/game/key_event.h"
#include "shared/global/global.h"
#include "shared/singleton/singleton.h"

namespace engine {
class Template;
class TextAsset;
}  // namespace engine

// Creates effects by name for every screen, with their sounds and their end arranged, and steps
// those that must go on while game time stands still.
class EffectMgr : public TSingleton<EffectMgr> {
 public:
  static constexpr std::string_view EFFECT_KEYEVENT_CSV_FILE_PATH = "effect/effect_keyevent.csv";

  // One row of the key-event table.
  struct KeyEventData {
    float loop_time = 0;
    float degress_vol_ratio_overlay = 0;
    std::vector<KeyEvent> keyevent_list;
  };
  using KeyEventTable = std::map<std::string, KeyEventData, std::less<>>;
  using OnLoaded = Callback<void(Ref<SceneObject>)>;

  void initialize(Callback<void(bool)> end_callback = {});
  void release();
  void update(float elapsed_time, float real_elapsed_time);
  bool is_initialize() const { return m_is_initialize; }
  bool is_load_async() const { return false; }
  const KeyEventTable& keyeventdata_list() const { return m_keyeventdata_list; }

  // Each gives the effect's root, or nothing when its template is missing, and hands the same to
  // `onLoadedFX` before it returns. A positive `time` destroys the effect after that many seconds.
  Ref<SceneObject> create2D(std::string_view assetName, Global::ANCHOR baseAnchor,
                            Global::LAYER layer, float time = 0, OnLoaded onLoadedFX = {});
  Ref<SceneObject> create2D(const Ptr<Template>& resource, Global::ANCHOR baseAnchor,
                            Global::LAYER layer, float time = 0, OnLoaded onLoadedFX = {});
  Ref<SceneObject> create2D(std::string_view assetName, Vec3 pos, Quat rot,
                            Global::ANCHOR baseAnchor, Global::LAYER layer, float time = 0,
                            OnLoaded onLoadedFX = {});
  Ref<SceneObject> create2D(std::string_view assetName, Ref<SceneObject> parent, float time = 0,
                            OnLoaded onLoadedFX = {});
  Ref<SceneObject> create2D(std::string_view assetName, Vec3 pos, Quat rot, Ref<SceneObject> parent,
                            float time = 0, OnLoaded onLoadedFX = {});
  Ref<SceneObject> create3D(std::string_view assetName, Ref<SceneObject> parent, float time = 0,
                            OnLoaded onLoadedFX = {});
  Ref<SceneObject> create3D(std::string_view assetName, Vec3 pos, Quat rot, Ref<SceneObject> parent,
                            float time = 0, OnLoaded onLoadedFX = {});

  // The same as the above: effects always load at once.
  template <class... Args>
  Ref<SceneObject> create2DAsync(Args&&... args) {
    return create2D(std::forward<Args>(args)...);
  }
  template <class... Args>
  Ref<SceneObject> create3DAsync(Args&&... args) {
    return create3D(std::forward<Args>(args)...);
  }

  static std::string getAssetPath(std::string_view asset_name);
  static KeyEvent::TYPE convKeyEventType(std::string_view key_name);

  // For an effect that was instantiated elsewhere.
  void creationAfterProcess(Ref<SceneObject> effect, float time, std::string_view asset_name);
  static void addAutoDestroyInspector(Ref<SceneObject> obj, float time);
  void addKeyEventInspector(Ref<SceneObject> obj, std::string_view asset_name);

  // Steps the effect by real time from now on, or no longer.
  void registProxyUpdate(Ref<SceneObject> eff);
  void removeProxyUpdate(Ref<SceneObject> eff);
  static bool updateFx(Ref<SceneObject> eff, float ct, float t);
  static bool pauseFx(Ref<SceneObject> eff, bool b);

  // Marks the effect for `execDestroy`.
  void registDestory(Ref<SceneObject> eff);
  void execDestroy();
  void execDestroy(std::string_view name, bool clone_check);

 private:
  struct ProxyUpdate {
    Ref<SceneObject> obj;
    float current_time = 0;
  };

  void readKeyEvents(const Ptr<TextAsset>& table);
  Ref<SceneObject> finishCreation(Ref<SceneObject> effect, float time, std::string_view name,
                                  const OnLoaded& onLoadedFX);

  KeyEventTable m_keyeventdata_list;
  std::vector<ProxyUpdate> m_proxyupdate_list;
  std::vector<Ref<SceneObject>> m_destroy_list;
  bool m_is_initialize = false;
};
