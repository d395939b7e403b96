/*
 * Moves the blur amount in a straight line from its present value to a target. ChangeAmount()
 * records both ends and the duration and enters the change state; onFrame() finds that state's
 * step in the map and runs it. When the time is up the state goes back to none, which calls the
 * callback.
 */
#include "models/camera/motion_blur_control.h"

REGISTER_COMPONENT(MotionBlurControl);

void MotionBlurControl::StartBlur(float amount, float sec) {
  SetEnable(true);
  ChangeAmount(amount, sec, {});
}

void MotionBlurControl::EndBlur(float sec) {
  ChangeAmount(0, sec, bind(this, &MotionBlurControl::EndCallback));
}

bool MotionBlurControl::ChangeAmount(float amount, float sec, Action callback) {
  if (!motion_blur) return false;
  // Starting from the amount now shown keeps a new target in mid-fade from causing a jump.
  start_amount = motion_blur->blurAmount;
  end_amount = amount;
  change_sec = update_time = sec;
  ChangeUpdate(UPDATE_TYPE::change, std::move(callback));
  return true;
}

void MotionBlurControl::SetEnable(bool is_enable) {
  if (motion_blur) motion_blur->set_enabled(is_enable);
}

void MotionBlurControl::SetAmount(float amount) {
  if (motion_blur) motion_blur->blurAmount = amount;
}

void MotionBlurControl::ChangeUpdate(UPDATE_TYPE type, Action callback) {
  if (type == update_type) return;
  // Taken out before the new callback overwrites it.
  Action left = update_type == UPDATE_TYPE::change ? end_callback.take() : Action();
  end_callback = std::move(callback);
  update_type = type;
  // Last, so that it may start another change.
  left();
}

void MotionBlurControl::UpdateChange() {
  update_time -= Time::delta();
  if (update_time > 0 && change_sec > 0) {
    // From 0 to 0.8 over 2 seconds, with 0.5 left: 0.8 - 0.8 * 0.5 / 2 = 0.6.
    return SetAmount(end_amount + (start_amount - end_amount) * update_time / change_sec);
  }
  SetAmount(end_amount);
  ChangeUpdate(UPDATE_TYPE::none, {});
}

void MotionBlurControl::onFirstFrame() {
  SetAmount(0);
  updateFunctions[UPDATE_TYPE::change] = &MotionBlurControl::UpdateChange;
}

void MotionBlurControl::onFrame() {
  // The none state has no entry, so idle frames do nothing.
  const auto step = updateFunctions.find(update_type);
  if (step != updateFunctions.end()) (this->*step->second)();
}
