/*
 * Keeps an emitter's particles in reusable slots and takes them from birth to death. UpdateEmitter
 * works out how much time has passed and emits what is due; _AddPkt then runs a GeometryPass that
 * ages each live particle, places it, writes its quad and steps its children. The two meet in
 * m_elapsed_frame, which the first stores and the second takes, so a repeated _AddPkt builds the
 * quads again without ageing anything. A slot is in use while its life is above 0, and
 * m_active_num counts those slots.
 */
#include "fx/runtime/objects/particle_pool.h"

#include "fx/runtime/zob_fx.h"

namespace zorbe {
namespace {

// An emitter's room is its `max_ptcl_num`, rounded up to this.
constexpr size_t kBlockSize = 16;

uint32_t drawSeed() { return static_cast<uint32_t>(Random::range(0, INT32_MAX)); }

// The emitter's own time at a frame of its window, with the head start worked in.
float skippedTime(const zobFXParticle2Param& param, float frame) {
  // With a skip_frame of 60 over 10 frames, frame 5 becomes 30, 10 becomes 60 and 15 becomes 65.
  // Time before the window is left as it is.
  if (frame < 0) return frame;
  return frame < param.skip_calc_frame ? param.skip_frame * frame / param.skip_calc_frame
                                       : frame - param.skip_calc_frame + param.skip_frame;
}

bool isInside(const zobFXParticlePool::Window& window, float frame) {
  return frame >= 0 && (window.loops || frame <= window.end - window.start);
}

}  // namespace

zobFXParticlePool::zobFXParticlePool(const zobFXParticle2Param& param,
                                     std::span<const zobFXChild> children, zobFXQuads& quads)
    : m_param(param),
      m_children(children),
      m_quads(quads),
      m_rand_seed(drawSeed()),
      m_rand_unique(drawSeed()) {
  ResetEmitter();
}

void zobFXParticlePool::ResetEmitter() {
  m_ptcls.clear();
  m_works.clear();
  m_child_slots.clear();
  m_first_free = m_active_num = 0;
  // The same seed at each start repeats the emitter's random draws; OnLooped takes a new one.
  m_rand.SetSeed(m_rand_seed);
  m_emit_frame = 0;
  m_emit_count = 0;
  m_looped = false;
  m_is_skip_calc_now = m_param.skip_frame > 0;
}

void zobFXParticlePool::OnLooped() {
  m_looped = true;
  m_is_skip_calc_now = false;
  m_rand.SetSeed(drawSeed());
  m_emit_count = 0;
}

void zobFXParticlePool::UpdateEmitter(const zobFXPass& pass, const Source& source,
                                      const Window& window, float elapsed_frame, float cur_frame) {
  float frame = cur_frame - window.start;
  if (m_param.skip_frame > 0 && !m_looped && elapsed_frame > 0 && isInside(window, frame)) {
    if (frame >= m_param.skip_calc_frame) m_is_skip_calc_now = false;
    // Both ends of the step are mapped, so particles age by the emitter's own time: with 60
    // skipped over 10, a step of 1 that ends at frame 5 becomes 6.
    const float before = skippedTime(m_param, frame - elapsed_frame);
    frame = skippedTime(m_param, frame);
    elapsed_frame = frame - before;
  }
  // Stored before the checks below, so particles go on ageing once emission has stopped.
  m_elapsed_frame = elapsed_frame;
  // The mapped frame counts here: a window of 100 frames that skips 60 over 10 stops emitting
  // after frame 50, unless it loops.
  if (!window.can_emit || !isInside(window, frame)) return;
  m_emit_frame -= elapsed_frame;
  EmitDue(pass, source, window, frame);
}

void zobFXParticlePool::EmitDue(const zobFXPass& pass, const Source& source, const Window& window,
                                float frame) {
  const float length = window.end - window.start;
  const float wrapped = window.loops ? zobUtil::Wrap(frame, length) : frame;
  const Time time{zobUtil::Ratio(wrapped, length), wrapped};
  zobFXAllowance& allowance = pass.fx.GetAllowance();

  // m_emit_frame is the time until the next event or, below 0, how late that event is. From 0, a
  // step of 3 with a span of 1 emits at -3, -2, -1 and 0, and leaves 1.
  while (m_emit_frame <= 0 && allowance.spend()) {
    int32_t count = truncateToInt(m_param.emit_num.GetValue(time, m_rand));
    if (m_param.emit_count == 0 || m_emit_count < m_param.emit_count) {
      ++m_emit_count;
      if (count >= 1) {
        // The area gets the unwrapped frame, so a curve with its own repeat runs on across the
        // window's loops.
        const auto area = m_param.DrawArea({time.ratio, frame}, m_rand);
        while (count-- > 0 && allowance.spend()) Emit(source, area, time, -m_emit_frame);
      }
    }
    const float span = m_param.emit_span.GetValue(time, m_rand);
    // A span of 0 means one event per step.
    if (!(span > 0)) break;
    m_emit_frame += span;
  }
  // Without this, an emitter that emits once a step would fall ever further behind, until every
  // particle was too late to be born.
  m_emit_frame = std::max(m_emit_frame, 0.0f);
}

void zobFXParticlePool::Emit(const Source& source, const zobFXParticle2Param::Area& area,
                             const Time& time, float lateness) {
  const float life = m_param.life.GetValue(time, m_rand);
  // A life above 0 is what marks a slot as used, so none is taken without it. A particle that is
  // later than its whole life would be dead already.
  if (!(life > 0) || lateness > life) return;
  const std::optional<size_t> slot = AllocPtclWork();
  if (!slot) return;

  PtclWork& ptcl = m_ptcls[*slot];
  // Fields not listed return to their defaults, which clears the last occupant's movement. A frame
  // below 0 marks a newborn and tells Age how late it is.
  ptcl = {life, -lateness, source.pose.pos, source.pose.rot, source.birth_scale};
  ptcl.unique = m_rand.GetUIntMax();
  zobFXParticle2Param::Spawn spawn = m_param.DrawSpawn(area, m_rand);
  const Vec3 scatter = m_param.pos_rnd.GetValue<Vec3>(time, m_rand);
  for (int axis = 0; axis < 3; ++axis) {
    if (scatter[axis] != 0) spawn.pos[axis] += m_rand.GetFloatSymmetry(scatter[axis]);
  }
  ptcl.pos = spawn.pos;
  // Drawn before the direction, which may be taken from this rotation.
  ptcl.rot = zobUtil::QuaternionZXY(m_param.init_rot.GetValue<Vec3>(time, m_rand));
  ptcl.speed = m_param.DrawDirection(spawn, ptcl.rot, m_rand);
  ptcl.speed *= m_param.init_speed.GetValue(time, m_rand);
  ptcl.scale = m_param.init_scale.GetValue<Vec3>(time, m_rand);
  m_param.InitWorks(WorksOf(*slot), m_rand);
}

std::optional<size_t> zobFXParticlePool::AllocPtclWork() {
  // A max_ptcl_num of 20 gives 2 blocks and so 32 slots; 0 gives no room at all.
  const size_t blocks = (size_t{m_param.max_ptcl_num} + kBlockSize - 1) / kBlockSize;
  if (m_active_num == std::min(blocks * kBlockSize, zobFXQuads::kMaxQuads)) return std::nullopt;

  while (m_first_free < m_ptcls.size() && m_ptcls[m_first_free].life > 0) ++m_first_free;
  // No slot below m_first_free is free. The three arrays grow together because the slot index
  // serves them all.
  if (m_first_free == m_ptcls.size()) {
    m_ptcls.emplace_back();
    m_works.resize(m_ptcls.size() * m_param.work_size);
    m_child_slots.resize(m_ptcls.size() * m_children.size());
  }
  ++m_active_num;
  return m_first_free++;
}

void zobFXParticlePool::FreePtclWork(size_t slot, zobFXInstance::Detached& detached) {
  for (ChildSlot& child : ChildrenOf(slot)) {
    // Children that may outlive their parent move to the detached list; the rest are destroyed by
    // the reset below, which also clears has_left for the slot's next particle.
    if (child.instance && !(child.instance->param.flags & ChildFlag::kEndsWithParent)) {
      detached.push_back(std::move(child.instance));
    }
    child = {};
  }
  m_ptcls[slot].life = 0;
  --m_active_num;
  m_first_free = std::min(m_first_free, slot);
}

// Takes each live particle through its step: ageing, placing, turning, its quad and its children.
class zobFXParticlePool::GeometryPass {
 public:
  GeometryPass(zobFXParticlePool& pool, const zobFXPass& pass, const Source& source,
               zobFXInstance::Detached& detached)
      : m_pool(pool),
        m_param(pool.m_param),
        m_pass(pass),
        m_source(source),
        m_detached(detached),
        m_elapsed(std::exchange(pool.m_elapsed_frame, 0)),
        m_fx_pos(pass.fx.object()->position()),
        m_pivot((m_param.pivot - 0.5f) * Vec2(-2, 2)) {
    if (!HasOwnUvs()) {
      m_shared_uvs.emplace();
      WriteUvs({}, *m_shared_uvs);
    }
  }

