#pragma once

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/named_enum.h"

namespace engine {

struct Element;

// What happens at a clip's end. `Hold` stays on the last frame, and still counts as playing.
NAMED_ENUM(Wrap, uint8_t, Once, Loop, PingPong, Hold);

// How a value travels to a key. `Back` overshoots it, `Windup` first draws away, `Step` jumps.
NAMED_ENUM(Ease, uint8_t, Linear, In, Out, Smooth, Back, Windup, Bounce, Elastic, Step);
float eased(Ease ease, float t);

enum class Property : uint8_t {
  Position,
  Rotation,
  Scale,
  Active,
  Alpha,
  Color,
  FieldOfView,
  OrthographicSize,
  TextureOffset,
  Material,
  Field
};

// The keys of one property of one object.
struct ClipTrack {
  struct Key {
    float time = 0;
    Vec4 value;
    Ease ease = Ease::Linear;
  };

  // A rotation comes as a quaternion's x, y, z and w.
  Vec4 sample(float time) const;
  Ref<SceneObject> findObject(SceneObject& root) const;

  // From the animated object down, or a name at any depth; empty for that object itself.
  std::string path;
  Property property = Property::Position;
  // The name of the material's property or of the component's field.
  std::string detail;
  // 1 for each of the value's four numbers that the track sets.
  Vec4 mask{1};
  // Applied on top of the value that the object has without any clip.
  bool isRelative = false;
  // A template need not have its object.
  bool isOptional = false;
  // Rotation keys are quaternions, not Euler angles.
  bool hasQuaternions = false;
  // In order of time; never empty.
  std::vector<Key> keys;
};

// Calls a handler of the animated object's components when the clip passes its time.
struct ClipEvent {
  float time = 0;
  std::string handler;
  Message argument;
};

// Keyed motion for an object and those below it. See docs/animation.md.
class AnimationClip : public Asset {
 public:
  // From a <Clip> element, or the text of one. Throw an error that names file and line.
  static Ptr<AnimationClip> read(const Element& element);
  static Ptr<AnimationClip> parse(std::string_view xml, std::string_view path = "clip");
  // One of the built-in clips; absent when there is none of that name.
  static Ptr<AnimationClip> find(std::string_view name);

  // In seconds.
  float length = 0;
  Wrap wrap = Wrap::Once;
  // Runs also while the time scale is 0.
  bool usesRealTime = false;
  std::vector<ClipTrack> tracks;
  // In order of time.
  std::vector<ClipEvent> events;
};

}  // namespace engine
