/*
 * Turns angles and quaternions into rotations, fills the sine table, seeds the random generator
 * and evaluates quadratic curves. Matrices made from angles use the library's sine and cosine,
 * quaternions made from angles use the interpolated table, and both go through `rotationZXY`. Its
 * result holds the image of each axis as a glm column, which `toQuaternion` indexes as a column
 * and `GetRotate` as a row.
 */
#include "fx/runtime/maths.h"

namespace zorbe {
namespace {

constexpr float kNegligibleAngle = 0.000001f;

// Each column is where an axis ends up.
glm::mat3 rotationZXY(zobSinCos z, zobSinCos x, zobSinCos y) {
  return {
      {y.cos * z.cos + x.sin * y.sin * z.sin, x.cos * z.sin, y.cos * x.sin * z.sin - z.cos * y.sin},
      {z.cos * x.sin * y.sin - y.cos * z.sin, x.cos * z.cos, y.sin * z.sin + y.cos * z.cos * x.sin},
      {x.cos * y.sin, -x.sin, x.cos * y.cos}};
}

Quat toQuaternion(const glm::mat3& matrix) {
  const auto m = [&](int row, int column) { return matrix[column][row]; };
  const auto scaled = [](float square, float w, float x, float y, float z) {
    return Quat(w, x, y, z) * (0.5f / std::sqrt(square));
  };
  const float turnX = m(2, 1) - m(1, 2), turnY = m(0, 2) - m(2, 0), turnZ = m(1, 0) - m(0, 1);
  const float xy = m(0, 1) + m(1, 0), xz = m(0, 2) + m(2, 0), yz = m(1, 2) + m(2, 1);

  // For a rotation, `s` is four times the square of one component, and the branch taken has it at
  // 1 or more, so `scaled` never divides by a root near zero. A half turn about x has the diagonal
  // 1, -1, -1: `s` is 0 here but 4 in the next branch, which gives x = 4 * 0.5 / 2 = 1.
  if (const float s = m(0, 0) + m(1, 1) + m(2, 2) + 1; s >= 1) {
    return scaled(s, s, turnX, turnY, turnZ);
  }
  if (m(0, 0) > m(1, 1) && m(0, 0) > m(2, 2)) {
    const float s = m(0, 0) - m(1, 1) - m(2, 2) + 1;
    return scaled(s, turnX, s, xy, xz);
  }
  if (m(1, 1) > m(0, 0) && m(1, 1) > m(2, 2)) {
    const float s = m(1, 1) - m(2, 2) - m(0, 0) + 1;
    return scaled(s, turnY, xy, s, yz);
  }
  const float s = m(2, 2) - m(0, 0) - m(1, 1) + 1;
  return scaled(s, turnZ, xz, yz, s);
}

zobSinCos exact(float angle) { return {std::sin(angle), std::cos(angle)}; }

}  // namespace

zobSinCos::Table::Table() {
  for (uint32_t i = 0; i < kSteps; ++i) value[i] = std::sin(i * 0.00390625f * 3.14159274f * 2);
  // Needs the finished values, as each slope looks one step ahead and the last wraps to the first.
  // It is the rise per unit of the phase's low 16 bits.
  for (uint32_t i = 0; i < kSteps; ++i) slope[i] = (value[(i + 1) % kSteps] - value[i]) / 65536;
}

const zobSinCos::Table zobSinCos::kTable;

void zobXorShift::SetSeed(uint32_t seed) {
  const auto scramble = [](uint32_t v) { return (v ^ (v >> 30)) * 1812433253u; };
  // Each word is made from the one before. They cannot all be 0, a state that xorshift never
  // leaves: should `m_x` wrap to 0, `m_y` is 2.
  m_x = scramble(seed) + 1;
  m_y = scramble(m_x) + 2;
  m_z = scramble(m_y) + 3;
  m_w = scramble(m_z) + 4;
}

zobMatrix3x3 zobMatrix3x3::FromQuaternion(const Quat& q) {
  zobMatrix3x3 matrix;
  matrix.m_rows = glm::mat3_cast(q);
  return matrix;
}

zobMatrix3x3 zobMatrix3x3::FromZXY(float z, float x, float y) {
  if (std::abs(x) < kNegligibleAngle && std::abs(y) < kNegligibleAngle) return FromZ(z);
  zobMatrix3x3 matrix;
  matrix.m_rows = rotationZXY(exact(z), exact(x), exact(y));
  return matrix;
}

zobMatrix3x3 zobMatrix3x3::FromZ(float z) {
  zobMatrix3x3 matrix;
  if (std::abs(z) >= kNegligibleAngle) matrix.m_rows = rotationZXY(exact(z), {0, 1}, {0, 1});
  return matrix;
}

Vec3 zobMatrix3x3::GetRotate(const Vec3& v) const {
  // Rows are the images of the axes: entry (row, column) is m_rows[row][column].
  const auto m = [&](int row, int column) { return m_rows[row][column]; };
  const bool keeps_x = m(0, 0) == 1, keeps_y = m(1, 1) == 1, keeps_z = m(2, 2) == 1;
  // A turn of 0.0001 about z has a cosine that rounds to 1, so `v` comes back unchanged although
  // the sine is not 0.
  if (keeps_x && keeps_y) return v;
  if (keeps_x) return {v.x, v.y * m(1, 1) + v.z * m(2, 1), v.y * m(1, 2) + v.z * m(2, 2)};
  if (keeps_y) return {v.x * m(0, 0) + v.z * m(2, 0), v.y, v.x * m(0, 2) + v.z * m(2, 2)};
  if (keeps_z) return {v.x * m(0, 0) + v.y * m(1, 0), v.x * m(0, 1) + v.y * m(1, 1), v.z};
  return m_rows * v;
}

Quat zobUtil::QuaternionZXY(float z, float x, float y) {
  return toQuaternion(rotationZXY(zobSinCos::Get(z), zobSinCos::Get(x), zobSinCos::Get(y)));
}

Quat zobUtil::QuaternionInit(const Vec3& axis, float rad) {
  const zobSinCos half = zobSinCos::Get(rad * 0.5f);
  return {half.cos, axis * half.sin};
}

Vec3 zobUtil::CalcSpline(const Vec3& begin, const Vec3& middle, const Vec3& end, float t) {
  const float rest = 1 - t;
  return rest * rest * begin + 2 * t * rest * middle + t * t * end;
}

Vec3 zobUtil::CalcWayOfSpline(const Vec3& begin, const Vec3& middle, const Vec3& end) {
  const Vec3 half = begin + (end - begin) * 0.5f;
  // Half way, the curve weighs its points 1/4, 1/2, 1/4. From 0 to 10 through 8, `half` is 5 and
  // the control point 11: 0 + 5.5 + 2.5 = 8.
  return half + (middle - half) * 2.0f;
}

}  // namespace zorbe
