#pragma once

#include "shared/singleton/ozm_component.h"
#include "ui/tween/tween_base.h"

class CameraFOVConvertAspect;

// Pulses the outline of its object's renderer between two colours.
class OutlineColorLerp : public OZMComponent {
 public:
  float getPer() const;
  void swapFromTo() { std::swap(m_from, m_to); }

  void onFirstFrame() override {
    m_tween.setSwapFromToFunc(bind(this, &OutlineColorLerp::swapFromTo));
  }
  void onFrame() override;

 private:
  TweenBase m_tween;
  Color m_from = kBlack;
  Color m_to = kBlack;
  EasingCurve m_animCurve;
  COMPONENT(OutlineColorLerp, OZMComponent, BIND(m_tween, m_from, m_to, m_animCurve));
};

// Keeps a model's outline as thick on the screen whatever the camera does.
class ToonOutlineControl : public OZMComponent {
 public:
  void SetOutline(const Camera& cam);

  void onFirstFrame() override;
  void onDestroyed() override;

 private:
  Ref<CameraFOVConvertAspect> m_camera_fov;
  COMPONENT(ToonOutlineControl, OZMComponent);
};
