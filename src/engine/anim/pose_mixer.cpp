/*
 * Blends clips in rounds: `bind` maps a clip's tracks to channels, `add` sums weighted samples in
 * them, and `apply` writes the averages and ends the round. Clips that animate the same property
 * of the same path share a channel. Each channel keeps a rest value, on which relative tracks
 * build, from one round to the next.
 */
#include "engine/anim/pose_mixer.h"

#include "engine/anim/animated_property.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

Vec4 appliedTo(Vec4 rest, Property property, Vec4 change) {
  using namespace animated;
  if (property == Property::Position) return rest + change;
  if (property == Property::Rotation) return numbersOf(rotationOf(rest) * rotationOf(change));
  return rest * change;
}

}  // namespace

void PoseMixer::bind(const AnimationClip& clip, SceneObject& root, Binding& binding) {
  binding.clear();
  for (const ClipTrack& track : clip.tracks) {
    auto channel = std::ranges::find_if(m_channels, [&](const Channel& other) {
      return other.property == track.property && other.path == track.path &&
             other.detail == track.detail;
    });
    if (channel == m_channels.end()) {
      // Channels are added at the end, so indices in earlier bindings still hold.
      channel = m_channels.insert(channel, {track.path, track.property, track.detail});
    }
    const Ref<SceneObject> object = track.findObject(root);
    channel->target =
        object ? animated::findTarget(*object, track.property, track.detail) : nullptr;
    // Tracks without an object are listed too, as `add` pairs `binding[i]` with `tracks[i]`.
    binding.push_back(static_cast<uint32_t>(channel - m_channels.begin()));
  }
}

void PoseMixer::add(const AnimationClip& clip, const Binding& binding, float time, float weight) {
  for (size_t i = 0; i < binding.size(); ++i) {
    Channel& channel = m_channels[binding[i]];
    if (!channel.target) continue;
    if (!channel.isFed) channel.readCurrent();
    channel.accumulate(clip.tracks[i], time, weight);
  }
}

void PoseMixer::apply() {
  // By index: activating an object runs its hooks, which may start a clip here.
  for (size_t i = 0; i < m_channels.size(); ++i) {
    if (std::exchange(m_channels[i].isFed, false) && m_channels[i].target) m_channels[i].write();
  }
}

void PoseMixer::inheritRestPose(const PoseMixer& original) {
  m_channels = original.m_channels;
  // The copied targets belong to the original's tree; `add` skips these channels until `bind`
  // finds the clone's own.
  for (Channel& channel : m_channels) channel.target = nullptr;
}

void PoseMixer::Channel::readCurrent() {
  const Vec4 current = animated::read(*target, property, detail);
  if (property == Property::Rotation) {
    // A quaternion's numbers mean something only together, so one difference replaces the whole
    // rest. Other properties are judged number by number. The initial NaN equals nothing, so the
    // first read takes everything.
    if (current != written) rest = current;
  } else {
    rest = glm::mix(current, rest, glm::equal(current, written));
  }
  written = current;
  sum = weights = relativeWeights = {};
  isFed = true;
}

void PoseMixer::Channel::accumulate(const ClipTrack& track, float time, float weight) {
  Vec4 value = track.sample(time);
  if (track.isRelative) {
    value = appliedTo(rest, property, value);
    relativeWeights += track.mask * weight;
  }
  // Of the two quaternions for a rotation, the nearer one blends the short way round.
  if (property == Property::Rotation && glm::dot(sum, value) < 0) value = -value;
  sum += value * track.mask * weight;
  weights += track.mask * weight;
}

void PoseMixer::Channel::write() {
  for (int i = 0; i < 4; ++i) {
    // Dividing makes it an average whatever the weights add up to: 2 at weight 1 and 4 at weight 3
    // give 14 / 4 = 3.5. Numbers without weight stay as read.
    if (weights[i] > 0) written[i] = sum[i] / weights[i];
  }
  if (property == Property::Rotation) written = glm::normalize(written);
  for (int i = 0; i < 4; ++i) {
    // A relative result must not become the rest, or its change would pile up: +0.5 on 1 would
    // give 1.5, then 2.
    if (weights[i] > 0 && relativeWeights[i] == 0) rest[i] = written[i];
  }
  // The hooks that this runs may add channels and so move this one in memory; nothing of it may be
  // used afterwards.
  if (property == Property::Active) return animated::write(*target, property, {}, written);

  animated::write(*target, property, detail, written);
  // The target may have clamped or rounded it.
  written = animated::read(*target, property, detail);
}

}  // namespace engine
