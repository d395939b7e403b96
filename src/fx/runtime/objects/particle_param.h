#pragma once

#include "fx/runtime/objects/force.h"
#include "fx/runtime/objects/key_anim_value.h"

namespace zorbe {

// What the file says of an emitter. Times are frames, and speeds units a frame.
struct zobFXParticle2Param {
  using Value = zobFX4KeyAnimValue;

  // Where a particle starts in the emitter's space, and the shape's normal there.
  struct Spawn {
    Vec3 pos;
    Vec3 normal;
  };
  // `area_param` at one moment.
  struct Area {
    Vec3 size;
    float rot_s = 0;
    float rot_e = 0;
  };

  explicit zobFXParticle2Param(zobMemReader& reader);

  bool Has(uint32_t flag) const { return flags & flag; }
  Area DrawArea(const Value::Time& time, zobXorShift& rand) const;
  Spawn DrawSpawn(const Area& area, zobXorShift& rand) const;
  Vec3 DrawDirection(const Spawn& spawn, const Quat& rotation, zobXorShift& rand) const;
  void InitWorks(std::span<float> works, zobXorShift& rand) const;

  uint32_t flags = 0;
  // The emitter starts as if it had run `skip_frame` already, caught up over `skip_calc_frame`.
  float skip_frame = 0;
  float skip_calc_frame = 0;
  Vec2 uv_rate;
  Vec2 pivot;
  Vec3 dir_vec;
  float dir_rand = 0;
  std::array<UM, 2> uv_mode{};
  DM draw_mode = DM::NORMAL;
  DIR dir = DIR::PARAM;
  AREA area_type = AREA::POINT;

  // Texture animation: `ta_num` cells of a grid, from `ta_top` on, once a life or every `ta_loop`.
  TA ta_type = TA::NONE;
  uint32_t ta_num = 1;
  uint32_t ta_columns = 1;
  uint8_t ta_top = 0;
  uint32_t ta_loop = 0;
  Vec2 ta_cell;

  // The most emission events; 0 for no limit.
  int32_t emit_count = 0;
  Vec3 color2;
  C2 col2_mode = C2::NONE;
  uint8_t color_mag = 0;

  // Over the plug's window.
  Value area_param, pos_rnd, emit_num, emit_span, life, init_speed, init_rot, init_scale;
  // Over a particle's life.
  Value speed_rate, rot, scale, color, alpha, uv_move, uv_rot;
  bool is_uv_move = false;
  bool is_uv_rot = false;
  // How many floats a particle needs for its own keys.
  size_t work_size = 0;

  uint32_t max_ptcl_num = 0;
  std::vector<zobFXParticleForce> forces;

 private:
  void ReadSettings(zobMemReader& reader);
  void ReadValues(zobMemReader& reader);
};

}  // namespace zorbe
