#include "models/camera/pvp_camera_control.h"

void CameraControlPvPText::update(float elapsed_time, float real_elapsed_time) {
  CameraControlBase::update(elapsed_time, real_elapsed_time);
  if (!m_target) return;
  auto aim = makePtr<Point>("aim");
  aim->camera_position = kEye;
  aim->target_position = m_target->position();
  aim->aspect = {16, 9};
  aim->field_of_view = 40;
  setCameraPoint(aim);
}
