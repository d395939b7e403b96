#pragma once

#include "engine/render/graphics.h"
#include "models/looks/blend.h"
#include "shared/singleton/ozm_component.h"

// Fades a camera's motion blur in and out.
class MotionBlurControl : public OZMComponent {
 public:
  Ref<MotionBlur> motion_blur;

  void StartBlur(float amount, float sec);
  // Switches the effect off at the end.
  void EndBlur(float sec);
  // During a change this only gives that change a new target: its callback stays.
  bool ChangeAmount(float amount, float sec, Action callback);
  void SetEnable(bool is_enable);
  void SetAmount(float amount);

  void onFirstFrame() override { SetAmount(0); }
  void onFrame() override;

 private:
  Blend<float> m_blend;
  bool m_is_changing = false;
  Action end_callback;
  COMPONENT(MotionBlurControl, OZMComponent, BIND_OPTIONAL(motion_blur));
};
