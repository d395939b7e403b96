/*
 * Keeps the main camera turned towards an object that a callback supplies, and moves that object
 * whenever a camera point is taken.
 */
#include "models/camera/pvp_camera_control.h"

#include "models/camera/camera_mgr.h"

void CameraControlPvPText::initialize(std::string name) {
  CameraControlBase::initialize(std::move(name));
  m_target_dir = true;
}

void CameraControlPvPText::update(float elapsed_time, float real_elapsed_time) {
  CameraControlBase::update(elapsed_time, real_elapsed_time);
  // While the base control is moving the camera, the direction is left to it.
  if (isMoving() || !m_target_dir) return;
  const Ref<SceneObject> target = m_target();
  const Ref<CameraMgr> cameras = CameraMgr::getInstance();
  const Ref<MainCamera> camera = cameras ? cameras->mp_main_camera() : nullptr;
  if (camera && target) camera->lookAtTargetPos(target->position());
}

void CameraControlPvPText::setCameraPoint(const Ptr<Point>& point) {
  CameraControlBase::setCameraPoint(point);
  const Ref<SceneObject> target = m_target();
  // A null point leaves the object where it is.
  if (point && target) target->set_position(point->target_position);
}
