#pragma once

#include "engine/render/graphics.h"
#include "shared/singleton/ozm_component.h"

// Fades a camera's motion blur in and out.
class MotionBlurControl : public OZMComponent {
 public:
  NAMED_ENUM(UPDATE_TYPE, int32_t, change, none);

  Ref<MotionBlur> motion_blur;

  void StartBlur(float amount, float sec);
  // Switches the effect off at the end.
  void EndBlur(float sec);
  // During a change this only gives that change a new target: its callback stays.
  bool ChangeAmount(float amount, float sec, Action callback);
  void SetEnable(bool is_enable);
  void SetAmount(float amount);
  // Nothing when it is in that state already. A change that is left calls its callback first.
  void ChangeUpdate(UPDATE_TYPE type, Action callback);
  // One frame of the change.
  void UpdateChange();
  // Switches the effect off.
  void EndCallback() { SetEnable(false); }

  void onFirstFrame() override;
  void onFrame() override;

 private:
  using UpdateFunction = void (MotionBlurControl::*)();

  UPDATE_TYPE update_type = UPDATE_TYPE::none;
  // The step of each state that has one; filled on the first frame.
  std::map<UPDATE_TYPE, UpdateFunction> updateFunctions;
  Action end_callback;
  float start_amount = 0;
  float end_amount = 0;
  float change_sec = 0;
  // Counts down.
  float update_time = 0;
  COMPONENT(MotionBlurControl, OZMComponent, BIND_OPTIONAL(motion_blur));
};
