/*
 * Plays sounds through OpenAL: a `SoundBuffer` holds samples on the device, and a `Voice` plays
 * one through a source of its own. One shared state holds the device, the category volumes, the
 * list of voices and the byte count. The device is opened on demand and tried again until the
 * start time runs out, after which the game runs silent and voices without a buffer end by the
 * clock. For capture, a loopback device takes its place and mixes into memory.
 */
#include "engine/media/audio_output.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/media/audio_player.h"
#include "engine/media/decoder.h"
#include "engine/render/window.h"

namespace engine {

// Shared with every buffer, so that it closes after the last of them.
class AudioDevice {
 public:
  static std::shared_ptr<AudioDevice> open(ALCdevice* handle, const ALCint* attributes) {
    if (!handle) return nullptr;
    auto device = std::make_shared<AudioDevice>();
    device->handle = handle;
    device->context = alcCreateContext(handle, attributes);
    // When a step fails, the last reference goes here, and the destructor frees the context, if
    // there is one, and closes the handle.
    return device->context && alcMakeContextCurrent(device->context) ? device : nullptr;
  }

  ~AudioDevice() {
    if (context) {
      // A current context cannot be destroyed, and a device can be closed only once its contexts
      // are gone, which sets this order.
      if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    alcCloseDevice(handle);
  }

  ALCdevice* handle = nullptr;
  ALCcontext* context = nullptr;
};

namespace {

constexpr int32_t kCaptureRate = 32000;

struct Output {
  std::shared_ptr<AudioDevice> device;
  // When the first try to open it was made; below 0 before.
  double startTime = -1;
  bool runsSilent = false;
  double heldUntil = 0;
  std::map<std::string, float, std::less<>> categoryVolumes;
  // The oldest first.
  std::vector<Voice*> voices;
  size_t bufferBytes = 0;
};

// Never destroyed: a voice may end while the process's statics do.
Output& output() {
  static Output& instance = *new Output;
  return instance;
}

const FrameSystem kReset(Phase::Reset, [] {
  Output& state = output();
  // Gives up this reference only; buffers that are still alive keep the device open. The voices
  // stay listed, as each takes itself off in `cutOff`.
  state.device.reset();
  state.startTime = -1;
  state.runsSilent = false;
  state.heldUntil = 0;
  state.categoryVolumes.clear();
});

void tryToOpen(Output& state) {
  // Nothing is tried without a window, so the start time begins to count only at the first real
  // try.
  if (state.device || state.runsSilent || !GameWindow::isOpen()) return;
  const double now = Time::realNow();
  if (state.startTime < 0) state.startTime = now;
  state.device = AudioDevice::open(alcOpenDevice(nullptr), nullptr);
  if (state.device || now - state.startTime < AudioOutput::kStartSeconds) return;
  state.runsSilent = true;
  logWarning("There is no sound device; the game runs silent");
}

}  // namespace

void AudioOutput::start() { tryToOpen(output()); }

bool AudioOutput::isReady() {
  Output& state = output();
  if (Time::realNow() < state.heldUntil) return false;
  tryToOpen(state);
  // Waits while a device may still open. Without a window nothing is waited for, so the answer can
  // be true with no device.
  if (!state.device && !state.runsSilent && GameWindow::isOpen()) return false;
  if (!SceneObject::findComponent<SoundRoot>()) {
    SceneObject::create("SoundRoot")->addComponent<SoundRoot>();
  }
  return true;
}

void AudioOutput::holdStartFor(double seconds) { output().heldUntil = Time::realNow() + seconds; }

bool AudioOutput::isOpen() {
  Output& state = output();
  tryToOpen(state);
  return state.device != nullptr;
}

void AudioOutput::setPaused(bool paused) {
  if (output().device) (paused ? alcDevicePauseSOFT : alcDeviceResumeSOFT)(output().device->handle);
}

float AudioOutput::categoryVolume(std::string_view category) {
  const auto found = output().categoryVolumes.find(category);
  return found == output().categoryVolumes.end() ? 1 : found->second;
}

void AudioOutput::setCategoryVolume(std::string_view category, float volume) {
  output().categoryVolumes[std::string(category)] = volume;
  // Passes each voice its own volume again, so that the gain is worked out anew with the changed
  // category.
  for (Voice* voice : output().voices) voice->setVolume(voice->m_volume);
}

void AudioOutput::openCapture() {
  constexpr ALCint kFormat[] = {ALC_FREQUENCY,
                                kCaptureRate,
                                ALC_FORMAT_CHANNELS_SOFT,
                                ALC_STEREO_SOFT,
                                ALC_FORMAT_TYPE_SOFT,
                                ALC_SHORT_SOFT,
                                0};
  // A loopback device plays nothing by itself; `capture` pulls the mixed samples from it in this
  // format.
  output().device = AudioDevice::open(alcLoopbackOpenDeviceSOFT(nullptr), kFormat);
  if (!output().device) fail("Sound cannot be mixed into memory");
}

Wave AudioOutput::capture(double seconds) {
  // Half a second gives 16000 frames. The samples start at zero, so without a device the result is
  // silence of the same length.
  const auto frames = static_cast<int32_t>(seconds * kCaptureRate);
  Wave wave{kCaptureRate, std::vector<int16_t>(size_t(frames) * Wave::kChannels)};
  if (output().device) alcRenderSamplesSOFT(output().device->handle, wave.samples.data(), frames);
  return wave;
}

size_t AudioOutput::memoryInUse() { return output().bufferBytes; }

// Holding the device keeps its context alive until the destructor below has deleted the buffer.
// One second of stereo at 32000 Hz is 64000 samples, or 128000 bytes.
SoundBuffer::SoundBuffer(const Wave& wave)
    : m_device(output().device), m_bytes(wave.samples.size() * sizeof(int16_t)) {
  alGenBuffers(1, &m_name);
  alBufferData(m_name, AL_FORMAT_STEREO16, wave.samples.data(), ALsizei(m_bytes), wave.sampleRate);
  output().bufferBytes += m_bytes;
}

SoundBuffer::~SoundBuffer() {
  alDeleteBuffers(1, &m_name);
  output().bufferBytes -= m_bytes;
}

Voice::Voice(Sound sound, float volume, int32_t priority)
    : m_sound(std::move(sound)),
      m_volume(volume),
      m_priority(priority),
      m_startTime(Time::realNow()) {
  // Without a buffer no source is made, and the voice only keeps time. The gain is set before
  // playing, so that the sound does not start at the default volume.
  if (m_sound.buffer) {
    alGenSources(1, &m_source);
    alSourcei(m_source, AL_BUFFER, ALint(m_sound.buffer->m_name));
    alSourcei(m_source, AL_LOOPING, m_sound.loops);
    setVolume(volume);
    alSourcePlay(m_source);
  }
  output().voices.push_back(this);
  // Runs once this voice is listed, so the new voice itself can be the one cut off.
  makeRoom();
}

Voice::~Voice() { cutOff(); }

void Voice::makeRoom() {
  if (output().voices.size() <= AudioOutput::kMaxVoices) return;
  // Finished voices rank below those still going, whatever their priority, then the lowest
  // priority goes first. Of (going, 5), (over, 9) and (going, 1) the second is cut off. Among
  // equals `min_element` takes the first, which is the oldest.
  const auto worth = [](const Voice* voice) {
    return std::pair(!voice->isOver(), voice->m_priority);
  };
  (*std::ranges::min_element(output().voices, {}, worth))->cutOff();
}

// May run twice, from `makeRoom` and again from the destructor. The second time finds no entry and
// no source.
void Voice::cutOff() {
  std::erase(output().voices, this);
  if (m_source) alDeleteSources(1, &m_source);
  m_source = 0;
  m_wasCutOff = true;
}

bool Voice::isOver() const {
  if (m_wasCutOff) return true;
  // A silent voice of 2.5 seconds begun at 10 is over from 12.5 on; a looping one does not end by
  // itself.
  if (!m_source) return !m_sound.loops && Time::realNow() >= m_startTime + m_sound.seconds;
  ALint state = AL_STOPPED;
  alGetSourcei(m_source, AL_SOURCE_STATE, &state);
  // A paused source is not stopped, so its voice is not over.
  return state == AL_STOPPED;
}

void Voice::setVolume(float volume) {
  // Keeps the volume without the category's share, or setting it again would multiply that in
  // twice. With 0.5 for each, the gain is 0.25 every time. OpenAL rejects a negative gain, hence
  // the lower limit.
  m_volume = volume;
  const float gain = std::max(0.0f, volume * AudioOutput::categoryVolume(m_sound.category));
  if (m_source) alSourcef(m_source, AL_GAIN, gain);
}

void Voice::setSpeed(float speed) {
  if (m_source) alSourcef(m_source, AL_PITCH, speed);
}

void Voice::setLoops(bool loops) {
  m_sound.loops = loops;
  if (m_source) alSourcei(m_source, AL_LOOPING, loops);
}

void Voice::setPaused(bool paused) {
  if (!m_source) return;
  ALint state = AL_STOPPED;
  alGetSourcei(m_source, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(m_source);
  // Playing a source that already plays would start it from the beginning, and a stopped one would
  // sound again, so only a paused one is resumed.
  if (!paused && state == AL_PAUSED) alSourcePlay(m_source);
}

void Voice::setPosition(Vec3 position) {
  if (!m_source) return;
  // Buffers here are stereo, which OpenAL does not place in space unless told to.
  alSourcei(m_source, AL_SOURCE_SPATIALIZE_SOFT, AL_TRUE);
  // The device's +Z points backwards.
  alSource3f(m_source, AL_POSITION, position.x, position.y, -position.z);
}

void Voice::setRange(float near, float far) {
  if (!m_source) return;
  // OpenAL rejects negative distances, so they are raised to 0.
  alSourcef(m_source, AL_REFERENCE_DISTANCE, std::max(near, 0.0f));
  alSourcef(m_source, AL_MAX_DISTANCE, std::max(far, 0.0f));
}

}  // namespace engine
