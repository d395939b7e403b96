#pragma once

#include "engine/core/component.h"
#include "engine/core/ptr.h"

namespace engine {

class CueSheet;
class SoundClip;
class Voice;

// Plays one cue at a time, and stops it when destroyed.
class AudioPlayer {
 public:
  enum class Status { Stopped, Playing, PlayEnd, Error };

  AudioPlayer();
  ~AudioPlayer();

  // Without a sheet, or one that cannot play the cue, the status becomes `Error`.
  void start(const Ptr<CueSheet>& sheet, int32_t cueId, int32_t priority = 0);
  // Once through. Without a clip, or one with no sound in it, the status becomes `Error`.
  void start(const Ptr<SoundClip>& clip, int32_t priority = 0);
  Status status() const;

  float volume() const { return m_volume; }
  void set_volume(float volume);
  // These apply to the cue that is playing, and not to the next.
  void setPaused(bool paused);
  void setLoops(bool loops);
  void setPosition(Vec3 position);
  void setRange(float near, float far);

 private:
  std::unique_ptr<Voice> m_voice;
  float m_volume = 1;
  bool m_hasFailed = false;
};

// The output's root, at the world's origin: sounds placed in the world are made under it. It
// belongs to its scene until someone takes it up.
class SoundRoot : public Component {};

// A sound that follows its object.
class AudioSource : public Component {
 public:
  // From whichever loaded cue sheet has the cue.
  void play(int32_t cueId);
  AudioPlayer& player() { return m_player; }
  // Whether its sounds come from where the object is, or are heard alike from everywhere.
  bool spatial() const { return m_spatial; }
  void set_spatial(bool spatial) { m_spatial = spatial; }

  void onLateFrame() override;

 private:
  AudioPlayer m_player;
  bool m_spatial = true;
};

}  // namespace engine
