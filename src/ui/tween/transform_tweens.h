#pragma once

#include "shared/singleton/ozm_component.h"
#include "ui/tween/tween_base.h"

// Turns its object between two Euler angles, a step every frame.
class RotateTween final : public OZMComponent {
 public:
  TweenBase m_tween;
  Vec3 m_from;
  Vec3 m_to;
  EasingCurve m_animCurve;

  void swapFromTo();

  void onFirstFrame() override;
  void onFrame() override;

 private:
  // The own transform, taken at the first frame.
  Ref<SceneObject> m_trans;
  Vec3 m_diff;
  COMPONENT(RotateTween, OZMComponent, BIND(m_tween, m_from, m_to, m_animCurve));
};

// Moves, scales or turns its object between two vectors, a step every frame.
class ParamTween final : public OZMComponent {
 public:
  NAMED_ENUM(TARGET, int32_t, LOCAL_POSITION, LOCAL_SCALE, LOCAL_ROTATION);

  TARGET m_target = TARGET::LOCAL_POSITION;
  TweenBase m_tween;
  Vec3 m_from;
  Vec3 m_to;
  EasingCurve m_animCurve;
  // The values are added to the one that the object starts with.
  bool m_is_base_trans = false;

  void swapFromTo();

  void onFirstFrame() override;
  void onFrame() override;

 private:
  Ref<SceneObject> m_trans;
  Vec3 m_diff;
  Vec3 m_base;
  COMPONENT(ParamTween, OZMComponent,
            BIND(m_target, m_tween, m_from, m_to, m_animCurve, m_is_base_trans));
};
