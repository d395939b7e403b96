/*
 * Runs an emitter in two roles around one kind of particle pool. As a plug's object, Update clears
 * the quads, emits, steps the detached children and then lets the pool build its quads. As a
 * sample, CI gives a parent particle an EmitterInstance with its own pool, and CSA draws the quads
 * that the instances added to the sample's mesh. Instances that leave their particles end up in
 * m_child_objs of the topmost emitter, which steps them until they finish.
 */
#include "fx/runtime/objects/particle_emitter.h"

#include "fx/runtime/objects/trail.h"
#include "fx/runtime/plug.h"
#include "fx/runtime/zob_fx.h"

namespace zorbe {
namespace {

// Two tags and the child record.
constexpr size_t kMinChildSize = 36;

class EmitterInstance : public zobFXInstance {
 public:
  EmitterInstance(const zobFXParticle2ChildParam& child_param, zobFXParticlePool pool,
                  float ptcl_life)
      : zobFXInstance(child_param), m_pool(std::move(pool)), m_end(ptcl_life) {}

  void CUD(const zobFXPass& pass, float elapsed_frame) override {
    m_fx_cur_frame += elapsed_frame;
    Step(pass, elapsed_frame);
  }

  bool CUI(const zobFXPass& pass, float elapsed_frame) override {
    // The last emitting step is cut short: with param.frame 10, 9 frames done and 3 elapsed, it
    // steps by 1. Later calls only age what is left, until the pool is empty.
    if (m_fx_cur_frame < param.frame) {
      elapsed_frame = std::min(elapsed_frame, param.frame - m_fx_cur_frame);
      m_fx_cur_frame = std::min(m_fx_cur_frame + elapsed_frame, param.frame);
    } else {
      enable = false;
      if (!IsActive()) return false;
    }
    Step(pass, elapsed_frame);
    return true;
  }

  void CA(const zobFXPass& pass, Detached& detached) override {
    m_pool._AddPkt(pass, SourceIn(pass), detached);
  }

  bool IsActive() const override { return m_pool.ActiveNum() > 0; }

 private:
  zobFXParticlePool::Source SourceIn(const zobFXPass& pass) const {
    // HandOver writes pose.scale only under kScale; otherwise it is still 1, and the plug's scale
    // is used.
    const Vec3 scale = HasOwnScale() ? pose.scale : pass.pose.scale;
    return {{pose.pos, pose.rot, scale, pose.color}, pose.scale, scale};
  }

  void Step(const zobFXPass& pass, float elapsed_frame) {
    m_pool.UpdateEmitter(pass, SourceIn(pass), {0, m_end, false, enable}, elapsed_frame,
                         m_fx_cur_frame);
  }

