#pragma once

#include "engine/anim/animation.h"
#include "engine/prelude.h"

class AnimationEventCall;
class ModelNodeList;

// Plays clips by name on the model below its object, and reports the end of each exactly once: when
// it has run out, is stopped or is replaced.
class ModelDraw : public Component {
 public:
  static constexpr std::string_view ROOT_NAME = "chr_root";
  static constexpr std::string_view CENTER_NAME_BASE = "Spine1";

  // `child_name` is the path of the model object.
  virtual bool Initialize(std::string_view child_name);
  // Finds the root and the centre among the model's active nodes, and its node list and clip
  // component, adding those that are missing.
  bool SettingModel();

  virtual bool SetAnimation(const std::string& name, const Ptr<AnimationClip>& clip);
  // Unregisters those that `SetAnimation` was given, but for the current one.
  void ClearAnimeClip();
  bool IsAnimation(std::string_view name) const;

  // A change that fails runs `callback` at once.
  virtual bool ChangeAnimation(std::string name, Action callback, float fade_time);
  virtual void StopAnimation();
  void CalcEndCallback(bool is_end);
  // Without running the old one.
  void set_end_callback(Action callback) { end_callback = std::move(callback); }

  bool CheckPlaying() const { return m_model_animation && m_model_animation->isPlaying(); }
  bool CheckPlaying(std::string_view name) const {
    return m_model_animation && m_model_animation->isPlaying(name);
  }
  float GetAnimationTime() const { return now_state() ? now_state()->length() : 0; }
  float GetCurrentTime() const { return now_state() ? now_state()->time : 0; }
  // Only below the clip's length.
  virtual bool SetCurrentTime(float time);

  Ref<SceneObject> model() const { return m_model; }
  Ref<SceneObject> model_root() const { return m_model_root ? m_model_root : object(); }
  Ref<SceneObject> model_center() const { return m_model_center ? m_model_center : object(); }
  Ref<ModelNodeList> model_nodelist() const { return m_model_nodelist; }
  Ref<Animation> model_animation() const { return m_model_animation; }

  const std::string& now_anim() const { return m_now_anim; }
  void set_now_anim(std::string name) {
    m_now_anim = std::move(name);
    m_now_clip = nullptr;
    m_now_state = nullptr;
  }
  // Both looked up once after each change.
  Ptr<AnimationClip> now_clip() const;
  Ref<AnimationState> now_state() const;
  bool animation_loop() const { return now_clip() && now_clip()->wrap == Wrap::Loop; }
  bool animation_end() const { return m_animation_end; }
  // How far the root has come since the clip started.
  Vec3 move_vector() const { return model_root()->position() - start_position; }

  void onFrame() override;

 private:
  // False when the clip cannot be played.
  bool startClip(const std::string& name, float fade_time);

  Ref<SceneObject> m_model;
  Ref<SceneObject> m_model_center;
  Ref<ModelNodeList> m_model_nodelist;
  Ref<Animation> m_model_animation;
  Ref<SceneObject> m_model_root;
  std::string m_now_anim;
  mutable Ptr<AnimationClip> m_now_clip;
  mutable Ref<AnimationState> m_now_state;
  bool m_animation_end = false;
  bool update_start_position = false;
  Vec3 start_position;
  Action end_callback;
  std::vector<std::string> m_add_anime_name;
  COMPONENT(ModelDraw, Component);
};

// Adds the event clip, which plays on this object beside the body's clip, and the receiver of the
// events of both.
class ModelAnimation : public ModelDraw {
 public:
  bool Initialize(std::string_view child_name) override;
  bool ChangeAnimation(std::string name, Action callback, float fade_time) override;
  void StopAnimation() override;
  // A time past the clip's end is taken as its end, which the clip player refuses.
  bool SetCurrentTime(float time) override;

  bool ChangeCurrentTimeRandom();
  // Now, or else when the clip next changes.
  void SetCurrentTimeRandom();

  bool SetEventAnimation(std::string_view name, const Ptr<AnimationClip>& clip);
  bool ChangeEventAnimation(const std::string& name);
  void StopEventAnimation();
  const std::string& event_anim_name() const { return m_event_anim_name; }
  // Added to this object on first use.
  Ref<Animation> event_animation() const;
  // Looked for once among this object and its children, then kept.
  Ref<AnimationEventCall> event_call() const;

  // This object, when the model has no such node.
  Ref<SceneObject> GetNodeTransform(std::string_view node_name) const;
  void UpdateNodeList();
  // Has that follow effect deleted when the clip next changes.
  void AddFollowEffectAutoDel(const std::string& name);

 private:
  bool m_time_change_random = false;
  std::string m_event_anim_name;
  mutable Ref<Animation> m_event_animation;
  mutable Ref<AnimationEventCall> m_event_call;

 public:
  // The event clip's play state; nothing when none plays.
  Ref<AnimationState> event_anim_state;

 private:
  std::vector<std::string> m_follow_effect_auto_del_list;
  COMPONENT(ModelAnimation, ModelDraw);
};
