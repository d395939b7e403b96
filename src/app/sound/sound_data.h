#pragma once

#include "engine/media/audio_player.h"
#include "shared/sound/sound.h"
#include "ui/tween/lerp.h"

// A sound that the `SoundMgr` has started. Whoever keeps it may fade it or `release` it.
class SoundDataBase {
 public:
  SoundDataBase(int32_t id, Sound::SOUND_CATEGORY category) : id(id), category(category) {}
  virtual ~SoundDataBase() = default;

  // Stops it for good.
  virtual void release() { fade.reset(); }
  // Runs its fade; one that has ended is released. The 2D and 3D sounds share these, over their
  // player; without one a sound is not valid and has ended.
  virtual void update(float time);
  virtual bool isValid() const;
  // A sound that still waits for its cue sheet has not ended.
  virtual bool isEnd() const;
  virtual bool isDegressOverlay() const { return false; }

  virtual float vol() const;
  virtual void set_vol(float vol);
  // From the present volume; at once when `seconds` is not positive.
  void fadeTo(float target, float seconds);

  const int32_t id;
  const Sound::SOUND_CATEGORY category;
  Lerp fade;

 protected:
  // Null once it is released.
  virtual AudioPlayer* audioPlayer() const = 0;
};

class SoundData2D : public SoundDataBase {
 public:
  using SoundDataBase::SoundDataBase;

  void release() override;
  bool isDegressOverlay() const override { return degressVolumeRatioOverlay != 0; }
  // The volume last given to the player, which it keeps after the player has gone.
  float vol() const override { return volume; }
  void set_vol(float vol) override;
  // Gives way to a sound that starts over it.
  void lowerForOverlay();

  std::unique_ptr<AudioPlayer> player = std::make_unique<AudioPlayer>();
  float volume = 1;
  float degressVolumeRatioOverlay = 0;

 private:
  AudioPlayer* audioPlayer() const override { return player.get(); }
};

class SoundData3D : public SoundDataBase {
 public:
  using SoundDataBase::SoundDataBase;

  void release() override;
  Ref<SceneObject> sceneObject() const { return source ? source->object() : nullptr; }

  Ref<AudioSource> source;
  // The object, when it was made just to carry this sound and ends with it.
  Ref<SceneObject> ownObject;

 private:
  AudioPlayer* audioPlayer() const override { return source ? &source->player() : nullptr; }
};
