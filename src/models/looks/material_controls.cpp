/*
 * Four components that change how renderers draw. Two of them, the rim and the texture ratio
 * controls, write their values into the renderers' properties each frame and leave the materials
 * alone. The other two act on the materials: a switch replaces a renderer's whole list on request,
 * and the queue control sets draw queues once, on its first frame. The rim control's fields are
 * the present values, and its blends move them before they are handed over.
 */
#include "models/looks/material_controls.h"

#include "shared/log/dbg.h"

REGISTER_COMPONENT(RimAlphaControl);
REGISTER_COMPONENT(MatSwitch);
REGISTER_COMPONENT(MatRenderQueueCtrl);
REGISTER_COMPONENT(MatTexRatioChange);

// A blend that is running in this control goes on, and overwrites its copied value at the next
// frame.
void RimAlphaControl::Copy(const RimAlphaControl& copy_obj) {
  alphaFactor = copy_obj.alphaFactor;
  greenUVScrollSpeed = copy_obj.greenUVScrollSpeed;
  blueUVScrollSpeed = copy_obj.blueUVScrollSpeed;
  rimLightColor = copy_obj.rimLightColor;
  rimPower = copy_obj.rimPower;
  rimWidth = copy_obj.rimWidth;
  rimFactor = copy_obj.rimFactor;
}

void RimAlphaControl::SetLerpRimLightColor(float t, Color color) {
  const std::array<Lerp*, 4> each = lerps_rimLightColor();
  for (int32_t i = 0; i < 4; ++i) {
    float channel = rimLightColor[i];
    setLerp(*each[i], channel, t, color[i]);
    rimLightColor[i] = channel;
  }
}

// The blend starts from the present value, so one that interrupts another does not jump. Without
// time the blend has to be reset, or `stepLerps` would write its old course over `value`.
void RimAlphaControl::setLerp(Lerp& lerp, float& value, float t, float target) {
  if (t > 0) return lerp.init(value, target, t, 0, Lerp::MODE::ONCE);
  value = target;
  lerp.reset();
}

std::unique_ptr<RimAlphaControl> RimAlphaControl::Clone() const {
  auto copy = std::make_unique<RimAlphaControl>();
  copy->Copy(*this);
  return copy;
}

void RimAlphaControl::onFirstFrame() {
  targetRenderer = getComponent<Renderer>();
  propertyBlock = PropertyBlock();
}

void RimAlphaControl::onFrame() {
  // Without a renderer the blends do not advance either.
  if (!targetRenderer) return;
  // Blends move first, so that the block holds this frame's values.
  stepLerps();
  fillPropertyBlock();
  // The renderer's one block also holds what other controls gave it this frame, such as a texture
  // ratio: ours replace only their own values, so none is lost to the order in which we run.
  for (const PropertyBlock::Entry& entry : propertyBlock.entries())
    targetRenderer->properties.setColor(entry.id, entry.value);
}

void RimAlphaControl::stepLerps() {
  const float dt = Time::delta();
  // Only a running blend writes to its field. Once it has ended, whatever is assigned to the field
  // directly stays.
  if (!lerp_alphaFactor.isEnd()) {
    lerp_alphaFactor.update(dt);
    alphaFactor = static_cast<float>(lerp_alphaFactor.getValue());
  }
  const std::array<Lerp*, 4> each = lerps_rimLightColor();
  // The four channels start together with one duration, so they are stepped as one while at least
  // one of them runs.
  if (!std::ranges::all_of(each, &Lerp::isEnd)) {
    for (int32_t i = 0; i < 4; ++i) {
      each[i]->update(dt);
      rimLightColor[i] = static_cast<float>(each[i]->getValue());
    }
  }
  if (!lerp_rimPower.isEnd()) {
    lerp_rimPower.update(dt);
    rimPower = static_cast<float>(lerp_rimPower.getValue());
  }
}

void RimAlphaControl::fillPropertyBlock() {
  propertyBlock.clear();
  propertyBlock.setFloat("_AlphaFactor", alphaFactor);
  propertyBlock.setFloat("_GreenScrollSpeedX", greenUVScrollSpeed.x);
  propertyBlock.setFloat("_GreenScrollSpeedY", greenUVScrollSpeed.y);
  propertyBlock.setFloat("_BlueScrollSpeedX", blueUVScrollSpeed.x);
  propertyBlock.setFloat("_BlueScrollSpeedY", blueUVScrollSpeed.y);
  propertyBlock.setColor("_RimLightColor", rimLightColor);
  propertyBlock.setFloat("_RimPower", rimPower);
  propertyBlock.setFloat("_RimWidth", rimWidth);
  propertyBlock.setFloat("_RimFactor", rimFactor);
}

