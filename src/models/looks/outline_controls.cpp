#include "models/looks/outline_controls.h"

#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "models/camera/camera_fov_convert_aspect.h"

REGISTER_COMPONENT(OutlineColorLerp);
REGISTER_COMPONENT(ToonOutlineControl);

float OutlineColorLerp::getPer() const {
  const bool is_shaped =
      m_tween.interpolate_mode == TweenBase::INTERPOLATE_MODE::INTERPOLATE_ANIM_CURVE;
  return is_shaped ? m_animCurve.apply(m_tween.getPer()) : m_tween.getPer();
}

void OutlineColorLerp::onFrame() {
  m_tween.update(Time::delta());
  const Ref<Renderer> renderer = getComponent<Renderer>();
  if (renderer)
    renderer->material()->setColor("_OutlineColor", lerpClamped(m_from, m_to, getPer()));
}

// The renderers are looked for each time, since a commander's parts come and go.
void ToonOutlineControl::SetOutline(const Camera& cam) {
  constexpr float kFarthest = 10;
  const float distance =
      std::min(glm::distance(cam.object()->position(), object()->position()), kFarthest);
  const auto feed = [&](Renderer& renderer) {
    for (const Ptr<Material>& material : renderer.materials()) {
      if (!material) continue;
      material->setFloat("_CAMERA_FOV", cam.fieldOfView);
      material->setFloat("_CAMERA_DST", distance);
    }
  };
  for (const Ref<SceneObject> child : object()->children()) {
    if (containsText(child->name(), "shadow")) continue;
    for (const auto mesh : child->getComponentsInChildren<MeshRenderer>()) feed(*mesh);
  }
  for (const auto mesh : getComponentsInChildren<SkinnedMeshRenderer>()) feed(*mesh);
}

void ToonOutlineControl::onFirstFrame() {
  m_camera_fov = SceneObject::findComponent<CameraFOVConvertAspect>();
  if (m_camera_fov) m_camera_fov->EntryToonOutlineControl(this);
}

void ToonOutlineControl::onDestroyed() {
  if (m_camera_fov) m_camera_fov->ReleaseToonOutlineControl(this);
  OZMComponent::onDestroyed();
}
