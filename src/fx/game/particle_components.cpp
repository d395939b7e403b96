#include "fx/game/particle_components.h"

#include "engine/anim/particle_system.h"
#include "fx/runtime/zob_fx.h"
#include "shared/log/dbg.h"

using zorbe::zobFX;

REGISTER_COMPONENT(ParticleEndCallback);
REGISTER_COMPONENT(ParticleMoveOffset);
REGISTER_COMPONENT(ParticleStopToDestroy);

void ParticleEndCallback::onCreate() { m_pss = getComponentsInChildren<ParticleSystem>(); }

// An object without particle systems has nothing to wait for: it reports on its next frame.
void ParticleEndCallback::onFrame() {
  if (!end_callback) return;
  const auto runs = [](const Ref<ParticleSystem>& system) {
    return system && (system->isPlaying() || system->isPaused());
  };
  if (std::ranges::none_of(m_pss, runs)) end_callback.take()();
}

void ParticleMoveOffset::onEnabled() {
  m_o = object()->localPosition();
  m_ps = getComponent<ParticleSystem>();
  if (m_ps) return;
  Dbg::LogError("ParticleMoveOffset: no particle system found");
  set_enabled(false);
}

// Particles lie in their emitter's own space, so the shift needs no conversion to UI units.
void ParticleMoveOffset::onLateFrame() {
  const Ref<SceneObject> self = object();
  if (!m_ps || m_ps->particleCount() == 0) return self->set_localPosition(m_o);
  const Vec3 travelled = m_ps->particles().front().position * self->localScale();
  Vec3 shift = (self->rotation() * -travelled) * Vec3(offset_x, offset_y, offset_z);
  if (self->parent()) shift = glm::conjugate(self->parent()->rotation()) * shift;
  self->set_localPosition(m_o + shift);
}

void ParticleMoveOffset::onDisabled() {
  object()->set_localPosition(m_o);
  m_ps = nullptr;
}

const std::vector<Ref<ParticleSystem>>& ParticleStopToDestroy::particle_list() {
  if (!m_particle_list) m_particle_list = getComponentsInChildren<ParticleSystem>();
  return *m_particle_list;
}

const std::vector<Ref<zobFX>>& ParticleStopToDestroy::zob_fx_list() {
  if (!m_zob_fx_list) m_zob_fx_list = getComponentsInChildren<zobFX>();
  return *m_zob_fx_list;
}

// A state that was asked for before the first frame stands.
void ParticleStopToDestroy::onFirstFrame() {
  updateFunctions = {{UPDATE_TYPE::Wait, &ParticleStopToDestroy::waitStep},
                     {UPDATE_TYPE::Stop, &ParticleStopToDestroy::stopStep}};
  if (update_type == UPDATE_TYPE::None) ChangeUpdate(UPDATE_TYPE::Wait);
}

void ParticleStopToDestroy::onFrame() {
  if (const auto step = updateFunctions.find(update_type); step != updateFunctions.end()) {
    (this->*step->second)();
  }
}

void ParticleStopToDestroy::waitStep() {
  if (!is_stop) return;
  stopAll();
  ChangeUpdate(UPDATE_TYPE::Stop);
}

void ParticleStopToDestroy::stopStep() {
  if (!isAllOver()) return;
  destroy(object());
  ChangeUpdate(UPDATE_TYPE::None);
}

void ParticleStopToDestroy::stopAll() {
  for (const Ref<ParticleSystem>& system : particle_list()) {
    if (system) system->stop();
  }
  for (const Ref<zobFX>& fx : zob_fx_list()) {
    if (fx) fx->LoopEnd = true;
  }
}

bool ParticleStopToDestroy::isAllOver() {
  const auto has_particles = [](const auto& system) {
    return system && system->particleCount() > 0;
  };
  const auto plays = [](const Ref<zobFX>& fx) { return fx && !fx->IsEnd(); };
  return std::ranges::none_of(particle_list(), has_particles) &&
         std::ranges::none_of(zob_fx_list(), plays);
}
