#pragma once

#include "engine/prelude.h"

// The effects' own arithmetic, which gives the same result on every device. Angles are radians.
namespace zorbe {

// The xorshift128 generator. Every call takes exactly one step.
class zobXorShift {
 public:
  void SetSeed(uint32_t seed);

  uint32_t GetUIntMax() {
    const uint32_t t = m_x ^ (m_x << 11);
    m_x = m_y;
    m_y = m_z;
    m_z = m_w;
    return m_w = m_w ^ (m_w >> 19) ^ t ^ (t >> 8);
  }
  uint32_t GetUInt(uint32_t n) { return GetUIntMax() % n; }
  // From 0 up to n.
  float GetFloat(float n = 1) { return (withExponentOf(1.0f) - 1) * n; }
  // From -n up to n.
  float GetFloatSymmetry(float n = 1) { return (withExponentOf(2.0f) - 3) * n; }
  // Drawn in the order x, y, z.
  Vec3 GetVectorSymmetry(Vec3 n) {
    return Vec3{GetFloatSymmetry(n.x), GetFloatSymmetry(n.y), GetFloatSymmetry(n.z)};
  }

 private:
  float withExponentOf(float power) {
    return std::bit_cast<float>(std::bit_cast<uint32_t>(power) | (GetUIntMax() & 0x7FFFFF));
  }

  uint32_t m_x = 0x3B7FDE20;
  uint32_t m_y = 0x7A31C2A2;
  uint32_t m_z = 0xED400552;
  uint32_t m_w = 0x2E5171F9;
};

// Sine and cosine from a table of 256 steps. Every particle turns by it, so it is inline.
struct zobSinCos {
  float sin;
  float cos;

  static zobSinCos Get(float r) {
    // The phase has 24 bits to a turn. Taken in 64 bits, a long spin does not overflow it.
    constexpr float kMaxAngle = 1e9f;
    const float turns = std::abs(r) < kMaxAngle ? r * 0.159155f - std::trunc(r) : 0;
    const auto phase = static_cast<uint32_t>(static_cast<int64_t>(turns * 16777216));
    const auto fraction = static_cast<float>(phase & 0xFFFF);
    return {kTable.at(phase >> 16, fraction), kTable.at((phase >> 16) + kSteps / 4, fraction)};
  }
  static float Sin(float r) { return Get(r).sin; }

 private:
  static constexpr uint32_t kSteps = 256;

  struct Table {
    Table();
    float at(uint32_t step, float fraction) const {
      return value[step % kSteps] + fraction * slope[step % kSteps];
    }

    std::array<float, kSteps> value;
    std::array<float, kSteps> slope;
  };
  static const Table kTable;
};

// A rotation, as the three axes that it turns x, y and z into.
class zobMatrix3x3 {
 public:
  static zobMatrix3x3 FromQuaternion(const Quat& q);
  static zobMatrix3x3 FromZXY(float z, float x, float y);
  static zobMatrix3x3 FromZ(float z);

  // `v` turned. An axis whose entry is exactly 1 keeps its component, and is left out of the
  // others, so a turn too small to move that axis leaves it exactly where it was.
  Vec3 GetRotate(const Vec3& v) const;
  Vec3 Up() const { return m_rows[1]; }
  Vec3 Forward() const { return m_rows[2]; }

 private:
  glm::mat3 m_rows{1};
};

struct zobUtil {
  // About z, then x, then y.
  static Quat QuaternionZXY(float z, float x, float y);
  static Quat QuaternionZXY(const Vec3& angles) {
    return QuaternionZXY(angles.z, angles.x, angles.y);
  }
  static Quat QuaternionInit(const Vec3& axis, float rad);
  static Vec3 QuaternionRotate(const Vec3& v, const Quat& q) { return q * v; }
  static Vec3 QuaternionUp(const Quat& q) {
    return {2 * (q.x * q.y - q.z * q.w), 1 - 2 * (q.x * q.x + q.z * q.z),
            2 * (q.y * q.z + q.x * q.w)};
  }
  static Vec3 QuaternionRight(const Quat& q) {
    return {1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.z * q.w),
            2 * (q.x * q.z - q.y * q.w)};
  }

  static float FastSqrt(float f) {
    return std::bit_cast<float>((std::bit_cast<uint32_t>(f) + 0x3F800000u) >> 1);
  }
  static uint32_t GetLCG(uint32_t value) { return std::rotl(value * 1103515245u + 12345u, 16); }
  static bool NearEqual(const Vec3& v0, const Vec3& v1, float r) {
    return glm::dot(v0 - v1, v0 - v1) <= r * r;
  }

  // A point of the quadratic curve whose control point is `middle`.
  static Vec3 CalcSpline(const Vec3& begin, const Vec3& middle, const Vec3& end, float t);
  // The control point that makes the curve pass through `middle` half way.
  static Vec3 CalcWayOfSpline(const Vec3& begin, const Vec3& middle, const Vec3& end);

  // What is left of `value` after whole periods, with its sign; 0 without a positive period.
  static float Wrap(float value, float period) {
    return period > 0 ? value - period * std::trunc(value / period) : 0;
  }
  // `value / whole`; 0 when there is no whole.
  static float Ratio(float value, float whole) { return whole == 0 ? 0 : value / whole; }
  // How far into its cycle a frame is. The end of the first cycle counts as 1.
  static float CycleRatio(float frame, uint32_t cycle) {
    const float ratio = frame / static_cast<float>(cycle);
    return ratio > 1 ? ratio - std::trunc(ratio) : ratio;
  }
  static float Average(const Vec3& v) { return (v.x + v.y + v.z) * 0.33333334f; }
};

}  // namespace zorbe
