/*
 * Two controls that feed outline values to materials. The first advances a tween each frame and
 * writes the mixed colour to its renderer's material. The second hands a camera's field of view
 * and distance to the materials of the model below it whenever `SetOutline` is called. It
 * registers with the scene's camera adapter on its first frame and has to leave it again when it
 * is destroyed.
 */
#include "models/looks/outline_controls.h"

#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/core/lifecycle.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "models/camera/camera_fov_convert_aspect.h"

REGISTER_COMPONENT(OutlineColorLerp);
REGISTER_COMPONENT(ToonOutlineControl);

namespace {

// Also the keyword that lets a material's own outline colour show.
const PropertyId kOutlineColor = "_OutlineColor";

}  // namespace

float OutlineColorLerp::getPer() const {
  const bool is_shaped =
      m_tween.interpolate_mode == TweenBase::INTERPOLATE_MODE::INTERPOLATE_ANIM_CURVE;
  return is_shaped ? m_animCurve.apply(m_tween.getPer()) : m_tween.getPer();
}

void OutlineColorLerp::onFirstFrame() {
  // The pulse works on copies, because `swapFromTo` exchanges them; the template's two colours
  // stay as they were set.
  m_lerpedFrom = m_from;
  m_lerpedTo = m_to;
  m_tween.setSwapFromToFunc(bind(this, &OutlineColorLerp::swapFromTo));
  m_renderer = getComponent<Renderer>();
  if (m_renderer) m_renderer->material()->enableKeyword(kOutlineColor.name());
}

void OutlineColorLerp::onFrame() {
  // The tween moves before the colours are mixed, so the colour belongs to this frame's progress.
  m_tween.update(Time::delta());
  m_lerpedColor = lerpClamped(m_lerpedFrom, m_lerpedTo, getPer());
  if (m_renderer) m_renderer->material()->setColor(kOutlineColor, m_lerpedColor);
}

void ToonOutlineControl::SetOutline(const Camera& cam) {
  constexpr float kFarthest = 10;
  // A camera 4 units away gives 4, and one 25 units away gives 10.
  const float distance =
      std::min(glm::distance(cam.object()->position(), object()->position()), kFarthest);
  for (const Ptr<Material>& material : materials()) {
    material->setFloat("_CAMERA_FOV", cam.fieldOfView);
    material->setFloat("_CAMERA_DST", distance);
  }
}

// A commander's parts and weapons come after the model, so a change of the tree collects again.
const std::vector<Ptr<Material>>& ToonOutlineControl::materials() {
  // An empty result does not count as collected, so a model without materials is searched again at
  // each call.
  if (m_materials.empty() || m_collected_version != Lifecycle::treeVersion()) collectMaterials();
  return m_materials;
}

void ToonOutlineControl::collectMaterials() {
  std::vector<Ptr<Material>> found;
  const auto take = [&found](Renderer& renderer) {
    for (const Ptr<Material>& material : renderer.materials()) {
      if (material && std::ranges::count(found, material) == 0) found.push_back(material);
    }
  };
  // The name is tested on direct children only, and a match leaves out the plain meshes of that
  // whole branch.
  for (const Ref<SceneObject> child : object()->children()) {
    if (containsText(child->name(), "shadow")) continue;
    for (const auto mesh : child->getComponentsInChildren<MeshRenderer>()) take(*mesh);
  }
  for (const auto mesh : getComponentsInChildren<SkinnedMeshRenderer>()) take(*mesh);
  m_collected_version = Lifecycle::treeVersion();
  m_materials = std::move(found);
}

Ref<CameraFOVConvertAspect> ToonOutlineControl::camera_fov() {
  if (!m_camera_fov) m_camera_fov = SceneObject::findComponent<CameraFOVConvertAspect>();
  return m_camera_fov;
}

void ToonOutlineControl::onFirstFrame() {
  if (const Ref<CameraFOVConvertAspect> adapter = camera_fov())
    adapter->EntryToonOutlineControl(this);
}

void ToonOutlineControl::onDestroyed() {
  // Uses the kept adapter, since `camera_fov` could search the scene during destruction.
  if (m_camera_fov) m_camera_fov->ReleaseToonOutlineControl(this);
  OZMComponent::onDestroyed();
}
