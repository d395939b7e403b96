#pragma once

#include "engine/prelude.h"

// Shakes its camera for a while: each rendered frame is tilted by a fresh random offset, and the
// transform is put back right after, so game logic never sees the shake.
class CameraShake : public Component {
 public:
  NAMED_ENUM(PRECULL_TYPE, int32_t, shake, none);

  PRECULL_TYPE preCullType = PRECULL_TYPE::none;
  float shake_dist = 0.2f;
  float update_time = 0;
  // Full strength for the first half of the time, then fading to nothing.
  float convergence_time = 0;

  void ChangeShake(float dist, float sec);
  void ChangePreCull(PRECULL_TYPE type) { preCullType = type; }
  void MovePosition();
  void ReturnPosition();

  void onFrame() override;
  void onPreCull(Camera& camera) override;
  void onPostRender(Camera& camera) override;

 private:
  Vec3 backup_position{0};
  Quat backup_rotation{1, 0, 0, 0};
  bool m_restore = false;
  COMPONENT(CameraShake, Component);
};
