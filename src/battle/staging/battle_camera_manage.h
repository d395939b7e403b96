#pragma once

#include "battle/staging/battle_manage_base.h"
#include "battle/staging/battle_placement_manage.h"

class CameraFOVConvertAspect;
namespace engine {
class Animation;
}

namespace battle {

class AnimationBattleEventCall;

NAMED_ENUM(CAMERA_TYPE, int32_t, All, Target, Select, Back, Room, Matching, Player, Animation);
NAMED_ENUM(CAMERA_PARENT, int32_t, Root, Enemy, Player);

// The 3D field's camera: it takes over the scene's main camera and puts it at the placement's
// camera points, gliding from one to the next on game time.
class BattleCameraManage : public BattleManageBase<BattleCameraManage> {
 public:
  NAMED_ENUM(CAMERA_MODE, int32_t, Normal, Animation, None);

  // One request for the camera.
  struct CameraInfo {
    CAMERA_TYPE type = CAMERA_TYPE::All;
    std::string anim;
    std::string event_anim;
    float move_time = 0.1f;
    CAMERA_PARENT parent = CAMERA_PARENT::Root;
  };

  CAMERA_TYPE cameraType = CAMERA_TYPE::All;
  CAMERA_MODE cameraMode = CAMERA_MODE::None;

  // Hangs the main camera under a root of its own below this object; false without one. The
  // normal and the clip mode are states of this manager, ready from its creation.
  bool SettingCamera();
  // Answers whether it is a clip request. The callback comes once the camera has arrived, or its
  // clip has ended; a request that takes the place of another answers that one at once.
  bool ChangeCamera(CameraInfo info, Action callback = {});
  bool IsDone() const;
  // Loads the request's camera clip, then its event clip; the callback comes in any case.
  void ReadyChangeCamera(const CameraInfo& info, Action callback);
  bool IsPlayAnimation() const;
  void StopAnimation();
  // The character whose clips the camera plays, for the events of its event clips.
  void setActionTag(std::string tag);
  const std::string& action_tag() const { return m_action_tag; }
  // Where a camera clip of a character is: "pl_001_X" is "X" of commander 1, and a clip that
  // names an enemy ("em") is in that enemy's folder. Empty for a name that says no character.
  static std::string clipAssetPath(std::string_view clip_name, bool is_event);
  Ref<SceneObject> getCameraObject() const { return m_cameraObject; }

  float field_of_view() const;
  void set_field_of_view(float fov);
  float near_clip() const;
  void set_near_clip(float clip);

  static CAMERA_TYPE ConvertString2CameraType(std::string_view command);
  static CAMERA_PARENT ConvertString2CameraParent(std::string_view command);

  void onFrame() override;
  void onDestroyed() override;

 private:
  using Point = BattlePlacementManage::PlacementInfo::Camera;
  NAMED_ENUM(UPDATE_MODE, int32_t, Wait, Move, None);

  std::optional<Point> pointOf(CAMERA_TYPE type) const;
  bool startGlide();
  // Whether it is still gliding.
  bool CalcMove();
  bool SetCamera(const Point& camera);
  bool CalcRotate(Vec3 target_position);
  void callBack();
  void exitMode(bool change_same);
  // False when the request's clip does not play.
  bool initAnimation(const CameraInfo& info);
  bool ChangeAnimation(const std::string& anim_name);
  bool ChangeCameraParent(CAMERA_PARENT parent);
  void readyClip(const std::string& clip_name, bool is_event, Action callback);

  Ref<SceneObject> m_cameraObject;
  Ref<SceneObject> m_cameraRoot;
  Ref<Camera> m_cameraScript;
  Ref<CameraFOVConvertAspect> m_fovConvertAspect;
  Action m_end_callback;
  Ref<engine::Animation> m_cameraAnimation;
  Ref<engine::Animation> m_eventAnimation;
  Ref<AnimationBattleEventCall> m_battleEventCall;
  std::string m_now_anim;
  std::string m_action_tag;

  // The normal camera.
  UPDATE_MODE m_update_mode = UPDATE_MODE::Wait;
  CAMERA_TYPE m_camera_type = CAMERA_TYPE::All;
  Point m_camera_s;
  Point m_camera_e;
  float m_move_time = 0;
  float m_update_time = 0;
  float m_info_move_time = 0;
  COMPONENT(BattleCameraManage, BattleManageBase<BattleCameraManage>);
};

}  // namespace battle
