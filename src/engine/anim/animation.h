#pragma once

#include "engine/anim/animation_clip.h"
#include "engine/anim/pose_mixer.h"
#include "engine/core/component_macros.h"

namespace engine {

// One clip of a player, and how far it has come. What is written here shows in the next pose.
class AnimationState final : public Object {
 public:
  AnimationState(std::string name, Ptr<AnimationClip> clip)
      : wrap(clip->wrap), m_name(std::move(name)), m_clip(std::move(clip)) {}

  const std::string& name() const { return m_name; }
  const Ptr<AnimationClip>& clip() const { return m_clip; }
  float length() const { return m_clip->length; }
  bool isPlaying() const { return m_isPlaying; }
  // The time in lengths of the clip.
  float normalizedTime() const { return length() > 0 ? time / length() : 0; }
  void set_normalizedTime(float lengths) { time = lengths * length(); }

  // Counts on past the length in a loop. Playing starts from it; stopping returns it to 0.
  float time = 0;
  float speed = 1;
  Wrap wrap;

 private:
  friend class Animation;

  float poseTime() const;
  bool isPastEnd() const;
  void collectEvents(float from, std::vector<ClipEvent>& due) const;
  void stop();

  std::string m_name;
  Ptr<AnimationClip> m_clip;
  bool m_isPlaying = false;
  float m_weight = 0;
  // Weight a second; negative while another clip takes over.
  float m_fadeRate = 0;
  PoseMixer::Binding m_binding;
};

// A template's clips: "Name", "Alias=Name" or an asset's path, or <Clip> elements.
struct NamedClips {
  std::vector<std::pair<std::string, Ptr<AnimationClip>>> entries;
};
ENGINE_FIELD_CODEC(NamedClips);

// Plays clips on its object and those below it: windows, models and cameras alike. Objects keep the
// pose in which a clip ends or is stopped. Deactivating the object stops its clips.
class Animation : public Component {
 public:
  // Stops the other clips. One that already plays goes on. False when there is no such clip.
  // On an inactive object the clip counts as playing, and starts to move on activation.
  bool play(std::string_view name);
  // The default clip.
  bool play();
  // From its start, even when it already plays.
  bool replay(std::string_view name);
  // Plays it once nothing else plays, those queued before it included.
  bool playQueued(std::string_view name);
  bool crossFade(std::string_view name, float seconds = 0.3f);
  void stop();
  void stop(std::string_view name);
  void rewind();
  // Poses the objects now, without waiting for the frame's end.
  void sample();

  bool isPlaying() const;
  bool isPlaying(std::string_view name) const;

  // Nothing when there is no such clip.
  Ref<AnimationState> state(std::string_view name) const;
  Ptr<AnimationClip> clip(std::string_view name) const;
  // In stored order.
  std::vector<Ref<AnimationState>> states() const;
  int32_t clipCount() const { return static_cast<int32_t>(m_states.size()); }

  // Takes the place of a clip of the same name, which by default is the clip's own.
  void addClip(Ptr<AnimationClip> clip, std::string_view name = {});
  void removeClip(std::string_view name);

  // The first clip, unless another was named; empty without clips.
  std::string defaultClip() const;
  void set_defaultClip(std::string name) { m_default = std::move(name); }

  // Plays the default clip whenever the object becomes active and nothing plays.
  bool autoplay = false;
  // All its clips run also while the time scale is 0.
  bool realTime = false;

  void onEnabled() override;
  void onDisabled() override;
  void onTemplateLoaded() override;
  void onCloned(const Component& original) override;

 private:
  friend class AnimationSystem;

  void start(AnimationState& state, float weight);
  void advance();
  float deltaOf(const AnimationState& state) const;
  void startQueued();

  std::vector<std::unique_ptr<AnimationState>> m_states;
  std::vector<std::string> m_queue;
  PoseMixer m_mixer;
  bool m_isScheduled = false;

  NamedClips m_clips;
  std::string m_default;
  COMPONENT(Animation, Component, BIND(m_clips, m_default, autoplay, realTime));
};

// `co_await animationEnded(animation)` waits until it plays nothing, or is gone.
class AnimationEnded {
 public:
  explicit AnimationEnded(Ref<Animation> animation) : m_animation(std::move(animation)) {}
  bool isDone() const { return !m_animation || !m_animation->isPlaying(); }
  void result() const {}

 private:
  Ref<Animation> m_animation;
};

inline AnimationEnded animationEnded(Ref<Animation> animation) {
  return AnimationEnded(std::move(animation));
}

}  // namespace engine