  void Run(size_t slot) {
    Particle particle{m_pool.m_ptcls[slot], slot, m_pool.WorksOf(slot)};
    Age(particle);
    // A particle that has just died still goes through if it has children, so they can get its
    // last pose and step before FreePtclWork lets them go.
    if (particle.is_alive || HasChildren()) {
      EvaluateKeys(particle);
      Place(particle);
      if (Orient(particle)) {
        if (particle.is_alive) WriteQuad(particle);
        if (HasChildren()) UpdateChildren(particle);
      }
    }
    if (!particle.is_alive) m_pool.FreePtclWork(slot, m_detached);
  }

 private:
  struct Particle {
    PtclWork& work;
    size_t slot;
    std::span<const float> keys;
    Time time;
    bool is_alive = true;
    bool has_moved = false;
    Vec3 pos;
    Quat rot;
    Vec3 scale;
    Color color;
    // The quad's axes.
    Vec3 side;
    Vec3 up;
  };

  bool HasChildren() const { return !m_pool.m_children.empty(); }

  void Age(Particle& particle) const {
    PtclWork& work = particle.work;
    float step = 0;
    if (m_elapsed > 0) {
      // A newborn 2 frames late has frame -2 and ages by exactly 2, not by the whole step.
      step = work.frame < 0 ? -work.frame : m_elapsed;
      work.frame = std::max(work.frame, 0.0f) + step;
      particle.has_moved = particle.is_alive = work.frame <= work.life;
      // Movement ends with life: at frame 9 of 10, a step of 3 reaches 12, so the step is cut to 1
      // and frame goes back to 10. The ratio for the last step is thus 1.
      if (!particle.is_alive) step -= std::exchange(work.frame, work.life) - work.life;
    }
    particle.time = {work.frame / work.life, work.frame};
    work.pos += work.speed * (step * m_param.speed_rate.GetValue(particle.time, particle.keys));
  }

