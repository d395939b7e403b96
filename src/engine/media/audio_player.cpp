/*
 * Each player holds at most one voice and replaces it whenever a cue or clip is started. Starting
 * drops the old voice first, then either builds a new one at the stored volume or sets a failure
 * flag; the status is worked out from those two when asked. Pause, loop, position and range reach
 * only the current voice, while the volume is also kept for the next.
 */
#include "engine/media/audio_player.h"

#include "engine/core/error.h"
#include "engine/core/scene_object.h"
#include "engine/media/audio_output.h"
#include "engine/media/cue_sheet.h"
#include "engine/media/decoder.h"
#include "engine/media/sound_clip.h"

namespace engine {

AudioPlayer::AudioPlayer() = default;
AudioPlayer::~AudioPlayer() = default;

void AudioPlayer::start(const Ptr<CueSheet>& sheet, int32_t cueId, int32_t priority) {
  m_voice.reset();
  const auto sound = sheet ? sheet->sound(cueId) : std::nullopt;
  m_hasFailed = !sound;
  if (sound) m_voice = std::make_unique<Voice>(*sound, m_volume, priority);
}

void AudioPlayer::start(const Ptr<SoundClip>& clip, int32_t priority) {
  m_voice.reset();
  Wave wave;
  try {
    if (clip) wave = decodeWave(clip->bytes(), clip->name());
  } catch (const Error& error) {
    reportException(error);
  }
  // A missing clip, a failed decode and a file without sound all leave the wave empty, so this one
  // test covers them.
  m_hasFailed = wave.samples.empty();
  if (m_hasFailed) return;
  // Without a device it is silent, and lasts as long.
  Voice::Sound sound{.seconds = wave.seconds()};
  if (AudioOutput::isOpen()) sound.buffer = makePtr<SoundBuffer>(wave);
  m_voice = std::make_unique<Voice>(std::move(sound), m_volume, priority);
}

AudioPlayer::Status AudioPlayer::status() const {
  if (!m_voice) return m_hasFailed ? Status::Error : Status::Stopped;
  return m_voice->isOver() ? Status::PlayEnd : Status::Playing;
}

void AudioPlayer::set_volume(float volume) {
  m_volume = volume;
  if (m_voice) m_voice->setVolume(volume);
}

void AudioPlayer::setPaused(bool paused) {
  if (m_voice) m_voice->setPaused(paused);
}

void AudioPlayer::setPosition(Vec3 position) {
  if (m_voice) m_voice->setPosition(position);
}

void AudioPlayer::setLoops(bool loops) {
  if (m_voice) m_voice->setLoops(loops);
}

void AudioPlayer::setRange(float near, float far) {
  if (m_voice) m_voice->setRange(near, far);
}

void AudioSource::play(int32_t cueId) {
  m_player.start(CueSheet::holding(cueId), cueId);
  // Places the new voice at once, so that it need not wait for the next late frame.
  onLateFrame();
}

void AudioSource::onLateFrame() {
  if (m_spatial) m_player.setPosition(object()->position());
}

}  // namespace engine
