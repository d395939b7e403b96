#pragma once

#include "engine/core/math.h"
#include "engine/core/ptr.h"

namespace engine {

struct Wave;
class AudioDevice;

// Where sound goes. The device opens once the game's window has; without one everything runs as
// usual, in silence.
class AudioOutput {
 public:
  static constexpr size_t kMaxVoices = 48;
  // A device held by another program as the game starts is tried again for this long.
  static constexpr double kStartSeconds = 1;

  // Begins opening the device, so that it has opened, or been given up, by the first scene.
  static void start();
  // Whether the start is over: the device is open, or it would not open in time, or there is no
  // window to play for; the game runs silent in the last two cases. Once it is, the root object
  // stands among the scene's objects.
  static bool isReady();
  static bool isOpen();
  static void setPaused(bool paused);

  // From 0 to 1; a category that was never set is at 1.
  static float categoryVolume(std::string_view category);
  static void setCategoryVolume(std::string_view category, float volume);

  // For tests: the start takes this many seconds of the real clock from now.
  static void holdStartFor(double seconds);
  // Mixes into memory in place of a device, for tests: `capture` gives the next stretch of it.
  static void openCapture();
  static Wave capture(double seconds);

  // The bytes of decoded sound.
  static size_t memoryInUse();
};

// A wave on the device. Make one only while the output is open.
class SoundBuffer {
 public:
  explicit SoundBuffer(const Wave& wave);
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;
  ~SoundBuffer();

 private:
  friend class Voice;
  std::shared_ptr<AudioDevice> m_device;
  uint32_t m_name = 0;
  size_t m_bytes;
};

// One sound, from its construction until it ends or is destroyed. When there are too many, the
// oldest of the lowest priority is cut off.
class Voice {
 public:
  struct Sound {
    // Without one it is silent, and lasts `seconds` of the real clock.
    Ptr<SoundBuffer> buffer;
    double seconds = 0;
    bool loops = false;
    std::string category;
  };

  Voice(Sound sound, float volume, int32_t priority);
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;
  ~Voice();

  bool isOver() const;
  void setVolume(float volume);
  void setSpeed(float speed);
  void setLoops(bool loops);
  void setPaused(bool paused);
  // Places it in the world, whose origin is the listener.
  void setPosition(Vec3 position);
  // Once placed, it is at full volume within `near` and fades no further beyond `far`.
  void setRange(float near, float far);

 private:
  friend class AudioOutput;
  static void makeRoom();
  void cutOff();

  Sound m_sound;
  float m_volume;
  int32_t m_priority;
  double m_startTime;
  bool m_wasCutOff = false;
  uint32_t m_source = 0;
};

}  // namespace engine