  void EvaluateKeys(Particle& particle) const {
    if (m_param.draw_mode != DM::BILLBOARD_MOVEDIR) {
      Vec3 angles = m_param.rot.GetValue<Vec3>(particle.time, particle.keys);
      if (m_param.Has(EmitterFlag::kAlternatesSpin) && particle.slot % 2 == 1) angles = -angles;
      particle.rot = particle.work.rot;
      if (angles != Vec3()) particle.rot *= zobUtil::QuaternionZXY(angles);
    }
    particle.scale = m_param.scale.GetValue<Vec3>(particle.time, particle.keys);
    if (m_param.Has(EmitterFlag::kFollowsScale)) particle.scale *= m_source.pose.scale;
    const Color own(m_param.color.GetValue<Vec3>(particle.time, particle.keys),
                    m_param.alpha.GetValue(particle.time, particle.keys));
    particle.color = glm::clamp(own * m_source.pose.color, 0.0f, 1.0f);
  }

  void Place(Particle& particle) const {
    const PtclWork& work = particle.work;
    const zobFXPose& now = m_source.pose;
    // Each follow flag picks between the source as it is now and as it was at birth, so a particle
    // can keep its birth rotation while it moves along with the emitter.
    const bool turns = m_param.Has(EmitterFlag::kFollowsRotation);
    if (turns && (m_param.draw_mode == DM::NORMAL || m_param.draw_mode == DM::BILLBOARD_YAXIS)) {
      particle.rot = now.rot * particle.rot;
    }
    const Vec3 offset =
        work.pos * (m_param.Has(EmitterFlag::kFollowsScale) ? now.scale : work.base_scale);
    particle.pos = zobUtil::QuaternionRotate(offset, turns ? now.rot : work.base_rot) +
                   (m_param.Has(EmitterFlag::kFollowsPosition) ? now.pos : work.base_pos);
    if (!m_param.forces.empty()) ApplyForces(particle);
  }

