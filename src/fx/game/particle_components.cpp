/*
 * Three separate helpers around particle systems: one calls back when they have finished, one
 * moves the emitter against its first particle, and one winds effects down before destroying them.
 * The last is a small state machine, from waiting through stopping to none, with at most one step
 * a frame.
 */
#include "fx/game/particle_components.h"

#include "engine/anim/particle_system.h"
#include "fx/runtime/zob_fx.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"

using zorbe::zobFX;

REGISTER_COMPONENT(ParticleEndCallback);
REGISTER_COMPONENT(ParticleMoveOffset);
REGISTER_COMPONENT(ParticleStopToDestroy);

void ParticleEndCallback::onCreate() {
  m_pss = getComponentsInChildren<ParticleSystem>();
  // Drops a callback set earlier, so it has to be set after creation.
  end_callback = nullptr;
}

// An object without particle systems never reports.
void ParticleEndCallback::onFrame() {
  if (!end_callback || m_pss.empty()) return;
  const auto runs = [](const Ref<ParticleSystem>& system) {
    return system && (system->isPlaying() || system->isPaused());
  };
  if (std::ranges::none_of(m_pss, runs)) end_callback.take()();
}

void ParticleMoveOffset::onEnabled() {
  m_ps = getComponent<ParticleSystem>();
  if (!m_ps) {
    Dbg::LogError("ParticleMoveOffset: no particle system found");
    set_enabled(false);
    return;
  }
  // Every shift is measured from this position, so shifts do not pile up from frame to frame.
  m_o = object()->localPosition();
}

void ParticleMoveOffset::onFirstFrame() {
  if (const Ref<SceneObject> root = Global::getUIRoot()) m_scale = root->localScale();
}

void ParticleMoveOffset::onLateFrame() {
  const Ref<SceneObject> self = object();
  const bool any_axis = offset_x || offset_y || offset_z;
  // With no particle alive there is nothing to hold in place, and the emitter returns to rest.
  if (!any_axis || !m_ps || m_ps->particleCount() == 0) return self->set_localPosition(m_o);
  m_pas.front() = m_ps->particles().front();
  // The flags count as 1 or 0 and pick world axes. Unrotated, with the first particle at (2, 3, 0)
  // and only offset_x set, the shift is (-2, 0, 0); a root scale of 0.5 makes it -4 in local
  // units.
  Vec3 shift = (self->rotation() * -m_pas.front().position) * Vec3(offset_x, offset_y, offset_z);
  // The local position is counted along the parent's axes, so the parent's rotation is undone.
  if (self->parent()) shift = glm::conjugate(self->parent()->rotation()) * shift;
  self->set_localPosition(m_o + shift / m_scale);
}

// Disabled for want of a particle system, the object was never placed and keeps its position.
void ParticleMoveOffset::onDisabled() {
  if (m_ps) object()->set_localPosition(m_o);
  m_ps = nullptr;
}

const std::vector<Ref<ParticleSystem>>& ParticleStopToDestroy::particle_list() {
  // Collected at the first call and then kept; systems added below later are neither stopped nor
  // waited for.
  if (!m_particle_list) m_particle_list = getComponentsInChildren<ParticleSystem>();
  return *m_particle_list;
}

const std::vector<Ref<zobFX>>& ParticleStopToDestroy::zob_fx_list() {
  if (!m_zob_fx_list) m_zob_fx_list = getComponentsInChildren<zobFX>();
  return *m_zob_fx_list;
}

// A state that was asked for before the first frame stands: one added at run time and told to stop
// at once would otherwise wait for a stop request that never comes.
void ParticleStopToDestroy::onFirstFrame() {
  updateFunctions = {{UPDATE_TYPE::Wait, &ParticleStopToDestroy::waitStep},
                     {UPDATE_TYPE::Stop, &ParticleStopToDestroy::stopStep}};
  if (update_type == UPDATE_TYPE::None) ChangeUpdate(UPDATE_TYPE::Wait);
}

void ParticleStopToDestroy::onFrame() {
  // None has no entry in the map, so in that state a frame does nothing.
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
  // Leaves the stopping state so that a further frame cannot destroy the object again.
  ChangeUpdate(UPDATE_TYPE::None);
}

void ParticleStopToDestroy::stopAll() {
  for (const Ref<ParticleSystem>& system : particle_list()) {
    if (system) system->stop();
  }
  for (const Ref<zobFX>& fx : zob_fx_list()) {
    // The effect is not cut off here; isAllOver waits until it reports its end.
    if (fx) fx->LoopEnd = true;
  }
}

bool ParticleStopToDestroy::isAllOver() {
  const auto has_particles = [](const auto& system) {
    // Counts particles and not whether the system plays, since those already emitted outlive the
    // stop. Systems and effects that are gone count as over.
    return system && system->particleCount() > 0;
  };
  const auto plays = [](const Ref<zobFX>& fx) { return fx && !fx->IsEnd(); };
  return std::ranges::none_of(particle_list(), has_particles) &&
         std::ranges::none_of(zob_fx_list(), plays);
}
