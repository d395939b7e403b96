/*
 * Moves, emits and draws the particles of one system. Each frame `onFrame` calls `advance`, which
 * ages the living particles, then has `emit` add those that are due; `draw` rebuilds one mesh of
 * quads from what is left. The public controls act on this system and those that
 * `getComponentsInChildren` finds. The start values come from a seeded sequence, so `simulate`
 * gives the same particles for the same seed, settings and time.
 */
#include "engine/anim/particle_system.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

constexpr float kSimulationStep = 1.0f / 30;
constexpr Vec2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

Ptr<Texture> makeSoftDot() {
  constexpr int32_t kSide = 32;
  Image image = Image::filled(kSide, kSide, kClear);
  for (int32_t y = 0; y < kSide; ++y) {
    for (int32_t x = 0; x < kSide; ++x) {
      // The centre of each pixel is mapped to -1..1, so `near` is 1 in the middle and 0 from the
      // inscribed circle outwards, corners included.
      const float near = clamp01(1 - glm::length((Vec2(x, y) + 0.5f) * (2.0f / kSide) - 1.0f));
      image.at(x, y) = toColor32({1, 1, 1, glm::smoothstep(0.0f, 1.0f, near)});
    }
  }
  return makePtr<Texture>(image);
}

}  // namespace

REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::play() {
  for (const auto each : getComponentsInChildren<ParticleSystem>()) {
    // A paused system only resumes. One that was stopped starts over, and its old particles live
    // on beside the new ones.
    if (!each->m_isEmitting && !each->isPaused()) each->restart();
    each->m_isPaused = false;
  }
}

void ParticleSystem::pause() {
  for (const auto each : getComponentsInChildren<ParticleSystem>()) each->m_isPaused = true;
}

void ParticleSystem::stop() {
  for (const auto each : getComponentsInChildren<ParticleSystem>()) {
    each->m_isEmitting = each->m_isPaused = false;
  }
}

void ParticleSystem::simulate(float seconds) {
  for (const auto each : getComponentsInChildren<ParticleSystem>()) {
    each->m_particles.clear();
    // The seed must be back before `restart`, whose burst already draws from the sequence.
    each->m_randomState = each->m_seed;
    each->restart();
    for (float left = seconds; left > 0; left -= kSimulationStep) {
      // The last step takes the remainder: 0.05 s runs as 1/30 and then about 0.017.
      each->advance(std::min(left, kSimulationStep));
    }
    each->m_time = seconds;
    each->m_isPaused = true;
  }
}

void ParticleSystem::onEnabled() {
  m_seed = m_randomState = static_cast<uint32_t>(Random::range(0, INT32_MAX));
  if (autoplay && !m_isEmitting) restart();
}

void ParticleSystem::onDisabled() {
  m_particles.clear();
  m_isEmitting = m_isPaused = false;
}

void ParticleSystem::onFrame() {
  if (isPlaying()) advance(Time::delta());
}

void ParticleSystem::restart() {
  m_time = m_owed = 0;
  m_isEmitting = true;
  emit(burst);
}

void ParticleSystem::advance(float seconds) {
  for (Particle& particle : m_particles) {
    // The exponential makes drag independent of the step: two half steps slow a particle as much
    // as a whole one.
    particle.velocity = (particle.velocity + gravity * seconds) * std::exp(-drag * seconds);
    particle.position += particle.velocity * seconds;
    particle.rotation.z += particle.angularVelocity * seconds;
    particle.remainingLifetime -= seconds;
  }
  std::erase_if(m_particles, [](const Particle& each) { return each.remainingLifetime <= 0; });

  const float before = std::exchange(m_time, m_time + seconds);
  if (!m_isEmitting) return;
  // A run that does not loop counts only the part of the step before its end: with duration 1, a
  // step from 0.98 to 1.01 adds 0.02 s of emission.
  m_owed += rate * (loop ? seconds : std::min(seconds, duration - before));
  emit(truncateToInt(m_owed));
  // Only the fraction is carried on. At 45 a second and steps of 1/30, 1.5 are due: one is
  // emitted, and the 0.5 left makes 2 the next time. Whole particles refused at `maxParticles` are
  // not made up for later.
  m_owed -= std::floor(m_owed);
  if (!loop) {
    m_isEmitting = m_time < duration;
  } else if (duration > 0 && std::floor(m_time / duration) > std::floor(before / duration)) {
    emit(burst);
  }
}

