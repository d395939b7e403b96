/*
 * Places, turns and colours one node of an effect's tree and hands the result down to its objects,
 * child plugs and sound triggers. `Init` turns the window's fractions into frames and makes the
 * scene object, without which `Update` and `OnLooped` return at once. `Update` goes from keyed
 * works to facing to colour before it steps the objects and children, because they build on all
 * three. `OnLooped` follows a wrap of the effect's clock and draws new jitter.
 */
#include "fx/runtime/plug.h"

#include "fx/runtime/zob_fx.h"

namespace zorbe {
namespace {

// A shorter move, squared, gives no direction.
constexpr float kMinMoveSquared = 0.00001f;

}  // namespace

bool zobFXPlug::IsActive() const {
  return std::ranges::any_of(m_content.plugs, &zobFXPlug::IsActive) ||
         std::ranges::any_of(m_content.objects, &zobFXObject::IsActive);
}

// The order fixes the effect's random draws: a plug's children come before its own works.
void zobFXPlug::Init(zobFX& fx, const Parent& parent) {
  if (!transform) {
    transform = SceneObject::create("zobFXPlug", parent.transform);
    transform->setActive(false);
  }
  transform->resetLocalPlacement();
  // Within a parent window of 0 to 60, fractions of 0.25 and 0.5 give frames 15 to 30.
  start = parent.start + (parent.end - parent.start) * m_content.start;
  end = parent.start + (parent.end - parent.start) * m_content.end;

  // The children are handed `real_color` below, so a fixed colour has to be applied before them.
  // It has no jitter, so coming early takes no random draw.
  for (const zobFXWork& work : m_content.works) {
    if (work.IsFixedColor()) Apply(work, 0);
  }
  real_color = m_color * parent.color;
  for (const auto& plug : m_content.plugs) plug->Init(fx, {transform, start, end, real_color});

  InitWorks(fx);
  if (m_content.bb_type == BBYPE::NONE) transform->set_localRotation(m_work_rot);
  for (const auto& object : m_content.objects) object->Init(fx);
  for (zobFXSoundTrigger& trigger : m_content.triggers) trigger.Init();
}

void zobFXPlug::InitWorks(zobFX& fx) {
  for (zobFXWork& work : m_content.works) {
    work.Init(fx.GetRand());
    if (!work.IsKeyed() && !work.IsFixedColor()) Apply(work, 0);
  }
}

void zobFXPlug::Apply(const zobFXWork& work, float ratio) {
  const Vec4 value = work.ValueAt(ratio);
  switch (work.target()) {
    case zobFXWork::Target::Pos: transform->set_localPosition(value); break;
    case zobFXWork::Target::Rot: m_work_rot = zobUtil::QuaternionZXY(value); break;
    case zobFXWork::Target::Scale: transform->set_localScale(value); break;
    case zobFXWork::Target::Color: m_color = value; break;
  }
}

// Wraps only past the full length, so the last frame of a looping window still counts as its end.
// In a looping window of 10 to 30, frame 45 is 35 frames in, which wraps to 15 and gives 0.75.
float zobFXPlug::RatioAt(float frame) const {
  const float length = end - start;
  const float elapsed = frame - start;
  return zobUtil::Ratio(IsLoop() && elapsed > length ? zobUtil::Wrap(elapsed, length) : elapsed,
                        length);
}

// Objects and children are stepped outside the window too: they decide themselves what to show.
void zobFXPlug::Update(const Step& step, const Color& parent_color) {
  if (!transform) return;
  enable = IsEnable(step.fx.GetCurFrame());
  const float ratio = RatioAt(step.fx.GetCurFrame());
  for (const zobFXWork& work : m_content.works) {
    if (enable && work.IsKeyed()) Apply(work, ratio);
  }
  Turn(step.view);
  real_color = m_color * parent_color;

  UpdateObjects(step);
  for (const auto& plug : m_content.plugs) plug->Update(step, real_color);
  for (zobFXSoundTrigger& trigger : m_content.triggers) trigger.Update(step.fx, ratio);
}

void zobFXPlug::UpdateObjects(const Step& step) {
  if (m_content.objects.empty()) return;
  const zobFXPose pose{transform->position(), transform->rotation(), transform->worldScale(),
                       real_color};
  const zobFXPass pass{step.fx, step.view, *this, pose};
  for (const auto& object : m_content.objects) {
    object->Update(pass, step.elapsed_frame);
    if (step.is_drawn) object->Draw(pass);
  }
}

// The facing types set the world rotation, so the parent's turn does not show in them; the others
// stay relative to the parent.
void zobFXPlug::Turn(const zobFXView& view) {
  Vec3 forward;
  switch (m_content.bb_type) {
    case BBYPE::NORMAL: forward = -view.forward; break;
    case BBYPE::LOOK_AT_CAMERA: forward = normalized(transform->position() - view.pos); break;
    case BBYPE::MOVEDIR: forward = FollowMovement(); break;
    default: return transform->set_localRotation(m_work_rot);
  }
  const Quat facing = lookRotation(forward, view.up);
  transform->set_rotation(m_work_rot.w == 1 ? facing : facing * m_work_rot);
}

Vec3 zobFXPlug::FollowMovement() {
  const Vec3 position = transform->position();
  if (!m_prev_pos) m_prev_pos = position;
  if (const Vec3 move = position - *m_prev_pos; glm::dot(move, move) > kMinMoveSquared) {
    m_move_dir = normalized(move);
    m_prev_pos = position;
  }
  return m_move_dir.value_or(transform->forward());
}

void zobFXPlug::OnLooped(zobFX& fx) {
  if (!transform) return;
  // Children come before the plug's own works, as in `Init`, to keep the order of the random
  // draws.
  for (const auto& plug : m_content.plugs) plug->OnLooped(fx);
  InitWorks(fx);
  for (const auto& object : m_content.objects) object->OnLooped();
  const float rate = zobUtil::Ratio(fx.GetLoopTopFrame() - start, end - start);
  for (zobFXSoundTrigger& trigger : m_content.triggers) trigger.OnLooped(rate);
  // Forgotten so that the jump back at the wrap does not count as a move.
  m_prev_pos.reset();
  m_move_dir.reset();
}

void zobFXPlug::SetRenderQueue(int32_t render_queue) {
  for (const auto& object : m_content.objects) object->SetRenderQueue(render_queue);
  for (const auto& plug : m_content.plugs) plug->SetRenderQueue(render_queue);
}

}  // namespace zorbe
