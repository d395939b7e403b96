#pragma once

#include "engine/anim/animation.h"
#include "engine/render/camera.h"
#include "models/camera/camera_fov_convert_aspect.h"

// The rig that carries the scene's main camera. Camera clips play on the camera, and event clips
// on the rig until the camera's clip ends.
class MainCamera : public OZMComponent {
 public:
  // Takes the main camera onto the rig. False when there is none.
  bool initialize();
  Ref<SceneObject> mp_camera_trans() const { return mp_camera ? mp_camera->object() : nullptr; }

  bool isAnimation(std::string_view name) const;
  // False when the name is taken.
  bool addAnimation(const std::string& name, const Ptr<AnimationClip>& clip);
  // By its place among those that were added, or by name. One that plays is stopped first.
  void removeAnimation(size_t idx);
  void removeAnimation(std::string_view name);
  void removeAllAnimation();
  // The callback comes once: when the clip ends, is stopped, or gives way to another.
  bool playAnimation(std::string name, Action end_callback);
  void stopAnimation();
  bool isPlayingAnimation() const { return m_animation && m_animation->isPlaying(); }

  bool isEventAnimation(std::string_view name) const;
  bool addEventAnimation(const std::string& name, const Ptr<AnimationClip>& clip);
  void removeEventAnimation(size_t idx);
  void removeEventAnimation(std::string_view name);
  void removeAllEventAnimation();
  bool playEventAnimation(std::string_view name);
  void stopEventAnimation();

  // These are refused while a camera clip plays.
  bool setPosition(Vec3 position);
  bool lookAtTargetPos(Vec3 target_position);
  bool setParent(Ref<SceneObject> parent);

  void setFOV(float fov) { mp_fov_conv->SetFieldOfView(fov); }
  void setAspect(Vec2 aspect) { mp_fov_conv->base_aspect = aspect; }
  void setNearClip(float near) { mp_camera->nearClip = near; }

  // The camera clip is over: the event clip stops with it, and the callback is called.
  void onAnimationEnd();
  void onFrame() override;

 private:
  bool canBePlaced() const { return mp_camera && !isPlayingAnimation(); }

  bool m_is_initialize = false;
  // On the camera's object.
  Ref<Animation> m_animation;
  Ref<AnimationState> m_animation_state;
  std::vector<std::string> m_add_animation_list;
  Action m_animation_end_callback;
  // On the rig itself.
  Ref<Animation> m_event_animation;
  Ref<AnimationState> m_event_animation_state;
  std::vector<std::string> m_add_event_animation_list;

 public:
  Ref<Camera> mp_camera;
  Ref<CameraFOVConvertAspect> mp_fov_conv;
};

// Billboards. This one stays unturned in the world.
class LookAt2DCamera : public OZMComponent {
 public:
  void onFrame() override { object()->set_rotation({}); }
  COMPONENT(LookAt2DCamera, OZMComponent);
};

class LookAtCameraPos : public OZMComponent {
 public:
  void onFrame() override;
  COMPONENT(LookAtCameraPos, OZMComponent);
};

// Turns about the vertical only.
class LookAtCameraPosYOnly : public OZMComponent {
 public:
  void onFrame() override;
  COMPONENT(LookAtCameraPosYOnly, OZMComponent);
};
