#include "models/camera/motion_blur_control.h"

REGISTER_COMPONENT(MotionBlurControl);

void MotionBlurControl::StartBlur(float amount, float sec) {
  SetEnable(true);
  ChangeAmount(amount, sec, {});
}

void MotionBlurControl::EndBlur(float sec) {
  ChangeAmount(0, sec, bind(this, [this] { SetEnable(false); }));
}

bool MotionBlurControl::ChangeAmount(float amount, float sec, Action callback) {
  if (!motion_blur) return false;
  m_blend.start(motion_blur->blurAmount, amount, sec);
  if (!std::exchange(m_is_changing, true)) end_callback = std::move(callback);
  return true;
}

void MotionBlurControl::SetEnable(bool is_enable) {
  if (motion_blur) motion_blur->set_enabled(is_enable);
}

void MotionBlurControl::SetAmount(float amount) {
  if (motion_blur) motion_blur->blurAmount = amount;
}

void MotionBlurControl::onFrame() {
  if (!m_is_changing || !motion_blur) return;
  m_blend.step(motion_blur->blurAmount);
  m_is_changing = m_blend.isRunning();
  if (!m_is_changing) end_callback.take()();
}