  void ApplyForces(Particle& particle) const {
    const PtclWork& work = particle.work;
    // Forces shift this step's position only. work.pos is left without them, so the shift does not
    // build up from step to step.
    zobFXParticleForce::ApplyParam ap{particle.pos,  work.base_pos,
                                      work.base_rot, work.base_scale * m_source.force_scale,
                                      m_source.pose, m_fx_pos};
    for (const zobFXParticleForce& force : m_param.forces) {
      if (!ap.is_delete) force.Apply(ap, work.frame);
    }
    particle.pos = ap.pos;
    if (ap.is_delete) particle.is_alive = false;
  }

  // False for one that is drawn along its movement and has not moved yet.
  bool Orient(Particle& particle) const {
    const Vec3 to_camera = m_pass.view.pos - particle.pos;
    if (m_param.draw_mode == DM::BILLBOARD_YAXIS) {
      StandAlong(particle, zobUtil::QuaternionUp(particle.rot), -to_camera);
    } else if (m_param.draw_mode == DM::BILLBOARD_MOVEDIR) {
      TrackMovement(particle);
      if (!particle.work.direction) return false;
      StandAlong(particle, *particle.work.direction, to_camera);
    } else {
      if (m_param.draw_mode == DM::BILLBOARD) particle.rot = m_pass.view.rot * particle.rot;
      particle.side = zobUtil::QuaternionRight(particle.rot);
      particle.up = zobUtil::QuaternionUp(particle.rot);
    }
    return true;
  }

  // An orthographic camera looks along one direction wherever the particle is.
  void StandAlong(Particle& particle, const Vec3& up, Vec3 sight) const {
    if (m_pass.view.is_orthographic) {
      // Matches the two callers: one passes the line from the camera to the particle, the other
      // the reverse.
      const float sign = m_param.draw_mode == DM::BILLBOARD_YAXIS ? 1 : -1;
      sight = m_pass.view.forward * sign;
    }
    particle.up = up;
    particle.side = normalized(glm::cross(up, sight));
    if (HasChildren()) particle.rot = lookRotation(glm::cross(particle.side, up), up);
  }

  void TrackMovement(Particle& particle) const {
    PtclWork& work = particle.work;
    // Taken relative to a followed emitter, so that its own motion does not turn the particles.
    const Vec3 place =
        particle.pos - (m_param.Has(EmitterFlag::kFollowsPosition) ? m_source.pose.pos : Vec3());
    // The first call has nothing to compare with, so no direction comes of it and Orient keeps the
    // particle hidden.
    if (!work.previous) work.previous = place;
    const Vec3 move = place - *work.previous;
    if (!particle.has_moved || !(glm::dot(move, move) > 0)) return;
    work.direction = glm::normalize(move);
    work.previous = place;
  }