void ParticleSystem::emit(int32_t count) {
  for (; count > 0 && particleCount() < maxParticles; --count) {
    Particle& particle = m_particles.emplace_back();
    particle.position = randomDirection(180);
    // When `flat`, the square root spreads the starts evenly over the disc; without it they would
    // crowd at the centre.
    particle.position *= radius * std::sqrt(random({0, 1}));
    particle.velocity = randomDirection(spread);
    particle.velocity *= random(speed);
    particle.rotation.z = random(startRotation);
    particle.angularVelocity = random(spin);
    particle.size = random(startSize);
    // The lower limit keeps `draw` from dividing by a zero lifetime.
    particle.startLifetime = particle.remainingLifetime = std::max(random(lifetime), 1e-3f);
  }
}

// Its own sequence, so that `simulate` can repeat it.
float ParticleSystem::random(Vec2 range) {
  // Unsigned overflow is meant to wrap. The upper 24 bits, which a float holds exactly, then give
  // a fraction from 0 to just below 1.
  m_randomState = m_randomState * 1664525u + 1013904223u;
  return glm::mix(range.x, range.y, static_cast<float>(m_randomState >> 8) / (1 << 24));
}

Vec3 ParticleSystem::randomDirection(float degrees) {
  const float limit = glm::radians(degrees);
  if (flat) {
    const float angle = random({-limit, limit});
    return {std::sin(angle), std::cos(angle), 0};
  }
  // Equal slices of a sphere's height have equal areas, so an even `z` gives even directions: 180
  // degrees spans -1 to 1, the whole sphere, and 90 spans 0 to 1, half of it.
  const float z = random({std::cos(limit), 1});
  const float around = random({0, glm::two_pi<float>()});
  return {Vec2(std::cos(around), std::sin(around)) * std::sqrt(std::max(1 - z * z, 0.0f)), z};
}

void ParticleSystem::draw(DrawList& list) {
  if (m_particles.empty()) return;
  const Ptr<Material> shared = sharedMaterial();
  if (!shared) set_sharedMaterial(Material::standard());
  static const Ptr<Texture> softDot = makeSoftDot();
  if (!shared || !shared->mainTexture()) properties.setTexture(kMainTextureProperty, softDot);

  Quat facing;
  // The quads are built in the object's space and turned by its world matrix when drawn, so its
  // rotation is taken out here first.
  if (list.camera())
    facing = glm::inverse(object()->rotation()) * list.camera()->object()->rotation();

  MeshData& quads = m_quads.edit();
  quads.vertices.clear();
  quads.uvs.clear();
  quads.colors.clear();
  quads.triangles.clear();
  for (const Particle& particle : m_particles) {
    const float age = 1 - particle.remainingLifetime / particle.startLifetime;
    const float size = particle.size * lerpClamped(1.0f, endScale, age);
    const Quat turn = facesCamera ? facing * fromEuler({0, 0, particle.rotation.z})
                                  : fromEuler(particle.rotation);
    const auto first = static_cast<uint32_t>(quads.vertices.size());
    // The two triangles share corners 0 and 2, so the second particle, with `first` 4, adds 4, 5,
    // 6 and 4, 6, 7.
    for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) quads.triangles.push_back(first + corner);
    for (const Vec2& corner : kCorners) {
      quads.vertices.push_back(particle.position + turn * Vec3((corner - 0.5f) * size, 0));
      quads.uvs.push_back(corner);
      quads.colors.push_back(lerpClamped(startColor, endColor, age));
    }
  }
  drawMesh(list, m_quads, object()->worldMatrix());
}

}  // namespace engine
