/*
 * Runs an effect from loading to its end: waits for its textures, moves its clock, corrects its
 * placement and steps its plugs for each camera. `onLateFrame` fixes the placement first and then
 * calls `UpdateFx`, which loads if nothing has yet, advances, wraps or ends the clock, and only
 * then steps the tree, since the plugs read the clock from the effect. The manager's master values
 * are combined with the effect's own, and its hooks let the game take part in loading and
 * destruction.
 */
#include "fx/runtime/zob_fx.h"

#include "fx/runtime/plug.h"
#include "fx/runtime/zob_fx_manager.h"

namespace zorbe {
namespace {

constexpr std::string_view kBinaryPrefix = "vogBinary/bin_";

zobFXManager& manager() { return zobFXManager::get(); }

// An axis on which the parent is flattened to 0 gets 1 instead of a division by zero: (2, 3, 4) by
// (2, 0, 8) gives (1, 1, 0.5).
Vec3 dividedOrOne(Vec3 scale, Vec3 by) {
  for (int axis = 0; axis < 3; ++axis) scale[axis] = by[axis] == 0 ? 1 : scale[axis] / by[axis];
  return scale;
}

}  // namespace

// Defined here because the header only declares `zobFXPlug` and `zobFXSoundInfo`, and the vectors
// that own them need the complete types.
zobFX::zobFX() = default;

zobFX::~zobFX() = default;

bool zobFX::IsActive() const { return std::ranges::any_of(m_plugs, &zobFXPlug::IsActive); }

int32_t zobFX::GetRenderQueue() const {
  return ChangeRenderQueue >= 0 ? ChangeRenderQueue : m_render_queue;
}

std::span<zobFXSoundInfo> zobFX::GetSoundInfos() { return m_sound_infos; }

void zobFX::onFirstFrame() {
  // Remembered so that an effect destroyed before its first frame does not lower the count.
  m_is_counted = true;
  ++manager().FxNum;
  if (!m_is_load_tried) InitFx();
  UpdateExtendInfo();
}

void zobFX::onEnabled() { manager().OnEnableDelegate(this); }

void zobFX::onDisabled() { manager().OnDisableDelegate(this); }

void zobFX::onDestroyed() {
  manager().DestroyFxDelegate(this);
  // The work is shared with the game's loader, so it must not go on pointing to this effect.
  if (m_res_load_work) m_res_load_work->fx = nullptr;
  RemoveList();
  if (m_is_counted) --manager().FxNum;
}

void zobFX::InitFx() {
  // Set before loading, so that a failed load is not tried again at every step.
  m_is_load_tried = true;
  Load();
  if (m_plugs.empty()) return;
  if (!manager().ResourceLoadDelegate) return InitPlugs();
  m_res_load_work = makePtr<ResourceLoadWork>();
  // From here until `ResourceLoadComplete`, `IsLoading` is true and the effect does not step. The
  // work is filled in before the hook receives it.
  m_res_load_work->fx = this;
  m_res_load_work->textures.resize(m_texture_names.size());
  manager().ResourceLoadDelegate(m_res_load_work);
}

void zobFX::InitForCollectInformation() {
  // Copies, because loading may fill in a default name or clear both.
  const std::pair source(BinaryName, BinaryData);
  m_is_collecting = true;
  Load();
  m_is_collecting = false;
  std::tie(BinaryName, BinaryData) = source;
}

void zobFX::Load() {
  m_plugs.clear();
  // The exchange makes this check happen once; later loads go by `m_script` alone.
  if (std::exchange(m_check_binary, false)) {
    // `IB` compares the stamps for as long as `m_script` is set.
    if (LoadBinary()) return;
    BinaryName.clear();
    BinaryData = nullptr;
    m_script = true;
  }
  if (m_script) return IS();
  if (!LoadBinary()) logError("{}: the effect is missing or is no effect file", BinaryName);
}

bool zobFX::LoadBinary() {
  if (!BinaryData && BinaryName.empty()) BinaryName = std::string(kBinaryPrefix) + GetName();
  return IB();
}

bool zobFX::IB() {
  AnnounceNames(true);
  return true;
}

void zobFX::IS() { AnnounceNames(false); }

void zobFX::AnnounceNames(bool binary) {
  if (m_is_collecting) return;
  // Stops at the last full pair, so a name left without a partner is ignored. The replacements
  // come before the hook, which thus sees the final names.
  for (size_t i = 0; i + 1 < ReplaceShaderNames.size(); i += 2) {
    SetShaderName(ReplaceShaderNames[i], ReplaceShaderNames[i + 1]);
  }
  for (size_t i = 0; i + 1 < ReplaceTextureNames.size(); i += 2) {
    SetTextureName(ReplaceTextureNames[i], ReplaceTextureNames[i + 1]);
  }
  manager().InitFxDelegate(this, binary);
}

void zobFX::SetShaderName(std::string_view object_name, std::string_view new_shader_name) {
  Rename(m_shader_names, object_name, new_shader_name);
}

void zobFX::SetTextureName(std::string_view object_name, std::string_view new_texture_name) {
  Rename(m_texture_names, object_name, new_texture_name);
}

void zobFX::Rename(std::vector<std::string>& names, std::string_view object_name,
                   std::string_view name) {
  for (size_t i = 0; i < std::min(names.size(), m_object_names.size()); ++i) {
    if (m_object_names[i] == object_name) names[i] = name;
  }
}

void zobFX::ResourceLoadComplete() {
  if (m_res_load_work) m_res_load_work->fx = nullptr;
  InitPlugs();
}

void zobFX::InitPlugs() {
  const zobFXPlug::Parent top{object(), 0, m_end_frame, BaseColor * manager().MasterColor};
  for (const auto& plug : m_plugs) plug->Init(*this, top);
}

void zobFX::SetRenderQueue(int32_t render_queue) {
  if (m_plugs.empty() || render_queue == m_render_queue) return;
  // Cleared because `GetRenderQueue` would otherwise still prefer it to the new value.
  ChangeRenderQueue = -1;
  m_render_queue = render_queue;
  for (const auto& plug : m_plugs) plug->SetRenderQueue(render_queue);
}

void zobFX::onLateFrame() {
  if (IsLoading()) return;
  if (!m_initial) UpdateExtendInfo();
  if (m_initial && object()->parent()) CorrectPlacement();
  UpdateFx(TakeStepLength());
}

float zobFX::TakeStepLength() {
  if (!UseRealTime) return Time::delta();
  const double now = Time::realNow();
  // With no earlier time to compare with, the first step is 0 long.
  return static_cast<float>(now - std::exchange(m_real_time, now).value_or(now));
}

void zobFX::UpdateExtendInfo() {
  const Ref<SceneObject> self = object();
  if (!self->parent() || (m_extend_pos && m_extend_rot && m_extend_scale)) return;
  // The position is an offset from the parent if the effect follows it, and a world position if
  // not: at 12 under a parent at 10, that is 2 or 12.
  m_initial = {self->position() - (m_extend_pos ? self->parent()->position() : Vec3()),
               m_extend_rot ? self->rotation() : Quat(), self->localScale()};
}

// Undoes whatever the effect is not to take from its parent.
void zobFX::CorrectPlacement() {
  const Ref<SceneObject> self = object();
  const Ref<SceneObject> parent = self->parent();
  const Vec3 parent_scale = parent->worldScale();
  if (!m_extend_pos) self->set_position(m_initial->pos);
  if (!m_extend_rot && self->rotation() != m_initial->rot) {
    self->set_rotation(m_initial->rot);
    // The parent's turn has also swung the effect around it, so the offset is put back unrotated.
    const Vec3 offset = m_extend_scale ? m_initial->pos * parent_scale : m_initial->pos;
    if (m_extend_pos) self->set_position(parent->position() + offset);
  }
  if (m_extend_scale || parent_scale == Vec3(1)) return;
  // Cancels the parent's scale: a recorded 1 under a parent of 2 becomes 0.5, which is 1 again in
  // the world.
  self->set_localScale(dividedOrOne(m_initial->scale, parent_scale));
  if (m_extend_pos && m_extend_rot) {
    self->set_position(parent->position() + parent->rotation() * m_initial->pos);
  }
}

void zobFX::UpdateFx(float delta_time, Ref<Camera> only_camera, bool force_loop) {
  if (!m_is_load_tried) InitFx();
  if (IsLoading()) return;
  if (m_plugs.empty()) return Finish();
  if (Reset) Restart();

  float frames = 0;
  // A stopped effect goes on with 0 frames instead of returning, so that it is still drawn.
  if (StopFlags == 0 && manager().MasterStopFlags == 0) {
    const float seconds = PlayRate * delta_time * manager().MasterPlayRate;
    if (Wait != 0) {
      // The play rates shorten the wait too. The step that ends it moves no frames: with 0.01 s
      // left, a step of 0.016 s only brings the wait to 0.
      Wait = std::max(Wait - seconds, 0.0f);
      return;
    }
    frames = seconds * kFramesPerSecond;
  }

  m_cur_frame += frames;
  if (force_loop || (m_loop && !LoopEnd)) {
    if (m_cur_frame > m_loop_last_frame) WrapClock();
  } else if (m_cur_frame >= m_end_frame) {
    // Held at the end, where `CanEmit` is false, while the remaining particles run out if the
    // effect waits for them.
    m_cur_frame = m_end_frame;
    if (!m_plug_end_wait || !IsActive()) Finish();
    if (m_play_end && AutoDelete) return;
  }
  UpdateForCameras(only_camera, frames);
}

void zobFX::Restart() {
  Reset = LoopEnd = m_play_end = false;
  // Lets `onLateFrame` record the placement afresh.
  m_initial.reset();
  InitPlugs();
  m_cur_frame = 0;
}

void zobFX::WrapClock() {
  m_cur_frame = zobUtil::Wrap(m_cur_frame, m_loop_last_frame);
  if (m_loop_top_frame > 0) {
    // With a loop from 40 to 100, frame 105 first wraps to 5 and then becomes 45.
    m_cur_frame =
        m_loop_top_frame + zobUtil::Wrap(m_cur_frame, m_loop_last_frame - m_loop_top_frame);
  }
  for (const auto& plug : m_plugs) plug->OnLooped(*this);
}

void zobFX::Finish() {
  m_play_end = true;
  if (AutoDelete) Destroy();
}

// Time passes for the first camera only; the others just have their geometry built.
void zobFX::UpdateForCameras(Ref<Camera> only_camera, float frames) {
  if (only_camera) return UpdatePlugs(*only_camera, frames);
  const std::vector<Ref<Camera>>& listed = Cameras.empty() ? manager().MasterCameras : Cameras;
  for (size_t i = 0; i < listed.size(); ++i) {
    // An empty entry does not use up the frames: if the first of three is empty, the second gets
    // them and the third gets 0.
    if (listed[i]) UpdatePlugs(*listed[i], std::exchange(frames, 0));
  }
  if (!listed.empty()) return;

  Ref<Camera> camera = getComponentInParents<Camera>();
  if (!camera) camera = manager().TargetCamera ? manager().TargetCamera : Camera::main();
  if (camera) return UpdatePlugs(*camera, frames);
  // Nothing steps the particles now, so the end must not wait for them.
  if (!CanEmit()) Finish();
}

void zobFX::UpdatePlugs(Camera& camera, float frames) {
  const Vec3 position = object()->position();
  const float scale = zobUtil::Average(glm::abs(object()->worldScale()));
  m_cull =
      CameraCulling && !camera.seesSphere(position + m_cull_pos * scale, m_cull_radius * scale);

  const zobFXView view(camera);
  // In perspective the shift follows the line from the camera through the effect, so it changes
  // the depth but not the place on screen.
  const Vec3 direction = camera.orthographic ? view.forward : normalized(position - view.pos);
  draw_view_shift = direction * ViewShift;
  add_view_shift = direction * DrawPrioViewShift;

  // Must come before the plugs are stepped: it turns what was counted since the last call into
  // what is left to spend. With 49,000 counted, 1,000 remain.
  m_allowance.beginStep();
  const bool is_drawn = !m_cull && InvisibleFlags == 0 && manager().MasterInvisibleFlags == 0;
  for (const auto& plug : m_plugs) {
    plug->Update({*this, view, frames, is_drawn}, BaseColor * manager().MasterColor);
  }
}

// Each call moves the next result on, so the order of drawing sets the depth. With the default
// values the shifts are 0, -0.0001 and -0.0002 along the view, each nearer to the camera.
Vec3 zobFX::NextDrawShift() {
  return std::exchange(draw_view_shift, draw_view_shift + add_view_shift);
}

void zobFX::Destroy() {
  const auto& query = manager().QueryDestroyFxDelegate;
  // After a refusal with `AutoDelete` set, `Finish` asks again at the next step that finds the
  // effect ended.
  if (!query || query(this)) DestroyImmediate();
}

void zobFX::AddList(Ptr<std::vector<Ref<zobFX>>> list) {
  // Leaves the old list first, so the effect is in one list at most; a null list only removes it.
  if (m_fx_list) std::erase(*m_fx_list, this);
  m_fx_list = std::move(list);
  if (m_fx_list) m_fx_list->emplace_back(this);
}

}  // namespace zorbe