  void WriteQuad(const Particle& particle) const {
    const std::optional<zobFXQuads::Quad> quad = m_pool.m_quads.Add();
    if (!quad) return;
    // Side and up are half extents: a scale of 3 times a birth scale of 0.5 gives a quad 3 units
    // wide.
    const Vec3 side = particle.side * (particle.scale.x * particle.work.scale.x);
    const Vec3 up = particle.up * (particle.scale.y * particle.work.scale.y);
    const Vec3 center = particle.pos + side * m_pivot.x + up * m_pivot.y - m_pass.pose.pos;
    quad->verts[0] = center - side - up;
    quad->verts[1] = center + side - up;
    quad->verts[2] = center - side + up;
    quad->verts[3] = center + side + up;
    std::ranges::fill(quad->colors, particle.color);
    if (m_shared_uvs) {
      std::ranges::copy(*m_shared_uvs, quad->uvs.begin());
    } else {
      WriteUvs({particle.time, particle.keys, particle.work.unique, particle.slot}, quad->uvs);
    }
  }

  // Without an animation, a turn or a random mirror, every particle has the same texture corners.
  bool HasOwnUvs() const {
    const auto random_mirror = [](UM mode) { return mode == UM::RAND_REVERSE; };
    return m_param.is_uv_move || m_param.is_uv_rot || m_param.ta_type != TA::NONE ||
           std::ranges::any_of(m_param.uv_mode, random_mirror);
  }

  // What a particle's texture corners depend on.
  struct UvSource {
    Time time;
    std::span<const float> keys;
    uint32_t unique = 0;
    size_t slot = 0;
  };

  // Worked out from the texture's top left, as the file counts, and turned over at the end.
  void WriteUvs(const UvSource& particle, std::span<Vec2, 4> uvs) const {
    Vec2 corner;
    Vec2 size = m_param.uv_rate;
    if (m_param.is_uv_move) corner = m_param.uv_move.GetValue<Vec2>(particle.time, particle.keys);
    if (m_param.ta_type != TA::NONE) {
      const uint32_t cell = CellOf(particle) + m_param.ta_top;
      size = m_param.ta_cell;
      // With 4 columns and cells of 0.25 by 0.5, cell 5 adds (0.25, 0.5) to the corner.
      corner += size * Vec2(cell % m_param.ta_columns, cell / m_param.ta_columns);
    }
    // Drops whole tiles: 3.25 becomes 0.25 and -1.5 becomes -0.5.
    if (corner != Vec2()) corner -= glm::trunc(corner);

    const Vec2 center(corner.x + size.x / 2, 1 - (corner.y + size.y / 2));
    const Vec2 half = size * Vec2(MirrorSign(particle, 0), MirrorSign(particle, 1)) / 2.0f;
    zobSinCos turn{0, 1};
    if (m_param.is_uv_rot)
      turn = zobSinCos::Get(-m_param.uv_rot.GetValue(particle.time, particle.keys));
    const Vec2 right = half * Vec2(turn.cos, turn.sin);
    const Vec2 up = half * Vec2(-turn.sin, turn.cos);
    uvs[0] = center - right - up;
    uvs[1] = center + right - up;
    uvs[2] = center - right + up;
    uvs[3] = center + right + up;
  }

  float MirrorSign(const UvSource& particle, int axis) const {
    switch (m_param.uv_mode[axis]) {
      case UM::NORMAL: return 1;
      case UM::REVERSE: return -1;
      // One bit of unique per axis, 2 for x and 4 for y, so the mirror holds for the particle's
      // life.
      case UM::RAND_REVERSE: return particle.unique & (2u << axis) ? -1 : 1;
      default: return 0;
    }
  }

