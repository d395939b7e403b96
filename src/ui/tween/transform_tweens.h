#pragma once

#include "shared/singleton/ozm_component.h"
#include "ui/tween/tween_base.h"

// Runs a vector from `m_from` to `m_to` along a curve, a step every frame.
class VectorTween : public OZMComponent {
 public:
  TweenBase m_tween;
  Vec3 m_from;
  Vec3 m_to;
  EasingCurve m_animCurve;

  void swapFromTo();

  void onFirstFrame() override;
  void onFrame() override;

 protected:
  // The own transform, taken at the first frame.
  Ref<SceneObject> m_trans;
  Vec3 m_diff;

 private:
  virtual void show(Vec3 value) = 0;
  COMPONENT(VectorTween, OZMComponent, BIND(m_tween, m_from, m_to, m_animCurve));
};

// Turns its object between two Euler angles.
class RotateTween final : public VectorTween {
  void show(Vec3 angles) override { m_trans->set_localEulerAngles(angles); }
  COMPONENT(RotateTween, VectorTween);
};

// Moves, scales or turns its object.
class ParamTween final : public VectorTween {
 public:
  NAMED_ENUM(TARGET, int32_t, LOCAL_POSITION, LOCAL_SCALE, LOCAL_ROTATION);

  void onFirstFrame() override;

 private:
  void show(Vec3 offset) override;

  TARGET m_target = TARGET::LOCAL_POSITION;
  // The values are added to the one that the object starts with.
  bool m_is_base_trans = false;
  Vec3 m_base;
  COMPONENT(ParamTween, VectorTween, BIND(m_target, m_is_base_trans));
};
