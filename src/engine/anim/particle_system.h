#pragma once

#include "engine/render/renderer.h"

namespace engine {

// Throws out small pictures along its object's +Z, and moves and draws them in that object's space.
// Without a texture they are soft dots. Playing, pausing and stopping reach the systems below too.
class ParticleSystem : public Renderer {
 public:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    // Euler angles in degrees, and degrees a second about Z.
    Vec3 rotation;
    float angularVelocity = 0;
    float size = 1;
    float startLifetime = 1;
    float remainingLifetime = 1;
  };

  // How long it emits, in seconds.
  float duration = 1;
  bool loop = false;
  bool autoplay = true;
  // Particles a second, and at once at the start of each run.
  float rate = 0;
  int32_t burst = 0;
  int32_t maxParticles = 1000;
  // They start within `radius` of the origin and head up to `spread` degrees away from +Z; when
  // `flat`, away from +Y within the X-Y plane, as suits the UI.
  float radius = 0;
  float spread = 180;
  bool flat = false;
  // The least and the greatest value that a particle starts with.
  Vec2 lifetime{1, 1};
  Vec2 speed{1, 1};
  Vec2 startSize{1, 1};
  Vec2 startRotation;
  Vec2 spin;
  Vec3 gravity;
  // The share of its speed that a particle loses in a second, compounded.
  float drag = 0;
  // Over a particle's life.
  float endScale = 1;
  Color startColor = kWhite;
  Color endColor{1, 1, 1, 0};
  // Otherwise each lies as its rotation says.
  bool facesCamera = true;

  // Resumes, or else starts over.
  void play();
  void pause();
  // Ends the emission; the particles live out their time.
  void stop();
  // Runs it from its start to that time, always in the same way, and pauses it there.
  void simulate(float seconds);

  // True while it emits or has particles, unless it is paused.
  bool isPlaying() const { return !m_isPaused && isAlive(); }
  bool isPaused() const { return m_isPaused && isAlive(); }
  float time() const { return m_time; }
  int32_t particleCount() const { return static_cast<int32_t>(m_particles.size()); }
  // Oldest first; may be changed. Valid until the next frame.
  std::span<Particle> particles() { return m_particles; }

  void onEnabled() override;
  void onDisabled() override;
  void onFrame() override;
  void draw(DrawList& list) override;

 private:
  bool isAlive() const { return m_isEmitting || !m_particles.empty(); }
  void restart();
  void advance(float seconds);
  void emit(int32_t count);
  float random(Vec2 range);
  Vec3 randomDirection(float degrees);

  std::vector<Particle> m_particles;
  float m_time = 0;
  // The fraction of a particle that is due.
  float m_owed = 0;
  bool m_isEmitting = false;
  bool m_isPaused = false;
  uint32_t m_seed = 0;
  uint32_t m_randomState = 0;
  Mesh m_quads;
  COMPONENT(ParticleSystem, Renderer,
            BIND(duration, loop, autoplay, rate, burst, maxParticles, radius, spread, flat,
                 lifetime, speed, startSize, startRotation, spin, gravity, drag, endScale,
                 startColor, endColor, facesCamera));
};

}  // namespace engine
