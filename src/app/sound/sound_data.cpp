/*
 * Keeps the state of a single sound over its player: validity, end, volume and fade. Removing the
 * player or the source is what makes a released sound count as ended.
 */
#include "app/sound/sound_data.h"

namespace {

constexpr float kOverlayFadeSeconds = 0.2f;

}  // namespace

void SoundDataBase::update(float time) {
  if (!isValid()) return;
  if (isEnd()) {
    release();
  } else if (!fade.isEnd()) {
    fade.update(time);
    set_vol(static_cast<float>(fade.getValue()));
  }
}

bool SoundDataBase::isValid() const {
  return audioPlayer() && audioPlayer()->status() != AudioPlayer::Status::Error;
}

bool SoundDataBase::isEnd() const {
  return !isValid() || audioPlayer()->status() == AudioPlayer::Status::PlayEnd;
}

float SoundDataBase::vol() const { return audioPlayer() ? audioPlayer()->volume() : 1; }

void SoundDataBase::set_vol(float vol) {
  if (audioPlayer()) audioPlayer()->set_volume(vol);
}

void SoundDataBase::fadeTo(float target, float seconds) {
  fade.init(vol(), target, seconds);
  if (seconds <= 0) set_vol(target);
}

void SoundData2D::release() {
  SoundDataBase::release();
  player.reset();
  volume = 1;
}

void SoundData2D::set_vol(float vol) {
  volume = vol;
  if (player) player->set_volume(vol);
}

void SoundData2D::lowerForOverlay() {
  // Starts from the target of a running fade, so overlays in quick succession add up: with level 1
  // and ratio 0.5, the first aims at 0.5 and the second at 0.25.
  const float level = fade.isEnd() ? vol() : static_cast<float>(fade.e);
  fadeTo(level - level * degressVolumeRatioOverlay, kOverlayFadeSeconds);
}

void SoundData3D::release() {
  SoundDataBase::release();
  // The source is cleared before it is destroyed, so `audioPlayer()` is already null by then.
  destroy(Ref<Component>(std::exchange(source, nullptr)));
  destroy(ownObject);
}
