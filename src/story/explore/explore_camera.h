#pragma once

#include "shared/singleton/ozm_component.h"
#include "story/explore/explore_types.h"

namespace Explore {

// The explore field's camera moves: clips on the main camera, found by the kind's name, with a
// matching clip on the colour filter, a callback at the end of a move, and a black fade.
class Explore_Camera : public OZMComponent {
 public:
  static constexpr std::string_view fade_name = "black";
  static constexpr std::string_view link_filter_name = "link_filter";

  static Ref<Explore_Camera> instance() { return s_instance; }

  Ref<Animation> camera_animation();
  Ref<Animation> filter_animation();
  Ref<SceneObject> fade();
  bool animation_end() const { return m_animation_end; }
  EXPLORE_CAMERA_ANIM now_anim() const { return m_now_anim; }

  bool ChangeAnimation(EXPLORE_CAMERA_ANIM anim, Action callback = {});
  void StopAnimation();
  void CalcEndCallback();
  bool SetActiveFade(bool is_active);

  void onCreate() override;
  void onFrame() override;
  void onDestroyed() override;

 private:
  void finish();

  static inline Ref<Explore_Camera> s_instance;
  Ref<Animation> m_camera_animation;
  std::map<EXPLORE_CAMERA_ANIM, std::string> animList;
  EXPLORE_CAMERA_ANIM m_now_anim = EXPLORE_CAMERA_ANIM::none;
  bool m_animation_end = true;
  Action end_callback;
  Ref<SceneObject> m_fade;
  Ref<Animation> m_filter_animation;
  std::map<EXPLORE_CAMERA_ANIM, std::string> filterAnimList;
  COMPONENT(Explore_Camera, OZMComponent);
};

}  // namespace Explore
