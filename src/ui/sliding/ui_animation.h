#pragma once

#include "engine/anim/animation.h"
#include "shared/singleton/ozm_component.h"

// The object's first clip whose name contains `fragment`, or nothing.
Ref<AnimationState> findClipContaining(Ref<SceneObject> obj, std::string_view fragment);
// Whether the object plays any clip.
bool isPlayingClip(Ref<SceneObject> obj);

// Plays one clip of its object, found by a part of its name, and tells when that has ended.
class UI_Animation : public OZMComponent {
 public:
  // False when no clip's name contains `name`.
  bool Initialize(std::string_view name);
  // The clip of its own name, when that is not found yet.
  void onCreate() override {
    if (m_anim_name.empty()) Initialize(m_name);
  }
  Ref<AnimationState> anim_state() const;

  // Activates the object. A pending callback is dropped.
  bool PlayAnimation(Action callback = {}, float start_time = 0);
  void StopAnimation(bool is_end_call);
  bool IsPlaying() const { return anim_state() && anim_state()->isPlaying(); }

  void onFrame() override;

 private:
  std::string m_name;
  std::string m_anim_name;
  Action m_end_callback;
  COMPONENT(UI_Animation, OZMComponent, BIND(m_name));
};
