#pragma once

#include "engine/prelude.h"

namespace battle {

// The angle and crossing maths of facing and camera aiming on the battle field.
class StaticFunctionBattle {
 public:
  static float CalcAtan2Deg(float y, float x);
  // The signed yaw, in degrees within (-180, 180], that turns `from_vec` toward `to_vec` seen from
  // above; a positive angle about world up turns +Z toward +X. A zero vector gives 0.
  static float CalcVectorXZ2Angle(Vec3 from_vec, Vec3 to_vec);
  // The turn about world up that brings the object's present horizontal facing toward `pos`. It is
  // the object's whole facing only when its rotation is the identity.
  static Quat CalcQuaternionDirectionToPositionXZ(const Ref<SceneObject>& obj, Vec3 pos);
  // Where a horizontal line from `pos` along `vec` crosses the circle of `radius` around the
  // origin: leaving it, or with `pos_out` entering it. `pos` itself when it never crosses.
  static Vec3 CalcLineCircleCrossPoint(Vec3 pos, Vec3 vec, float radius, bool pos_out);
};

}  // namespace battle
