/*
 * Samples a clip's tracks: a time picks the keys on either side of it, `eased` bends the fraction
 * between them, and the two values are blended by the result, as quaternions or number by number.
 * A track's object is sought by path first, then by name at any depth.
 */
#include "engine/anim/animation_clip.h"

#include "engine/anim/animated_property.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

float windup(float t) {
  constexpr float kPull = 1.70158f;
  return t * t * ((kPull + 1) * t - kPull);
}

// A fall, and three ever smaller hops.
float bounce(float t) {
  constexpr float kSpan = 2.75f;
  const float x = t * kSpan;
  // A parabola that meets 1 at `middle` - `half` and at `middle` + `half`: hop(1.5, 0.5) is 1 at x
  // = 1 and x = 2, and 0.75 at 1.5.
  const auto hop = [x](float middle, float half) {
    return 1 - half * half + (x - middle) * (x - middle);
  };
  if (x < 1) return x * x;
  if (x < 2) return hop(1.5f, 0.5f);
  return x < 2.5f ? hop(2.25f, 0.25f) : hop(2.625f, 0.125f);
}

}  // namespace

float eased(Ease ease, float t) {
  // Ends exactly on the key: Elastic would give 1 + 2^-10 here, and Step would never leave 0.
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::In: return t * t * t;
    case Ease::Out: return 1 - eased(Ease::In, 1 - t);
    case Ease::Smooth: return t * t * (3 - 2 * t);
    case Ease::Back: return 1 - windup(1 - t);
    case Ease::Windup: return windup(t);
    case Ease::Bounce: return bounce(t);
    case Ease::Elastic: return 1 - std::exp2(-10 * t) * std::cos(t * 7 * glm::pi<float>());
    case Ease::Step: return 0;
  }
  return t;
}

Ref<SceneObject> ClipTrack::findObject(SceneObject& root) const {
  if (path.empty()) return &root;
  const Ref<SceneObject> child = root.tryFindChild(path);
  return child ? child : root.tryFindDescendant(path);
}

Vec4 ClipTrack::sample(float time) const {
  using namespace animated;
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  // Before the first key or after the last, both ends are the same key. Otherwise `to` is later
  // than `time` and `from` is not, so keys of equal time cause no division by zero.
  const Key& from = next == keys.begin() ? *next : next[-1];
  const Key& to = next == keys.end() ? from : *next;
  const float t = &from == &to ? 0 : eased(to.ease, (time - from.time) / (to.time - from.time));

  if (hasQuaternions) return numbersOf(glm::slerp(rotationOf(from.value), rotationOf(to.value), t));
  const Vec4 value = from.value + (to.value - from.value) * t;
  return property == Property::Rotation ? numbersOf(fromEuler(Vec3(value))) : value;
}

}  // namespace engine
