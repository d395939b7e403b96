#pragma once

#include "engine/render/renderer.h"
#include "shared/singleton/ozm_component.h"
#include "ui/tween/tween_base.h"

class CameraFOVConvertAspect;

// Pulses the outline of its object's renderer between two colours.
class OutlineColorLerp : public OZMComponent {
 public:
  float getPer() const;
  // A ping-pong tween turns the pulse back at every wrap.
  void swapFromTo() { std::swap(m_lerpedFrom, m_lerpedTo); }

  void onFirstFrame() override;
  void onFrame() override;

 private:
  TweenBase m_tween;
  Color m_from = kBlack;
  Color m_to = kBlack;
  EasingCurve m_animCurve;
  Ref<Renderer> m_renderer;
  Color m_lerpedColor = kBlack;
  Color m_lerpedFrom = kBlack;
  Color m_lerpedTo = kBlack;
  COMPONENT(OutlineColorLerp, OZMComponent, BIND(m_tween, m_from, m_to, m_animCurve));
};

// Keeps a model's outline as thick on the screen whatever the camera does.
class ToonOutlineControl : public OZMComponent {
 public:
  void SetOutline(const Camera& cam);
  // The battle camera's adapter: the first of the scene, kept once found.
  Ref<CameraFOVConvertAspect> camera_fov();

  void onFirstFrame() override;
  void onDestroyed() override;

 private:
  // Collected on first use, and again once objects have come, gone or been switched on or off.
  const std::vector<Ptr<Material>>& materials();
  void collectMaterials();

  Ref<CameraFOVConvertAspect> m_camera_fov;
  std::vector<Ptr<Material>> m_materials;
  uint64_t m_collected_version = 0;
  COMPONENT(ToonOutlineControl, OZMComponent);
};
