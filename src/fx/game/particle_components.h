#pragma once

#include "engine/anim/particle_system.h"
#include "shared/singleton/ozm_component.h"

namespace zorbe {
class zobFX;
}

// Reports once when the particle systems of its object and below have all finished.
class ParticleEndCallback : public OZMComponent {
 public:
  void set_end_callback(Action callback) { end_callback = std::move(callback); }

  void onCreate() override;
  void onFrame() override;

 private:
  Action end_callback;
  std::vector<Ref<ParticleSystem>> m_pss;
  COMPONENT(ParticleEndCallback, OZMComponent);
};

// Shifts its emitter so that the first particle keeps its place along the chosen axes.
class ParticleMoveOffset : public OZMComponent {
 public:
  bool offset_x = false;
  bool offset_y = false;
  bool offset_z = false;

  void onEnabled() override;
  void onFirstFrame() override;
  void onLateFrame() override;
  void onDisabled() override;

 private:
  Vec3 m_o;
  // The UI root's local scale, which turns a world shift back into UI units.
  Vec3 m_scale{1.0f};
  Ref<ParticleSystem> m_ps;
  std::array<ParticleSystem::Particle, 1> m_pas{};
  COMPONENT(ParticleMoveOffset, OZMComponent, BIND(offset_x, offset_y, offset_z));
};

// On request lets the particle systems and effects below it die out, then destroys its object.
class ParticleStopToDestroy : public OZMComponent {
 public:
  NAMED_ENUM(UPDATE_TYPE, int32_t, Wait, Stop, None);

  void ChangeUpdate(UPDATE_TYPE type) { update_type = type; }
  const std::vector<Ref<ParticleSystem>>& particle_list();
  const std::vector<Ref<zorbe::zobFX>>& zob_fx_list();

  void onFirstFrame() override;
  void onFrame() override;

 private:
  using Step = void (ParticleStopToDestroy::*)();

  void waitStep();
  void stopStep();
  void stopAll();
  bool isAllOver();

  UPDATE_TYPE update_type = UPDATE_TYPE::None;
  // The step of each state that has one; filled at the first frame.
  std::map<UPDATE_TYPE, Step> updateFunctions;
  std::optional<std::vector<Ref<ParticleSystem>>> m_particle_list;
  std::optional<std::vector<Ref<zorbe::zobFX>>> m_zob_fx_list;

 public:
  // Asks for the stop; the template may set it from the start.
  bool is_stop = false;

 private:
  COMPONENT(ParticleStopToDestroy, OZMComponent, BIND(is_stop));
};
