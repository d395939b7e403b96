#pragma once

#include "fx/runtime/objects/particle_param.h"

namespace zorbe {

// The live particles of one emitter, or of one instance of it: their birth, and the pass that ages
// them and builds their quads.
class zobFXParticlePool {
 public:
  // The emitter at this moment.
  struct Source {
    zobFXPose pose;
    // What a particle is born with; an instance's differs from its pose's.
    Vec3 birth_scale;
    // A further factor on forces.
    Vec3 force_scale;
  };
  // The emitter's window on its clock.
  struct Window {
    float start;
    float end;
    bool loops;
    bool can_emit;
  };

  zobFXParticlePool(const zobFXParticle2Param& param, std::span<const zobFXChild> children,
                    zobFXQuads& quads);

  size_t ActiveNum() const { return m_active_num; }
  // True until it has caught up on the time that it is to start with.
  bool IsSkipCalcNow() const { return m_is_skip_calc_now; }

  // Starts over, with the same random sequence as before.
  void ResetEmitter();
  void OnLooped();
  // Emits what is due, and notes the time for the next `_AddPkt` to pass.
  void UpdateEmitter(const zobFXPass& pass, const Source& source, const Window& window,
                     float elapsed_frame, float cur_frame);
  void _AddPkt(const zobFXPass& pass, const Source& source, zobFXInstance::Detached& detached);
  float PendingFrames() const { return m_elapsed_frame; }

 private:
  using Time = zobFX4KeyAnimValue::Time;
  class GeometryPass;

  struct PtclWork {
    // In frames; a free slot has none. The age is negative for one born late in this step.
    float life = 0;
    float frame = 0;
    // The emitter at its birth.
    Vec3 base_pos;
    Quat base_rot;
    Vec3 base_scale;
    // In the emitter's space.
    Vec3 pos;
    Vec3 speed;
    Quat rot;
    Vec2 scale;
    uint32_t unique = 0;
    // For one that is drawn along its movement.
    std::optional<Vec3> previous;
    std::optional<Vec3> direction;
  };

  struct ChildSlot {
    std::unique_ptr<zobFXInstance> instance;
    bool has_left = false;
  };

  void EmitDue(const zobFXPass& pass, const Source& source, const Window& window, float frame);
  void Emit(const Source& source, const zobFXParticle2Param::Area& area, const Time& time,
            float lateness);
  std::optional<size_t> AllocPtclWork();
  void FreePtclWork(size_t slot, zobFXInstance::Detached& detached);
  std::span<float> WorksOf(size_t slot) {
    return {m_works.data() + slot * m_param.work_size, m_param.work_size};
  }
  std::span<ChildSlot> ChildrenOf(size_t slot) {
    return {m_child_slots.data() + slot * m_children.size(), m_children.size()};
  }

  const zobFXParticle2Param& m_param;
  std::span<const zobFXChild> m_children;
  zobFXQuads& m_quads;

  // They grow with the highest slot in use. A new particle takes the lowest free one.
  std::vector<PtclWork> m_ptcls;
  std::vector<float> m_works;
  std::vector<ChildSlot> m_child_slots;
  size_t m_first_free = 0;
  size_t m_active_num = 0;

  zobXorShift m_rand;
  uint32_t m_rand_seed;
  uint32_t m_rand_unique;
  // Frames until the next emission event.
  float m_emit_frame = 0;
  int32_t m_emit_count = 0;
  float m_elapsed_frame = 0;
  bool m_looped = false;
  bool m_is_skip_calc_now = false;
};

}  // namespace zorbe