  // A random choice is a hash of the particle's slot, so it needs no memory.
  uint32_t CellOf(const UvSource& particle) const {
    // Slot 35 is index 3 of block 2. The same slot and step give the same cell in this pool, so
    // the picture does not flicker while a step lasts.
    const auto random_cell = [&](uint32_t step) {
      const auto index = static_cast<uint32_t>(particle.slot % kBlockSize);
      const auto block = static_cast<uint32_t>(particle.slot / kBlockSize);
      return zobUtil::GetLCG((step + 1) | index << 8 | (m_pool.m_rand_unique + (block << 16))) %
             m_param.ta_num;
    };
    if (m_param.ta_type == TA::RAND_SEL) return random_cell(0);
    const float ratio = m_param.ta_loop == 0
                            ? particle.time.ratio
                            : zobUtil::CycleRatio(particle.time.frame, m_param.ta_loop);
    const auto cells = static_cast<int32_t>(m_param.ta_num);
    // At ratio 1 the product is one past the end: of 4 cells, 0.6 gives 2, and 1 gives 4, which is
    // cut to 3.
    const uint32_t step = clampTo(truncateToInt(ratio * static_cast<float>(cells)), 0, cells - 1);
    return m_param.ta_type == TA::NORMAL_PLAY ? step : random_cell(step);
  }

  void UpdateChildren(const Particle& particle) const {
    const std::span<ChildSlot> slots = m_pool.ChildrenOf(particle.slot);
    m_pass.fx.GetAllowance().countAlive(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
      if (m_elapsed > 0) StepChild(particle, m_pool.m_children[i], slots[i]);
      if (slots[i].instance) slots[i].instance->CA(m_pass, m_detached);
    }
  }

  void StepChild(const Particle& particle, const zobFXChild& child, ChildSlot& slot) const {
    // has_left keeps a particle from getting the same child twice. If spend refuses, the child
    // stays due and is tried again in the next step.
    const bool is_due =
        !slot.instance && !slot.has_left && particle.time.ratio >= child.param.start;
    if (is_due && m_pass.fx.GetAllowance().spend()) {
      slot.instance = child.sample->CI(child.param, particle.work.life);
    }
    if (!slot.instance) return;
    HandOver(particle, child.param, slot.instance->pose);
    // It leaves with its pose already set, since HandOver will not reach it again; CUI steps it
    // from then on.
    if (child.param.frame > 0) {
      m_detached.push_back(std::move(slot.instance));
      slot.has_left = true;
      return;
    }
    slot.instance->CUD(m_pass, m_elapsed);
    // Set after CUD, so it takes effect from the next step.
    slot.instance->enable = particle.time.ratio <= child.param.end;
  }

  static void HandOver(const Particle& particle, const zobFXParticle2ChildParam& param,
                       zobFXPose& pose) {
    pose.pos = particle.pos;
    // Without kRotation the child has the file's rotation alone, whichever way the particle turns.
    pose.rot = param.flags & ChildFlag::kRotation ? particle.rot * param.rot : param.rot;
    if (param.flags & ChildFlag::kScale) pose.scale = particle.scale;
    if (param.flags & ChildFlag::kColor) pose.color = Color(Vec3(particle.color), pose.color.a);
    if (param.flags & ChildFlag::kAlpha) pose.color.a = particle.color.a;
  }

  zobFXParticlePool& m_pool;
  const zobFXParticle2Param& m_param;
  const zobFXPass& m_pass;
  const Source& m_source;
  zobFXInstance::Detached& m_detached;
  // Zero for a further camera, which only has the quads built again.
  float m_elapsed;
  Vec3 m_fx_pos;
  // In half extents and measured from the top left: a pivot of (0, 0) gives (1, -1), which puts
  // the quad's top left corner on the particle.
  Vec2 m_pivot;
  // The corners of every quad, when no particle has its own.
  std::optional<std::array<Vec2, 4>> m_shared_uvs;
};

void zobFXParticlePool::_AddPkt(const zobFXPass& pass, const Source& source,
                                zobFXInstance::Detached& detached) {
  GeometryPass geometry(*this, pass, source, detached);
  // The count is copied, as Run lowers m_active_num when a particle dies; it ends the loop at the
  // last live slot.
  for (size_t slot = 0, left = m_active_num; left > 0; ++slot) {
    if (!(m_ptcls[slot].life > 0)) continue;
    geometry.Run(slot);
    --left;
  }
  pass.fx.GetAllowance().countAlive(m_active_num);
}

}  // namespace zorbe
