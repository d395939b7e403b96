#pragma once

#include "engine/core/component.h"
#include "engine/core/ptr.h"

namespace engine {

class ArchiveBinder;
class Texture;
class Voice;

// Plays a movie once into a texture, on the real clock.
class MovieController : public Component {
 public:
  enum class Status { Stopped, Preparing, Ready, Playing, PlayEnd, Error };

  MovieController();
  ~MovieController() override;

  // In bytes: the movie files that the controllers hold.
  static size_t memoryInUse();

  // Leads to `Ready` on a later frame; or to `Error`, with a warning that names the file.
  void prepare(const ArchiveBinder& binder, const std::string& file);
  // Only when it is `Ready`.
  void play();
  void stop();
  Status status() const { return m_status; }

  // There from `Ready` on.
  const Ptr<Texture>& texture() const { return m_texture; }
  // The first picture is in the texture.
  bool hasPicture() const { return m_hasPicture; }

  bool isPaused() const { return m_isPaused; }
  void setPaused(bool paused);
  float volume() const { return m_volume; }
  void set_volume(float volume);
  void set_speed(float speed);

  void onFrame() override;
  void onAppPause(bool paused) override { m_skipsDelta |= paused; }

 private:
  struct Reel;

  void onPrepared(const std::shared_ptr<Reel>& reel);
  void showDuePicture();
  void failWith(std::string_view reason);

  Status m_status = Status::Stopped;
  std::shared_ptr<Reel> m_reel;
  std::unique_ptr<Voice> m_voice;
  Ptr<Texture> m_texture;
  double m_time = 0;
  float m_volume = 1;
  float m_speed = 1;
  bool m_isPaused = false;
  bool m_hasPicture = false;
  // The frame after an app pause is as long as the pause, during which the sound stood still.
  bool m_skipsDelta = false;
};

}  // namespace engine