void MatSwitch::switchMat(int32_t idx) {
  // A refused switch leaves the renderer's present materials on. With three sets, indices 0 to 2
  // are accepted.
  if (!isValid()) return Dbg::LogWarning("■MatSwitch::switchMat: error! no valid");
  if (idx < 0 || idx >= std::ssize(m_materialsets)) {
    return Dbg::LogWarning(fmt::format("■MatSwitch::switchMat: error! not found idx={}", idx));
  }
  // Replaces the whole list and does not merge it slot by slot.
  m_renderer->set_sharedMaterials(m_materialsets[idx].materials);
}

std::unique_ptr<MatSwitch> MatSwitch::Clone() const {
  auto copy = std::make_unique<MatSwitch>();
  copy->Copy(*this);
  return copy;
}

void MatSwitch::Copy(const MatSwitch& copy_obj) {
  m_renderer = copy_obj.m_renderer;
  m_materialsets = copy_obj.m_materialsets;
}

void MatSwitch::onCreate() {
  if (!m_renderer) SetComponent(object());
}

int32_t MatRenderQueueCtrl::getMatRendererQueueTagValue(MatRenderQueueTag queue_tag) {
  switch (queue_tag) {
    case MatRenderQueueTag::Background: return RenderQueue::kBackground;
    case MatRenderQueueTag::Geometry: return RenderQueue::kGeometry;
    case MatRenderQueueTag::AlphaTest: return RenderQueue::kAlphaTest;
    case MatRenderQueueTag::Transparent: return RenderQueue::kTransparent;
    case MatRenderQueueTag::Overlay: return RenderQueue::kOverlay;
    default: return -1;
  }
}

std::unique_ptr<MatRenderQueueCtrl> MatRenderQueueCtrl::Clone() const {
  auto copy = std::make_unique<MatRenderQueueCtrl>();
  copy->Copy(*this);
  return copy;
}

void MatRenderQueueCtrl::onFirstFrame() {
  const Ref<Renderer> renderer = getComponent<Renderer>();
  if (!renderer) return Dbg::LogWarning("■MatRenderQueueCtrl: Error! not found renderer");
  // Entries are applied in order, so of two that change the same shared material the later one
  // decides its queue.
  for (const CtrlData& entry : ctrl_data) apply(entry, *renderer);
}

void MatRenderQueueCtrl::apply(const CtrlData& entry, Renderer& renderer) {
  const std::vector<Ptr<Material>>& materials =
      entry.is_shared ? renderer.sharedMaterials() : renderer.materials();
  const std::string_view which = entry.is_shared ? "sharedMaterials" : "materials";
  // The index is checked before it is used. A bad entry is logged and skipped, and those after it
  // still apply.
  if (entry.mat_idx < 0 || entry.mat_idx >= std::ssize(materials)) {
    return Dbg::LogWarning(fmt::format("■MatRenderQueueCtrl: Error! index Over {}.Length", which));
  }
  const Ptr<Material>& material = materials[entry.mat_idx];
  if (!material)
    return Dbg::LogWarning(
        fmt::format("■MatRenderQueueCtrl: Error! index material null {}", which));

  // A shared material counts from its shader, or each of its users would push it further.
  // A material without a shader has no queue of its own to count from.
  const Ptr<Shader>& shader = material->shader();
  const int32_t present =
      entry.is_shared ? (shader ? shader->renderQueue() : 0) : material->renderQueue();
  // A tag that names no queue counts as the default.
  const int32_t tagged = getMatRendererQueueTagValue(entry.queue_tag);
  // With a present queue of 2000, `Default` and priority 10 give 2010. For a shared material whose
  // shader says 2000, a second renderer with the same entry gives 2010 again, not 2020. A negative
  // priority draws earlier than the queue it counts from.
  material->set_renderQueue((tagged >= 0 ? tagged : present) + entry.priority);
}

void MatTexRatioChange::onFirstFrame() {
  // Gathered once, so a renderer that is added below later does not receive the ratio.
  m_renderer_ary = getComponentsInChildren<Renderer>(Search::All);
  m_prop_block = PropertyBlock();
}

// The block's values join those that other controls give the same renderers.
void MatTexRatioChange::onFrame() {
  if (m_renderer_ary.empty()) return;
  m_prop_block.clear();
  // Read anew each frame, so that a moved ratio shows without further calls.
  m_prop_block.setFloat("_TexRatio", m_ratio);
  for (const Ref<Renderer> renderer : m_renderer_ary) {
    // An empty reference is passed over, and the others still get the ratio.
    if (!renderer) continue;
    for (const PropertyBlock::Entry& entry : m_prop_block.entries())
      renderer->properties.setColor(entry.id, entry.value);
  }
}