  zobFXParticlePool m_pool;
  float m_end;
  float m_fx_cur_frame = 0;
};

}  // namespace

zobFXParticle2::zobFXParticle2(zobMemReader& reader)
    : zobFXObject(reader.popUInt()), m_param(reader), m_child_samples(ReadChildren(reader)) {}

zobFXParticle2::zobFXParticle2(uint32_t res_id, zobFXParticle2Param param,
                               std::vector<zobFXChild> children)
    : zobFXObject(res_id), m_param(std::move(param)), m_child_samples(std::move(children)) {}

std::vector<zobFXChild> zobFXParticle2::ReadChildren(zobMemReader& reader) {
  const zobMemReader::Nesting nesting(reader);
  std::vector<zobFXChild> children(reader.checkCount(reader.popUInt(), kMinChildSize));
  for (zobFXChild& child : children) {
    if (reader.popInt() != toInt(DATA_TYPE::OBJECT_P2CHILD)) {
      fail("tag != zobFXBinary.DATA_TYPE.OBJECT_P2CHILD");
    }
    child.param = zobFXParticle2ChildParam(reader);
    const int32_t tag = reader.popInt();
    if (tag == toInt(DATA_TYPE::OBJECT_TRAIL)) {
      child.sample = std::make_unique<zobFXTrail>(reader);
    } else if (tag == toInt(DATA_TYPE::OBJECT_PARTICLE2)) {
      // A nested emitter reads children of its own through this same method, so records can nest.
      child.sample = std::make_unique<zobFXParticle2>(reader);
    } else {
      fail("tag = ???");
    }
  }
  return children;
}

void zobFXParticle2::Init(zobFX& fx) {
  zobFXObject::Init(fx);
  if (m_two_colors) {
    // The values below would otherwise land on the material that came from the manager.
    MakeMaterialOwn();
    m_mate->setFloat("_ColorMag", m_two_colors->mag);
    m_mate->setFloat("_Mode", m_two_colors->mode);
  }
  if (m_param.is_uv_move) RepeatTexture();
  m_pool.ResetEmitter();
  m_child_objs.clear();
  for (const zobFXChild& child : m_child_samples) child.sample->Init(fx);
}

auto zobFXParticle2::TwoColorsOf(const zobFXParticle2Param& param) -> std::optional<TwoColors> {
  const C2 mode = param.col2_mode;
  if (mode == C2::NONE) return std::nullopt;
  const bool is_sharp = mode == C2::L1D2S || mode == C2::L2D1S;
  const bool is_swapped = mode == C2::L2D1 || mode == C2::L2D1S;
  // For example, L2D1S gives alpha 1 and mode 1. The remainder keeps the shift within 32 bits: a
  // color_mag of 3 gives 8, and 33 gives 2.
  return TwoColors{Color(param.color2, is_sharp ? 1 : 0), is_swapped ? 1.0f : 0.0f,
                   static_cast<float>(1u << (param.color_mag % 32))};
}

bool zobFXParticle2::IsActive() const {
  // No entry is null here, because UpdateDetached erases those it has reset.
  return m_pool.ActiveNum() > 0 || std::ranges::any_of(m_child_objs, &zobFXInstance::IsActive);
}

void zobFXParticle2::SetRenderQueue(int32_t render_queue) {
  zobFXObject::SetRenderQueue(render_queue);
  for (const zobFXChild& child : m_child_samples) child.sample->SetRenderQueue(render_queue);
}

void zobFXParticle2::Update(const zobFXPass& pass, float elapsed_frame) {
  CSU();
  const zobFXParticlePool::Source source{pass.pose, pass.pose.scale, Vec3(1)};
  if (elapsed_frame > 0) {
    const zobFXPlug& plug = pass.plug;
    m_pool.UpdateEmitter(pass, source, {plug.start, plug.end, plug.IsLoop(), pass.fx.CanEmit()},
                         elapsed_frame, pass.fx.GetCurFrame());
  }
  // _AddPkt takes the pool's elapsed frames and leaves zero, so the detached children are stepped
  // first. Those that leave during _AddPkt get their first detached step in a later Update.
  UpdateDetached(pass, m_pool.PendingFrames());
  m_pool._AddPkt(pass, source, m_child_objs);
}

// By index: an instance may leave children of its own here, which wait for the next step.
void zobFXParticle2::UpdateDetached(const zobFXPass& pass, float elapsed_frame) {
  const size_t count = m_child_objs.size();
  pass.fx.GetAllowance().countAlive(count);
  for (size_t i = 0; i < count; ++i) {
    // A reference to the instance itself, not to its place in the list: CA may append to
    // m_child_objs and move the entries.
    zobFXInstance& instance = *m_child_objs[i];
    if (elapsed_frame <= 0 || instance.CUI(pass, elapsed_frame)) {
      instance.CA(pass, m_child_objs);
    } else {
      // Left as null so that the indices stay valid until the loop is over.
      m_child_objs[i].reset();
    }
  }
  std::erase(m_child_objs, nullptr);
}

void zobFXParticle2::Draw(const zobFXPass& pass) {
  const bool is_only_a_carrier =
      !m_child_samples.empty() && m_param.Has(EmitterFlag::kChildrenOnly);
  // Both conditions hold back the emitter's own quads only; its samples are drawn regardless.
  DrawWithSamples(pass, !is_only_a_carrier && !m_pool.IsSkipCalcNow());
}

void zobFXParticle2::DrawWithSamples(const zobFXPass& pass, bool draws_own) {
  const bool is_own_last = m_param.Has(EmitterFlag::kChildrenFirst);
  if (draws_own && !is_own_last) DrawOwn(pass);
  for (const zobFXChild& child : m_child_samples) child.sample->CSA(pass);
  if (draws_own && is_own_last) DrawOwn(pass);
}

void zobFXParticle2::DrawOwn(const zobFXPass& pass) {
  if (m_two_colors) m_mate->set_color(m_two_colors->color * pass.pose.color);
  zobFXObject::Draw(pass);
}

std::unique_ptr<zobFXInstance> zobFXParticle2::CI(const zobFXParticle2ChildParam& param,
                                                  float ptcl_life) {
  // The instance refers to param for as long as it lives, so the child record must outlive it.
  return std::make_unique<EmitterInstance>(
      param, zobFXParticlePool(m_param, m_child_samples, m_quads), ptcl_life);
}

void zobFXParticle2::CSU() {
  zobFXObject::CSU();
  for (const zobFXChild& child : m_child_samples) child.sample->CSU();
}

}  // namespace zorbe
