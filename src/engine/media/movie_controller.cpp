/*
 * Prepares a movie in the background and then plays it into a texture, with its sound on a voice.
 * A reel holds the file, decoder and sound, and is shared with the background job until that hands
 * it back. From then on each frame advances the movie's own clock and uploads the picture that is
 * due. Errors on either side end in the same failed status.
 */
#include "engine/media/movie_controller.h"

#include <atomic>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/background.h"
#include "engine/media/archive_binder.h"
#include "engine/media/audio_output.h"
#include "engine/media/decoder.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
// The movie files held in memory, by every controller.
std::atomic<size_t> reel_bytes = 0;
}  // namespace

// Belongs to the background thread until the movie is prepared.
struct MovieController::Reel {
  ~Reel() { reel_bytes -= bytes.size(); }

  void hold(std::string file_bytes) {
    bytes = std::move(file_bytes);
    reel_bytes += bytes.size();
  }

  // Declared before the decoder, which reads from these bytes, so that they are destroyed after
  // it.
  std::string bytes;
  std::optional<VideoDecoder> video;
  Wave sound;
  std::string error;
};

MovieController::MovieController() = default;
MovieController::~MovieController() = default;

size_t MovieController::memoryInUse() { return reel_bytes; }

void MovieController::prepare(const ArchiveBinder& binder, const std::string& file) {
  stop();
  const auto reel = m_reel = std::make_shared<Reel>();
  try {
    reel->hold(binder.read(file));
  } catch (const Error& error) {
    return failWith(error.what());
  }

  m_status = Status::Preparing;
  // The job holds the reel itself, so a stop meanwhile does not free it. Errors are stored there
  // for `onPrepared` to report.
  const auto open = [reel, file, wantsSound = AudioOutput::isOpen()] {
    try {
      reel->video.emplace(reel->bytes, file);
      if (wantsSound) reel->sound = decodeWave(reel->bytes, file);
    } catch (const Error& error) {
      reel->error = error.what();
    }
  };
  Background::run(open, engine::bind(this, [this, reel] { onPrepared(reel); }));
}

void MovieController::onPrepared(const std::shared_ptr<Reel>& reel) {
  // A stop or a newer `prepare` has changed `m_reel` by then, and the late result is dropped.
  if (reel != m_reel) return;
  if (!reel->error.empty()) return failWith(reel->error);
  m_texture = makePtr<Texture>(reel->video->width(), reel->video->height());
  m_status = Status::Ready;
}

void MovieController::play() {
  if (m_status != Status::Ready) return;
  m_status = Status::Playing;
  m_time = 0;
  // Moves the samples out of the reel, so they are freed after this block and not kept for the
  // whole movie.
  if (const Wave sound = std::move(m_reel->sound); !sound.samples.empty()) {
    constexpr int32_t kNeverCutOff = std::numeric_limits<int32_t>::max();
    m_voice =
        std::make_unique<Voice>(Voice::Sound{makePtr<SoundBuffer>(sound)}, m_volume, kNeverCutOff);
    // Speed and pause may have been set before there was a voice, so they are applied now.
    m_voice->setSpeed(m_speed);
    m_voice->setPaused(m_isPaused);
  }
  showDuePicture();
}

void MovieController::stop() {
  m_status = Status::Stopped;
  m_voice.reset();
  m_reel.reset();
  m_hasPicture = false;
}

void MovieController::setPaused(bool paused) {
  m_isPaused = paused;
  if (m_voice) m_voice->setPaused(paused);
}

void MovieController::set_volume(float volume) {
  m_volume = volume;
  if (m_voice) m_voice->setVolume(volume);
}

void MovieController::set_speed(float speed) {
  m_speed = speed;
  if (m_voice) m_voice->setSpeed(speed);
}

void MovieController::onFrame() {
  // The exchange comes first so that the flag is cleared even when the movie is paused or not
  // playing.
  if (std::exchange(m_skipsDelta, false) || m_status != Status::Playing || m_isPaused) return;
  // At speed 1.5, a frame of 0.02 seconds moves the movie on by 0.03.
  m_time += Time::realDelta() * m_speed;
  showDuePicture();
}

void MovieController::showDuePicture() try {
  VideoDecoder& video = *m_reel->video;
  // The end does not return early: the last picture may not have been shown yet.
  if (!video.advanceTo(m_time)) m_status = Status::PlayEnd;
  if (const auto picture = video.takePicture(); !picture.empty()) {
    m_texture->setPixels(0, 0, video.width(), video.height(), picture);
    m_hasPicture = true;
  }
} catch (const Error& error) {
  failWith(error.what());
}

void MovieController::failWith(std::string_view reason) {
  logWarning("The movie cannot be played: {}", reason);
  m_voice.reset();
  m_status = Status::Error;
}

}  // namespace engine
