/*
 * Reads an emitter's settings and makes the random choices for a new particle. The constructor
 * follows the file's order: settings, animated values, the particle limit, then forces. The pool
 * calls DrawArea once for an emission event, then DrawSpawn and DrawDirection for each particle,
 * and the direction may depend on the spawn's normal or position. Values that vary over a
 * particle's life each get a place in one block of floats per particle, which InitWorks fills.
 */
#include "fx/runtime/objects/particle_param.h"

namespace zorbe {
namespace {

using Area = zobFXParticle2Param::Area;
using Spawn = zobFXParticle2Param::Spawn;

constexpr float kPi = 3.1415927f;
constexpr size_t kReservedBytes = 14;
constexpr size_t kMinForceSize = 8;

// The shapes below make their random draws in a fixed order, which is part of an effect's look.

Vec3 drawAround(const Area& area, zobXorShift& rand) {
  const zobSinCos angle = zobSinCos::Get(area.rot_s + rand.GetFloat(area.rot_e - area.rot_s));
  return {angle.sin, angle.cos, 0};
}

Vec3 onAxis(int axis, float value) {
  Vec3 vector;
  vector[axis] = value;
  return vector;
}

// The side is picked without regard to its length: 0 and 1 are +y and -y, 2 and 3 are +x and -x.
// With side 3, along 0.5 and size (4, 2), the point is (-4, 1).
Spawn onRect(const Area& area, zobXorShift& rand) {
  const float along = rand.GetFloatSymmetry();
  const uint32_t side = rand.GetUInt(4);
  const int across = side < 2 ? 1 : 0;
  const Vec3 normal = onAxis(across, side % 2 == 0 ? 1 : -1);
  return {(normal + onAxis(1 - across, along)) * area.size, normal};
}

Spawn inRect(const Area& area, zobXorShift& rand) {
  return {{rand.GetFloatSymmetry(area.size.x), rand.GetFloatSymmetry(area.size.y), 0}, {0, 0, 1}};
}

Spawn onCircle(const Area& area, zobXorShift& rand) {
  const Vec3 around = drawAround(area, rand);
  return {around * area.size, around};
}

Spawn inCircle(const Area& area, zobXorShift& rand) {
  const Vec3 edge = onCircle(area, rand).pos;
  // The root spreads points evenly over the area: a draw of 0.25 gives half the radius, and that
  // inner circle holds a quarter of the area.
  return {edge * zobUtil::FastSqrt(rand.GetFloat()), {0, 0, 1}};
}

Spawn onSphere(const Area& area, zobXorShift& rand) {
  const Vec3 around = drawAround(area, rand);
  const float u = rand.GetFloatSymmetry();
  // The sign of u picks the half: 0.25 lies a quarter of pi from the +z pole, and -0.25 as far
  // from the other.
  const float from_pole = zobUtil::FastSqrt(std::abs(u)) * kPi * 0.5f;
  const zobSinCos tilt = zobSinCos::Get(u >= 0 ? from_pole : kPi - from_pole);
  const Vec3 normal = around * tilt.sin + Vec3(0, 0, tilt.cos);
  return {normal * area.size, normal};
}

Spawn inSphere(const Area& area, zobXorShift& rand) {
  const Vec3 around = drawAround(area, rand);
  const float radius = zobUtil::FastSqrt(rand.GetFloat());
  const zobSinCos tilt = zobSinCos::Get(radius * kPi * 0.5f);
  const float u = rand.GetFloatSymmetry();
  const float w = u >= 0 ? 1 - u * u : u * u - 1;
  // Near radius 1 the cosine can round to just below zero, which has no real root.
  const float depth = w * zobUtil::FastSqrt(std::max(tilt.cos, 0.0f));
  return {(around * radius + Vec3(0, 0, depth)) * area.size,
          around * tilt.sin + Vec3(0, 0, w >= 0 ? tilt.cos : -tilt.cos)};
}

Spawn onBox(const Area& area, zobXorShift& rand) {
  const float a = rand.GetFloatSymmetry();
  const float b = rand.GetFloatSymmetry();
  const uint32_t face = rand.GetUInt(6);
  // Faces 0 and 1 lie across z, 2 and 3 across y, 4 and 5 across x.
  const int across = 2 - static_cast<int>(face / 2);
  const Vec3 normal = onAxis(across, face % 2 == 0 ? 1 : -1);
  const Vec3 within = onAxis(across == 0 ? 1 : 0, a) + onAxis(across == 2 ? 1 : 2, b);
  return {(normal + within) * area.size, normal};
}

Spawn inBox(const Area& area, zobXorShift& rand) {
  const Vec3 pos = rand.GetVectorSymmetry(area.size);
  const Vec3 reach = glm::abs(pos);
  // The normal follows the axis with the largest offset, by distance and not by share of the size:
  // (1, -3, 2) gives -y. Ties with z go to z.
  int furthest = 2;
  if (reach.y >= reach.x && reach.y > reach.z) furthest = 1;
  if (reach.x > reach.y && reach.x > reach.z) furthest = 0;
  return {pos, onAxis(furthest, pos[furthest] < 0 ? -1 : 1)};
}

Spawn inPillar(const Area& area, zobXorShift& rand, bool on_surface) {
  Spawn spawn = onCircle(area, rand);
  if (!on_surface) spawn.pos *= zobUtil::FastSqrt(rand.GetFloat());
  spawn.pos.z = rand.GetFloatSymmetry(area.size.z);
  return spawn;
}

}  // namespace

zobFXParticle2Param::zobFXParticle2Param(zobMemReader& reader) {
  ReadSettings(reader);
  ReadValues(reader);
  reader.read(max_ptcl_num);
  for (size_t left = reader.checkCount(reader.popUInt(), kMinForceSize); left > 0; --left) {
    if (const auto force = zobFXParticleForce::Create(reader)) forces.push_back(*force);
  }
}

void zobFXParticle2Param::ReadSettings(zobMemReader& reader) {
  Vec3 dir_rot;
  uint8_t cells = 0;
  glm::u8vec2 grid;
  reader.read(flags, skip_frame, skip_calc_frame, uv_rate, pivot, dir_rot, dir_rand, uv_mode);
  // Two address modes, which belong to the texture.
  reader.Skip(2);
  reader.read(draw_mode, dir, area_type, cells, ta_type, grid, ta_top, ta_loop, emit_count, color2,
              col2_mode, color_mag);
  reader.Skip(kReservedBytes);
  if (dir > DIR::DIR_INIT_ROT_Y) fail("an emitter has the direction {}", toInt(dir));

  // The pool divides by skip_calc_frame, so a head start takes at least one frame.
  if (skip_frame > 0) skip_calc_frame = std::max(skip_calc_frame, 1.0f);
  dir_vec = zobMatrix3x3::FromZXY(dir_rot.z, dir_rot.x, dir_rot.y).Up();
  // An explicit cell count wins over the grid; with none, a 4 by 2 grid gives 8. It is at least 1,
  // since the pool takes remainders by it.
  ta_num = cells != 0 ? cells : std::max(grid.x * grid.y, 1);
  ta_columns = std::max<uint32_t>(grid.x, 1);
  ta_cell = uv_rate / glm::max(Vec2(grid), 1.0f);
}

void zobFXParticle2Param::ReadValues(zobMemReader& reader) {
  for (Value* value :
       {&area_param, &pos_rnd, &emit_num, &emit_span, &life, &init_speed, &init_rot, &init_scale}) {
    *value = Value(reader);
  }
  for (Value* value : {&speed_rate, &rot, &scale, &color, &alpha, &uv_move, &uv_rot}) {
    *value = Value(reader);
    // Places follow one another: a random speed_rate with 4 keys of one component takes floats 0
    // to 3, and a random rot with 2 keys of 3 components then takes 4 to 9. Values without
    // randomness take none.
    value->PlaceWork(work_size);
    work_size += value->GetWorkCount();
  }
  is_uv_move = !uv_move.IsZero();
  is_uv_rot = !uv_rot.IsZero();
}

void zobFXParticle2Param::InitWorks(std::span<float> works, zobXorShift& rand) const {
  for (const Value* value : {&speed_rate, &rot, &scale, &color, &alpha}) {
    value->InitWork(works, rand);
  }
  if (is_uv_move) uv_move.InitWork(works, rand);
  if (is_uv_rot) uv_rot.InitWork(works, rand);
}

Area zobFXParticle2Param::DrawArea(const Value::Time& time, zobXorShift& rand) const {
  std::array<float, 5> values{};
  area_param.GetValues(values, time, rand);
  return {{values[0], values[1], values[2]}, values[3], values[4]};
}

Spawn zobFXParticle2Param::DrawSpawn(const Area& area, zobXorShift& rand) const {
  const bool on_surface = Has(EmitterFlag::kOnSurface);
  switch (area_type) {
    case AREA::POINT:
      if (dir != DIR::RADIATE) return {};
      // A point has no outward side, so the normal carries a random direction for DrawDirection.
      return {{}, normalized(rand.GetVectorSymmetry(Vec3(1)))};
    case AREA::RECT: return on_surface ? onRect(area, rand) : inRect(area, rand);
    case AREA::CIRCLE: return on_surface ? onCircle(area, rand) : inCircle(area, rand);
    case AREA::SPHERE: return on_surface ? onSphere(area, rand) : inSphere(area, rand);
    case AREA::BOX: return on_surface ? onBox(area, rand) : inBox(area, rand);
    case AREA::PILLAR: return inPillar(area, rand, on_surface);
    default: return {};
  }
}

Vec3 zobFXParticle2Param::DrawDirection(const Spawn& spawn, const Quat& rotation,
                                        zobXorShift& rand) const {
  Vec3 direction = dir_vec;
  if (dir == DIR::NORMAL || (dir == DIR::RADIATE && area_type == AREA::POINT)) {
    direction = spawn.normal;
  } else if (dir == DIR::RADIATE) {
    direction = normalized(spawn.pos);
  } else if (dir == DIR::DIR_INIT_ROT_Y) {
    direction = zobUtil::QuaternionUp(rotation);
  }
  // Returns before the draw below, so an emitter without spread leaves the random sequence alone.
  if (dir_rand == 0) return direction;
  const Vec3 spread = rand.GetVectorSymmetry(Vec3(dir_rand));
  return zobMatrix3x3::FromZXY(spread[0], spread[1], spread[2]).GetRotate(direction);
}

}  // namespace zorbe
