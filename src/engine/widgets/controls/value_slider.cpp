/*
 * Turns a press or drag on the track into a value from 0 to 1, then moves the thumb, stretches the
 * fill and announces the value if it changed.
 */
#include "engine/widgets/controls/value_slider.h"

#include "engine/input/pointer.h"
#include "engine/render/camera.h"

namespace engine {

REGISTER_COMPONENT(ValueSlider);

void ValueSlider::set_value(float value) {
  const float previous = std::exchange(m_value, clamp01(value));
  showValue();
  if (m_value == previous) return;
  (eventReceiver ? eventReceiver : object())->sendMessage(functionName, m_value);
  changed(m_value);
}

void ValueSlider::OnPress(bool isDown) {
  if (isDown) followFinger();
}

void ValueSlider::followFinger() {
  const Ref<Camera> camera = Camera::forLayer(object()->layer());
  if (!enabled() || !camera || length <= 0) return;
  const Vec3 finger = camera->screenToWorld(Vec3(Pointer::currentPosition(), 0));
  // Local x 0 is the track's centre, so with a length of 300 a finger at 75 gives 75 / 300 + 0.5 =
  // 0.75.
  set_value(object()->worldToLocal(finger).x / length + 0.5f);
}

void ValueSlider::showValue() {
  if (thumb) thumb->setLocalX((m_value - 0.5f) * length);
  if (!fill) return;
  const Vec3 size = fill->localScale();
  fill->set_localScale({m_value * length, size.y, size.z});
}

}  // namespace engine
