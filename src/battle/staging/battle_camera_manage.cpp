#include "battle/staging/battle_camera_manage.h"

#include "battle/staging/static_function_battle.h"
#include "engine/render/camera.h"
#include "models/camera/camera_fov_convert_aspect.h"

REGISTER_COMPONENT(battle::BattleCameraManage);

namespace battle {

bool BattleCameraManage::SettingCamera() {
  const Ref<SceneObject> main = SceneObject::findWithTag("MainCamera");
  const Ref<Camera> camera = main ? main->getComponent<Camera>() : nullptr;
  if (!camera) return false;
  m_cameraObject = main;
  m_cameraScript = camera;
  m_fovConvertAspect = main->getOrAddComponent<CameraFOVConvertAspect>();
  m_cameraRoot = SceneObject::create("Camera Root");
  m_cameraRoot->setParent(object(), Keep::Local);
  m_cameraObject->setParent(m_cameraRoot, Keep::Local);
  m_cameraObject->set_localPosition(Vec3(0));
  m_cameraObject->set_localRotation(Quat(1, 0, 0, 0));
  return true;
}

bool BattleCameraManage::ChangeCamera(CameraInfo info, Action callback) {
  const bool is_animation = info.type == CAMERA_TYPE::Animation;
  // TODO(BattleCameraAnimation): play the request's camera clips in the animation mode.
  if (is_animation) {
    if (callback) callback();
    return true;
  }
  cameraType = info.type;
  m_info_move_time = info.move_time;
  // A request that takes the place of one not yet answered answers that one now: whoever waits on
  // a camera move goes on, whether or not the camera went there.
  const Action superseded = std::exchange(m_end_callback, std::move(callback));
  if (cameraMode != CAMERA_MODE::Normal) {
    cameraMode = CAMERA_MODE::Normal;
    if (const std::optional<Point> point = pointOf(cameraType)) {
      SetCamera(*point);
      m_camera_type = cameraType;
    }
    m_update_mode = UPDATE_MODE::Wait;
  }
  if (superseded) superseded();
  return false;
}

bool BattleCameraManage::IsDone() const {
  return cameraMode != CAMERA_MODE::Normal || m_update_mode == UPDATE_MODE::Wait;
}

std::optional<BattleCameraManage::Point> BattleCameraManage::pointOf(CAMERA_TYPE type) const {
  const Ref<BattlePlacementManage> placement = BattlePlacementManage::instance();
  const Point* point = placement ? placement->GetCamera(type) : nullptr;
  if (!point) return std::nullopt;
  return *point;
}

bool BattleCameraManage::startGlide() {
  if (cameraType == m_camera_type) return false;
  const std::optional<Point> end = pointOf(cameraType);
  if (!end) return false;
  m_camera_e = *end;
  m_camera_s = pointOf(m_camera_type).value_or(m_camera_e);
  m_move_time = m_update_time = m_camera_s.move_skip ? 0 : m_info_move_time;
  m_camera_type = cameraType;
  return true;
}

bool BattleCameraManage::CalcMove() {
  if (m_move_time > 0) m_update_time -= Time::delta();
  if (m_move_time <= 0 || m_update_time <= 0) {
    SetCamera(m_camera_e);
    return false;
  }
  const float r = m_update_time / m_move_time;
  const Point& s = m_camera_s;
  const Point& e = m_camera_e;
  SetCamera({.camera_position = e.camera_position + (s.camera_position - e.camera_position) * r,
             .target_position = e.target_position + (s.target_position - e.target_position) * r,
             .field_of_view = e.field_of_view + r * (s.field_of_view - e.field_of_view),
             .near_clip = e.near_clip + r * (s.near_clip - e.near_clip)});
  return true;
}

bool BattleCameraManage::SetCamera(const Point& camera) {
  const Ref<BattlePlacementManage> placement = BattlePlacementManage::instance();
  if (!m_cameraObject || !placement) return false;
  set_field_of_view(camera.field_of_view);
  set_near_clip(camera.near_clip);
  const Vec3 root = placement->GetRootPosition();
  m_cameraObject->set_position(root + camera.camera_position);
  CalcRotate(root + camera.target_position);
  return true;
}

bool BattleCameraManage::CalcRotate(Vec3 target_position) {
  if (!m_cameraObject) return false;
  const Vec3 d = target_position - m_cameraObject->position();
  const Vec3 h(d.x, 0, d.z);
  const float length = glm::length(h);
  if (length <= 0) return false;
  const float yaw = StaticFunctionBattle::CalcVectorXZ2Angle(Vec3(0, 0, 1), h);
  const float pitch = StaticFunctionBattle::CalcAtan2Deg(d.y, length);
  m_cameraObject->set_rotation(glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(pitch), Vec3(-1, 0, 0)));
  return true;
}

float BattleCameraManage::field_of_view() const {
  if (m_fovConvertAspect) return m_fovConvertAspect->field_of_view;
  return m_cameraScript ? m_cameraScript->fieldOfView : 0;
}

void BattleCameraManage::set_field_of_view(float fov) {
  if (m_fovConvertAspect) return m_fovConvertAspect->SetFieldOfView(fov);
  if (m_cameraScript) m_cameraScript->fieldOfView = fov;
}

float BattleCameraManage::near_clip() const {
  return m_cameraScript ? m_cameraScript->nearClip : 0;
}

void BattleCameraManage::set_near_clip(float clip) {
  if (m_cameraScript) m_cameraScript->nearClip = clip;
}

void BattleCameraManage::callBack() {
  if (Action callback = std::exchange(m_end_callback, {})) callback();
}

void BattleCameraManage::onFrame() {
  if (cameraMode != CAMERA_MODE::Normal) return;
  if (m_update_mode == UPDATE_MODE::Wait) {
    if (startGlide()) {
      m_update_mode = UPDATE_MODE::Move;
    } else {
      callBack();
    }
  } else if (m_update_mode == UPDATE_MODE::Move && !CalcMove() && !startGlide()) {
    m_update_mode = UPDATE_MODE::Wait;
  }
}

void BattleCameraManage::onDestroyed() {
  BattleManageBase::onDestroyed();
  callBack();
  m_cameraObject = m_cameraRoot = nullptr;
  m_cameraScript = nullptr;
}

CAMERA_TYPE BattleCameraManage::ConvertString2CameraType(std::string_view command) {
  const std::optional<CAMERA_TYPE> type = enumFromName<CAMERA_TYPE>(command);
  return type && *type != CAMERA_TYPE::Animation ? *type : CAMERA_TYPE::Animation;
}

CAMERA_PARENT BattleCameraManage::ConvertString2CameraParent(std::string_view command) {
  return enumFromName<CAMERA_PARENT>(command).value_or(CAMERA_PARENT::Root);
}

}  // namespace battle
