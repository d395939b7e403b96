/*
 * Reads a force from its record and works out how far it moves a particle at a given age. `Create`
 * checks the record and stores its numbers by type; `Apply` turns the age into frames of action
 * and adds the type's displacement to `pos`. Screw and absorb start from the position they are
 * handed, so their result depends on what has moved it before.
 */
#include "fx/runtime/objects/force.h"

namespace zorbe {
namespace {

constexpr size_t kIntCount = 4;
// By type.
constexpr size_t kFloatCounts[] = {3, 3, 4, 5, 5};

}  // namespace

std::optional<zobFXParticleForce> zobFXParticleForce::Create(zobMemReader& reader) {
  // Both arrays are read before any return, so the reader stands behind them even when no force
  // results.
  const std::vector<int32_t> ints = reader.popIntArray(reader.popUInt());
  std::vector<float> floats = reader.popFloatArray(reader.popUInt());
  if (ints.size() < kIntCount) fail("a force lacks some of its integers");
  // Unsigned, so that a negative type fails the same range test as one too large.
  const auto type = static_cast<uint32_t>(ints[0]);
  if (type >= std::size(kFloatCounts)) return std::nullopt;
  if (floats.size() < kFloatCounts[type]) fail("a force lacks some of its numbers");
  if (!(ints[3] & ForceFlag::kApplied)) return std::nullopt;
  // Comes after the length check, which it would defeat. It pads with zeros, so `floats[3]` and
  // `floats[4]` exist for the types that lack them.
  floats.resize(std::ranges::max(kFloatCounts));

  zobFXParticleForce force;
  force.m_type = static_cast<FORCE_TYPE>(type);
  force.m_start_frame = static_cast<float>(ints[1]);
  force.m_end_frame = static_cast<float>(ints[2]);
  force.m_is_local = ints[3] & ForceFlag::kLocal;
  force.m_data = {floats[0], floats[1], floats[2]};
  force.m_speed = floats[3];
  force.m_accel = floats[4];
  if (force.m_type == FORCE_TYPE::SCREW) {
    // The three numbers are angles here, and the axis is where they turn z. Angles of 0 give the z
    // axis.
    force.m_data = zobMatrix3x3::FromZXY(floats[2], floats[0], floats[1]).Forward();
  }
  return force;
}

void zobFXParticleForce::Apply(ApplyParam& ap, float age) const {
  if (age < m_start_frame) return;
  // From 10 to 30, age 25 gives 15 frames, and any age from 30 on gives 20.
  const float frame = (m_end_frame == 0 ? age : std::min(age, m_end_frame)) - m_start_frame;
  switch (m_type) {
    case FORCE_TYPE::SPEED: ap.pos += WorkingVector(ap) * frame; break;
    // The sum 1 + 2 + ... + `frame`, as the speed grows once a frame: 3 frames give 6 times the
    // vector.
    case FORCE_TYPE::ACCEL: ap.pos += WorkingVector(ap) * (frame * 0.5f * (frame + 1)); break;
    case FORCE_TYPE::SHAKE: ap.pos += WorkingVector(ap) * zobSinCos::Sin(frame * m_speed); break;
    case FORCE_TYPE::SCREW: return Screw(ap, frame);
    case FORCE_TYPE::ABSORB: return Absorb(ap, frame);
  }
}

Vec3 zobFXParticleForce::WorkingVector(const ApplyParam& ap) const {
  return m_is_local ? zobUtil::QuaternionRotate(m_data, ap.base_rot) * ap.scale : m_data;
}

void zobFXParticleForce::Screw(ApplyParam& ap, float frame) const {
  const Vec3 axis = m_is_local ? zobUtil::QuaternionRotate(m_data, ap.base_rot) : m_data;
  const Vec3 arm = ap.pos - (m_is_local ? ap.emitter.pos : ap.base_pos);
  // `Distance` is an angle in radians here. Adding the change of the arm turns `pos` about the
  // centre, with no advance along the axis.
  ap.pos += zobUtil::QuaternionRotate(arm, zobUtil::QuaternionInit(axis, Distance(frame))) - arm;
}

void zobFXParticleForce::Absorb(ApplyParam& ap, float frame) const {
  const Vec3 target = zobUtil::QuaternionRotate(m_data, ap.emitter.rot) * ap.emitter.scale +
                      (m_is_local ? ap.emitter.pos : ap.fx_pos);
  const float pulled = Distance(frame) * (m_is_local ? zobUtil::Average(ap.emitter.scale) : 1);
  const float gap = glm::distance(ap.pos, target);
  // With a gap of 10, a pull of 4 covers 0.4 of the way, and one of 12 puts the particle on the
  // target and marks it for deletion. A gap of 0 is caught here too, before the division by it.
  ap.is_delete = gap == 0 || std::abs(pulled) > gap;
  ap.pos = ap.is_delete ? target : ap.pos + (target - ap.pos) * (pulled / gap);
}

}  // namespace zorbe
