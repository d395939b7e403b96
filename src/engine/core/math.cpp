/*
 * Holds the conversions between numbers, angles, rotations, matrices and colors, with fixed
 * results for degenerate input.
 */
#include "engine/core/math.h"

#include <charconv>

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;

// Takes -90 to 270, but a value within the noise below zero to 0: -0.00005 would otherwise read as
// nearly 360.
float wrapDegrees(double radians) {
  constexpr double kRoundingNoise = 1e-4;
  const double degrees = glm::degrees(radians);
  return static_cast<float>(degrees < -kRoundingNoise ? degrees + 360 : std::max(degrees, 0.0));
}

}  // namespace

// The bounds are one wider than the range, as truncation brings 2147483647.9 back to 2147483647.
// NaN fails both comparisons.
int32_t truncateToInt(double value) {
  const bool fits = value > INT32_MIN - 1.0 && value < INT32_MAX + 1.0;
  return fits ? static_cast<int32_t>(value) : INT32_MIN;
}

int32_t roundToInt(double value) { return truncateToInt(std::nearbyint(value)); }

Quat fromEuler(Vec3 degrees) {
  const Vec3 angles = glm::radians(degrees);
  return glm::angleAxis(angles.y, Vec3(0, 1, 0)) * glm::angleAxis(angles.x, Vec3(1, 0, 0)) *
         glm::angleAxis(angles.z, Vec3(0, 0, 1));
}

Vec3 toEuler(Quat rotation) {
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
  const double sineX = -m[2][1];
  if (std::abs(sineX) > 1 - 1e-10) {
    // Looking straight up or down, Y and Z turn about the same axis: Y takes all of it.
    return {sineX > 0 ? 90 : 270, wrapDegrees(std::atan2(-m[0][2], m[0][0])), 0};
  }
  return {wrapDegrees(std::asin(sineX)), wrapDegrees(std::atan2(m[2][0], m[2][2])),
          wrapDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  const Vec3 z = normalized(forward);
  if (z == Vec3()) return {};
  Vec3 x = normalized(glm::cross(up, z));
  if (x == Vec3()) {
    // `up` is zero or parallel to `forward`, so another is chosen: for forward (0, 1, 0) it is (0,
    // 0, -1), which leaves X at (1, 0, 0).
    x = normalized(glm::cross(std::abs(z.y) > 0.5f ? Vec3(0, 0, -z.y) : Vec3(0, 1, 0), z));
  }
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

// Lengths up to `kTiny` also give zero, which `lookRotation` relies on to detect a missing
// direction.
Vec3 normalized(Vec3 vector) {
  const float length = glm::length(vector);
  return length > kTiny ? vector / length : Vec3();
}

Mat4 composeMatrix(Vec3 position, Quat rotation, Vec3 scale) {
  // Most objects are unturned, and the turn of none gives these axes exactly.
  const glm::mat3 axes = rotation == Quat() ? glm::mat3(1) : glm::mat3_cast(rotation);
  return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0),
          Vec4(position, 1)};
}

std::optional<Color> parseHexColor(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  uint32_t bits = 0;
  const char* end = text.data() + text.size();
  // Stopping before the end means that a character was no hex digit.
  if (std::from_chars(text.data(), end, bits, 16).ptr != end) return std::nullopt;
  // Six digits get full alpha: ff8000 becomes ff8000ff.
  if (text.size() == 6) bits = bits << 8 | 0xff;
  return Color(bits >> 24, bits >> 16 & 0xff, bits >> 8 & 0xff, bits & 0xff) / 255.0f;
}

}  // namespace engine
