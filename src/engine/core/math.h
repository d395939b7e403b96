#pragma once

#include "engine/core/standard.h"

// +X is right, +Y up and +Z forward. Vectors start at zero, rotations and matrices as the identity.
namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
// Red, green, blue and alpha from 0 to 1, not premultiplied.
using Color = glm::vec4;

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

// `x` and `y` are the corner with the smallest coordinates.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  bool contains(Vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  bool operator==(const Rect&) const = default;
};

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
};

// Unlike `std::clamp`, defined when `low` exceeds `high`: `low` is tested first.
template <class T>
constexpr T clampTo(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
  return value < low ? low : value > high ? high : value;
}

constexpr float clamp01(float value) { return clampTo(value, 0, 1); }

// From `from` to `to` as `t` goes from 0 to 1, and no further.
template <class T>
constexpr T lerpClamped(const T& from, const T& to, float t) {
  return from + (to - from) * clamp01(t);
}

// Towards zero. NaN and values out of range, which a cast leaves undefined, give the minimum.
int32_t truncateToInt(double value);
// To the nearest integer, halves to the even one.
int32_t roundToInt(double value);

// Angles in degrees, applied about Z, then X, then Y. They read back from 0 up to 360.
Quat fromEuler(Vec3 degrees);
Vec3 toEuler(Quat rotation);
// The rotation that turns +Z to `forward`; the identity when that is zero.
Quat lookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
// The zero vector stays zero.
Vec3 normalized(Vec3 vector);
Mat4 composeMatrix(Vec3 position, Quat rotation, Vec3 scale);

// "rrggbb" or "rrggbbaa", with or without a leading "#".
std::optional<Color> parseHexColor(std::string_view text);

}  // namespace engine
