#pragma once

#include <random>

#include "assets/asset_bundle_def.h"
#include "engine/io/asset_store.h"
#include "engine/render/mesh.h"
#include "models/puppet/base_model_engine.h"
#include "models/puppet/lapp_define.h"
#include "models/puppet/puppet_touch.h"

class ModelSettingJson;
class Scriptor;
class SoundData2D;
namespace engine {
class AudioSource;
class Material;
class SoundClip;
}  // namespace engine
namespace ui::common {
class MessageWindowBase;
}

// Shows one animated puppet: the navigator, with its voice, messages and touch reactions, or a card
// or enemy picture. It is centred on its object and as wide as the object's flat mesh, or without
// one as the object's scale.
class LAppModel : public BaseModelEngine {
 public:
  // The name of the collider over which touches reach the puppet.
  static constexpr std::string_view PUPPET_UI_BOUNDS = "Puppet_Bounds";
  static constexpr std::string_view NAVI_FILE_PATH_FORMAT = "Puppet/{0}/{1}.model.json";
  static constexpr std::string_view VOICE_FILE_NAME_FORMAT = "cv_navi_{0}.cpk";
  static constexpr float MSG_WINDOW_DISP_END_WAIT = 5;

  // Told once the setting has been read, often before the call that started the load returns. The
  // puppet shows from `is_complete` on.
  using InitEndCallback = Callback<void(bool success)>;

  struct CameraSettings {
    Vec3 position;
    float size = 0;
  };

  // Loads a navigator. The one that is shown already is left alone, without a callback.
  void Initialize(int32_t navi_id, InitEndCallback on_init_end_callback);
  // For a puppet that is no navigator; `load` follows.
  void Initialize(InitEndCallback on_init_end_callback);
  // With an empty path, or when there is a `modelJson`, loads that.
  void load(std::string_view model_setting_path);
  void Release();

  bool is_complete() const { return m_complete_params.isComplete(); }
  // -1 for a puppet that is no navigator.
  int32_t _navi_id() const { return m_navi_id; }
  const std::optional<CameraSettings>& getCameraSettings() const { return m_camera_settings; }
  Bounds getBounds() const { return m_bounds; }

  // While stopped it neither moves nor shows, and takes no motions.
  void play() { m_is_stop = false; }
  void stop() { m_is_stop = true; }
  bool isStop() const { return m_is_stop; }

  // Of the requests made while it loads, the first is played afterwards. A motion is dropped during
  // a scene change, and while one of the same or a higher priority plays. The first two also give
  // way to a voice or message; the third cuts those short, and has none of its own.
  void startMotion(const std::string& group, int32_t no, int32_t priority);
  void startRandomMotion(const std::string& group, int32_t priority);
  void startMotionOnly(const std::string& group, int32_t no, int32_t priority);
  bool isPlayableMotion(std::string_view group, int32_t index) const;
  int32_t getForcePlayPriority() const { return mainMotionManager.currentPriority() + 1; }
  bool isMsgWindowDispEnd() const;

  void startVoiceMotion(Ptr<PuppetMotion> motion, int32_t voice_id, int32_t priority);
  // With a voice that no bound archive has: played once on the object's own player.
  void startVoiceMotion(Ptr<PuppetMotion> motion, const Ptr<SoundClip>& clip, int32_t priority);
  void setExpression(std::string_view name);
  void setRandomExpression();
  void setMessage(int32_t msg_id);

  // These take canvas coordinates.
  Vec2 screenToCanvas(Vec2 screen_point) const;
  std::optional<Rect> hitArea(std::string_view name) const;
  bool hitTest(std::string_view name, float x, float y) const;
  bool tapEvent(float x, float y);
  void flickEvent(float x, float y);
  void shakeEvent();

  void onFrame() override;
  void onRender(DrawList& list) const;
  void onDisabled() override { Release(); }
  void onAppPause(bool paused) override;

 protected:
  void initModel() override;

 private:
  static constexpr int32_t kNoNavigator = -1;
  static constexpr int32_t kRandomMotion = -1;

  struct CompletePuppetParam {
    bool m_model = false;
    bool m_tex = false;
    bool m_expression = false;
    bool m_pose = false;
    bool m_physics = false;
    bool m_voice = false;

    void setModelParamComplete(bool complete = true) { m_model = complete; }
    void setTextureComplete(bool complete = true) { m_tex = complete; }
    void setExpressionComplete(bool complete = true) { m_expression = complete; }
    void setPoseComplete(bool complete = true) { m_pose = complete; }
    void setPhysicsComplete(bool complete = true) { m_physics = complete; }
    void setVoiceComplete(bool complete = true) { m_voice = complete; }
    bool isComplete() const {
      return m_model && m_tex && m_expression && m_pose && m_physics && m_voice;
    }
  };

