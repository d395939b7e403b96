#pragma once

#include "engine/anim/animation.h"
#include "engine/render/camera.h"
#include "models/camera/camera_fov_convert_aspect.h"

// The rig that carries the scene's main camera. Camera clips play on the camera, and event clips
// on the rig until the camera's clip ends.
class MainCamera : public OZMComponent {
 public:
  Ref<Camera> mp_camera;
  Ref<CameraFOVConvertAspect> mp_fov_conv;

  // Takes the main camera onto the rig. False when there is none.
  bool initialize();
  Ref<SceneObject> mp_camera_trans() const { return mp_camera ? mp_camera->object() : nullptr; }

  bool isAnimation(std::string_view name) const { return m_moves.has(name); }
  // False when the name is taken.
  bool addAnimation(const std::string& name, const Ptr<AnimationClip>& clip) {
    return m_moves.add(name, clip);
  }
  // By its place among those that were added, or by name. One that plays is stopped first.
  void removeAnimation(size_t idx);
  void removeAnimation(std::string_view name) { removeAnimation(m_moves.indexOf(name)); }
  void removeAllAnimation();
  // The callback comes once: when the clip ends, is stopped, or gives way to another.
  bool playAnimation(std::string name, Action end_callback);
  void stopAnimation();
  bool isPlayingAnimation() const { return m_moves.player && m_moves.player->isPlaying(); }

  bool isEventAnimation(std::string_view name) const { return m_events.has(name); }
  bool addEventAnimation(const std::string& name, const Ptr<AnimationClip>& clip) {
    return m_events.add(name, clip);
  }
  void removeEventAnimation(size_t idx);
  void removeEventAnimation(std::string_view name) { removeEventAnimation(m_events.indexOf(name)); }
  void removeAllEventAnimation();
  bool playEventAnimation(std::string_view name);
  void stopEventAnimation() { m_events.stop(); }

  // These are refused while a camera clip plays.
  bool setPosition(Vec3 position);
  bool lookAtTargetPos(Vec3 target_position);
  bool setParent(Ref<SceneObject> parent);

  void setFOV(float fov) { mp_fov_conv->SetFieldOfView(fov); }
  void setAspect(Vec2 aspect) { mp_fov_conv->base_aspect = aspect; }
  void setNearClip(float near) { mp_camera->nearClip = near; }

  void onFrame() override;

 private:
  // A player, and the clips that were added to it.
  struct Clips {
    bool has(std::string_view name) const { return player && !name.empty() && player->state(name); }
    bool add(const std::string& name, const Ptr<AnimationClip>& clip);
    size_t indexOf(std::string_view name) const {
      return std::ranges::find(added, name) - added.begin();
    }
    bool isCurrent(size_t idx) const {
      return current && idx < added.size() && current->name() == added[idx];
    }
    void remove(std::string name);
    // False when nothing was playing.
    bool stop();

    Ref<Animation> player;
    Ref<AnimationState> current;
    std::vector<std::string> added;
  };

  bool canBePlaced() const { return mp_camera && !isPlayingAnimation(); }
  void onAnimationEnd();

  Clips m_moves;
  Clips m_events;
  Action m_animation_end_callback;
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
