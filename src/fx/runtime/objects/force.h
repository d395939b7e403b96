#pragma once

#include "fx/runtime/objects/object.h"

namespace zorbe {

// Displaces where a particle is drawn, as a function of its age alone, so it needs no memory of
// the particle: a steady speed, an acceleration, a shake, a screw about an axis, or a pull.
class zobFXParticleForce {
 public:
  struct ApplyParam {
    // Where the particle is drawn: in, and out.
    Vec3 pos;
    // The emitter at the particle's birth.
    const Vec3& base_pos;
    const Quat& base_rot;
    Vec3 scale;
    // The emitter and the effect as they are now.
    const zobFXPose& emitter;
    const Vec3& fx_pos;
    bool is_delete = false;
  };

  // Nothing for an unknown type, or one that is switched off.
  static std::optional<zobFXParticleForce> Create(zobMemReader& reader);

  void Apply(ApplyParam& ap, float age) const;

 private:
  Vec3 WorkingVector(const ApplyParam& ap) const;
  // Covered in `frame` frames by what gains its acceleration once a frame.
  float Distance(float frame) const {
    return frame * m_speed + (frame + 1) * (m_accel * frame / 2);
  }
  void Screw(ApplyParam& ap, float frame) const;
  void Absorb(ApplyParam& ap, float frame) const;

  FORCE_TYPE m_type = FORCE_TYPE::SPEED;
  bool m_is_local = false;
  float m_start_frame = 0;
  // 0: no end. From its end on the displacement stays as it is.
  float m_end_frame = 0;
  // A velocity, acceleration or amplitude; a screw's axis; the point that absorbs.
  Vec3 m_data;
  float m_speed = 0;
  float m_accel = 0;
};

}  // namespace zorbe