  struct PlayData {
    std::string motion_name;
    int32_t number = kRandomMotion;
    int32_t priority = 0;
    bool is_motion_only = false;
  };

  // A texture loaded for the puppet; one that could not be read has no `obj`.
  struct AssetInfo {
    AssetBundleDef::RESOURCE_TYPE type = AssetBundleDef::RESOURCE_TYPE::Texture;
    std::string name;
    Ptr<Texture> obj;
  };

  // The setting text that was found, or nothing when the fallback is used.
  using OnCreate = Callback<void(Ptr<TextAsset>)>;
  static constexpr float kNotNoted = -1;

  // Makes a callback that ends with the next `Release`, so that no late answer reaches the next
  // puppet.
  template <class Function>
  auto untilRelease(Function function) {
    return bind(&*m_requests, std::move(function));
  }

  // Loading.
  void reset(int32_t navi_id, InitEndCallback on_init_end_callback);
  void connectInput();
  void makeHitAreaMaterial();
  void setModelJsonText(int32_t navi_id, OnCreate on_create, bool retry);
  bool applySetting(const Ptr<TextAsset>& text);
  void loadModelParam();
  void loadPiece(const std::string& path, std::function<void(std::string_view text)> read);
  void loadModelData(const std::string& model_file_path,
                     const std::vector<std::string>& tex_file_paths);
  void loadTextures(const std::vector<std::string>& tex_file_paths);
  void setUpModel();
  void loadExpressions(const std::vector<std::string>& names,
                       const std::vector<std::string>& file_names);
  void loadPhysics(const std::string& file_name);
  void loadPose(const std::string& file_name);
  template <class Piece>
  void loadOptionalPiece(const std::string& path, std::optional<Piece>& piece,
                         void (CompletePuppetParam::*set_complete)(bool));
  void bindVoices();

  // Each frame.
  void passTouches();
  void updateModel();
  void followDrag();
  void sway(double angle);
  void tilt();
  void moveLips();
  Vec2 halfSize() const { return Vec2(m_bounds.extents); }
  void outlineHitAreas(DrawList& list, const Mat4& to_world) const;

  // Motions.
  bool admit(const PlayData& request);
  void replay(const PlayData& request);
  bool isSpeaking() const;
  void loadMotion(const PlayData& request, const std::string& path);
  // The integer part of `count` times a uniform number in [0, 1).
  int32_t randomIndex(int32_t count);
  void onMotionLoaded(const PlayData& request, const Ptr<PuppetMotion>& motion);
  int32_t speak(int32_t msg_id);
  void startScript(const std::string& name);
  void stopScript();
  void endSpeech();
  Routine joinMotion(std::string group, int32_t no, int32_t priority);
  Routine startWhenFree(std::string group, int32_t no, int32_t priority);
  std::optional<int32_t> findJoint(std::string_view joint) const;
  bool isTouchOnPuppet() const;

  Ref<LAppInputForWidgets> m_input_obj;
  Ref<ui::common::MessageWindowBase> m_message_window;

 public:
  // The navigator's setting text.
  Ptr<TextAsset> modelJson;

 private:
  // Stands in for a navigator's setting that cannot be read.
  Ptr<TextAsset> defaultJson;
  // Every texture load that has answered, in order of arrival.
  std::vector<AssetInfo> m_image_assets;
  Bounds m_bounds = Mesh::quad()->bounds();
  std::optional<LAppView> m_view;
  // Outlines the hit areas in development builds that ask for it.
  Ptr<Material> m_mt_hit_area;
  Ptr<ModelSettingJson> m_model_setting;
  // Drawn from the game's random numbers, so that a seeded run picks the same motions.
  std::minstd_rand m_rand{static_cast<uint32_t>(Random::range(1, INT32_MAX))};
  // Plays the voices of clips that no bound archive has.
  Ref<AudioSource> m_as_voice;
  Ptr<SoundData2D> m_sound2d;
  // The archive that this puppet has bound, if any.
  std::string m_voice_archive;
  CompletePuppetParam m_complete_params;
  float m_lipcollect = 0.03f;
  int32_t m_before_mot_no = -1;
  std::string m_before_mot_name;
  std::optional<PlayData> m_wait_play_data;
  std::optional<CameraSettings> m_camera_settings;
  bool m_is_stop = false;
  // When the open message was typed to its end, on the real clock; `kNotNoted` until then.
  float m_msg_disp_end_time = kNotNoted;
  bool m_is_play_motion = false;
  bool m_is_success = false;
  InitEndCallback m_init_end_callback;
  std::optional<Object> m_requests{std::in_place};
  RoutineHandle m_join_motion_enumerator;
  Ptr<Scriptor> m_scriptor;
  int32_t m_navi_id = 0;

  COMPONENT(LAppModel, BaseModelEngine, BIND_OPTIONAL(m_input_obj, m_message_window, defaultJson));
};
