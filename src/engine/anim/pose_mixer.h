#pragma once

#include "engine/anim/animation_clip.h"

namespace engine {

// Blends the tracks of the clips that play on one tree, and writes the result to its objects.
class PoseMixer {
 public:
  // For each track of a clip, the channel that it feeds.
  using Binding = std::vector<uint32_t>;

  // Finds the clip's objects below `root`. A track whose object is missing does nothing.
  void bind(const AnimationClip& clip, SceneObject& root, Binding& binding);
  void add(const AnimationClip& clip, const Binding& binding, float time, float weight);
  // Writes what was added since the last call.
  void apply();
  // For a clone, whose objects stand as the original's clips have left them.
  void inheritRestPose(const PoseMixer& original);

 private:
  // One property of one object.
  struct Channel {
    void readCurrent();
    void accumulate(const ClipTrack& track, float time, float weight);
    void write();

    std::string path;
    Property property;
    std::string detail;
    Ref<Object> target;
    // The value without relative tracks, and the value last written. Where the object no longer
    // has the latter, someone else has placed it, and that is its new rest.
    Vec4 rest;
    Vec4 written{std::numeric_limits<float>::quiet_NaN()};
    Vec4 sum;
    Vec4 weights;
    Vec4 relativeWeights;
    bool isFed = false;
  };

  std::vector<Channel> m_channels;
};

}  // namespace engine
