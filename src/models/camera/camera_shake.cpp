/*
 * Tilts the camera object for the length of one render pass at a time. ChangeShake only arms a
 * timer; onFrame counts it down, the pre-cull hook saves the transform and turns the object, and
 * the post-render hook puts it back. The first pre-cull after the time has run out disarms the
 * shake.
 */
#include "models/camera/camera_shake.h"

#include <random>

#include "engine/render/camera.h"

REGISTER_COMPONENT(CameraShake);

void CameraShake::ChangeShake(float dist, float sec) {
  convergence_time = sec * 0.5f;
  shake_dist = dist;
  update_time = sec;
  preCullType = PRECULL_TYPE::shake;
}

void CameraShake::onFrame() {
  if (update_time > 0) update_time -= Time::delta();
}

// Only its own camera's pass: another camera drawn in between would otherwise tilt it afresh.
void CameraShake::onPreCull(Camera& camera) {
  if (camera.object() == object() && preCullType == PRECULL_TYPE::shake) MovePosition();
}

void CameraShake::onPostRender(Camera& camera) {
  // The flag is set only by a pass that really tilted. Without it, the pass that ends the shake
  // would put back an old backup.
  if (camera.object() == object() && std::exchange(m_restore, false)) ReturnPosition();
}

void CameraShake::MovePosition() {
  if (update_time <= 0) {
    preCullType = PRECULL_TYPE::none;
    return;
  }
  backup_position = object()->position();
  backup_rotation = object()->rotation();
  float d = shake_dist;
  // With dist 0.2 and sec 2 the fade starts at 1 second left; at 0.5 left d is 0.1.
  if (convergence_time > 0 && convergence_time > update_time) d *= update_time / convergence_time;
  static std::minstd_rand random{20260};
  const float angle = std::uniform_real_distribution<float>(0, 360)(random);
  const Vec3 forward = object()->forward();
  const Vec3 up = glm::angleAxis(glm::radians(angle), forward) * object()->up();
  object()->set_rotation(lookRotation(glm::normalize(forward + up * d), Vec3(0, 1, 0)));
  m_restore = true;
}

void CameraShake::ReturnPosition() {
  object()->set_position(backup_position);
  object()->set_rotation(backup_rotation);
}
