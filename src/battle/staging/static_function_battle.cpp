/*
 * Works out headings and circle crossings on the horizontal plane, reading only x and z of its
 * vectors, so that height never affects a result.
 */
#include "battle/staging/static_function_battle.h"

namespace battle {
namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kShortest = 0.00001f;

Vec2 flatDirection(Vec3 vec) {
  const Vec2 flat(vec.x, vec.z);
  const float length = glm::length(flat);
  // Avoids dividing by zero; the zero direction then makes the angle atan2(0, 0), which is 0.
  return length < kShortest ? Vec2(0) : flat / length;
}

}  // namespace

float StaticFunctionBattle::CalcAtan2Deg(float y, float x) { return std::atan2(y, x) * kRadToDeg; }

float StaticFunctionBattle::CalcVectorXZ2Angle(Vec3 from_vec, Vec3 to_vec) {
  const Vec2 f = flatDirection(from_vec);
  const Vec2 t = flatDirection(to_vec);
  // From +Z to +X the cross term is -1 and the dot term 0, so atan2 gives -90 and the result is
  // 90.
  return -CalcAtan2Deg(f.x * t.y - t.x * f.y, f.x * t.x + f.y * t.y);
}

Quat StaticFunctionBattle::CalcQuaternionDirectionToPositionXZ(const Ref<SceneObject>& obj,
                                                               Vec3 pos) {
  Vec3 from = obj->forward();
  from.y = 0;
  Vec3 to = pos - obj->position();
  to.y = 0;
  return glm::angleAxis(glm::radians(CalcVectorXZ2Angle(from, to)), Vec3(0, 1, 0));
}

Vec3 StaticFunctionBattle::CalcLineCircleCrossPoint(Vec3 pos, Vec3 vec, float radius,
                                                    bool pos_out) {
  const float a = 2 * (pos.x * vec.x + pos.z * vec.z);
  const float b = vec.x * vec.x + vec.z * vec.z;
  const float c = pos.x * pos.x + pos.z * pos.z - radius * radius;
  const float discriminant = a * a - 4 * b * c;
  // A line without a horizontal direction, or one that passes the circle by, stays where it is.
  if (b == 0 || discriminant < 0) return pos;
  const float root = std::sqrt(discriminant);
  // From z = -10 along +Z with radius 5, the root is 10 and a is -20: entering has t = 5 at z =
  // -5, leaving t = 15 at z = 5.
  const float t = ((pos_out ? -root : root) - a) / (2 * b);
  return {pos.x + vec.x * t, pos.y, pos.z + vec.z * t};
}

}  // namespace battle
