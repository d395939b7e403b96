/*
 * Turns touches and device movement into gaze, taps, flicks and shakes of a puppet. The input
 * component passes on press, drag and release; the view turns them into a gaze target and events,
 * and update() moves the gaze and tilt towards their targets each time it runs.
 */
#include "models/puppet/puppet_touch.h"

#include "engine/input/input.h"
#include "models/puppet/lapp_model.h"
#include "shared/global/global.h"

REGISTER_COMPONENT(LAppInputForWidgets);

namespace {

constexpr float kFlickPixels = 100;
// The share of the way that is left after a second.
constexpr float kGazeLag = 0.002f;
constexpr float kTiltLag = 0.05f;
// Changes of acceleration add up and fade each frame; above the threshold they are a shake.
constexpr float kShakeMemory = 0.7f;
// A steady change of 1 per frame levels off at 1 / (1 - 0.7) = 3.3 and stays below this; one of
// 1.5 passes it on the fifth frame.
constexpr float kShakeThreshold = 4;

Vec3 firstTouch() {
  return Input::touches().empty() ? Vec3() : Vec3(Input::touches().front().position, 0);
}

template <class T>
T follow(T value, T target, float lag) {
  // Raising the lag to the elapsed time makes the speed independent of the frame rate. With 0.05,
  // half a second leaves about 0.22 of the way and a full second 0.05.
  return glm::mix(target, value, std::pow(lag, Time::realDelta()));
}

}  // namespace

void LAppInputForWidgets::onFirstFrame() {
  const Ref<BoxCollider> collider = getComponent<BoxCollider>();
  collider->size = {Global::UISCREEN_W(), Global::UISCREEN_H(), collider->size.z};
}

void LAppInputForWidgets::OnPress(bool is_pressed) {
  (is_pressed ? OnPressTouch : OnReleaseTouch)(firstTouch());
}

void LAppInputForWidgets::OnDrag() { OnMoveTouch(firstTouch()); }

void LAppInputForWidgets::Clear() {
  OnPressTouch.clear();
  OnReleaseTouch.clear();
  OnMoveTouch.clear();
}

void LAppView::touchDown(Vec2 position, size_t touch_count) {
  // Holds the start while the touch can still become a tap or a flick.
  m_touch_start = touch_count == 1 ? std::optional(position) : std::nullopt;
  lookAt(position);
}

void LAppView::drag(Vec2 position, size_t touch_count) {
  if (touch_count != 1) return;
  lookAt(position);
  if (!m_touch_start || glm::distance(position, *m_touch_start) < kFlickPixels) return;
  // Taking the start here lets one touch give one flick, and keeps touchUp() from adding a tap.
  const Vec2 start = m_model->screenToCanvas(*std::exchange(m_touch_start, std::nullopt));
  m_model->flickEvent(start.x, start.y);
}

void LAppView::touchUp(Vec2 position) {
  m_gaze_target = {};
  if (!std::exchange(m_touch_start, std::nullopt)) return;
  const Vec2 point = m_model->screenToCanvas(position);
  m_model->tapEvent(point.x, point.y);
}

void LAppView::lookAt(Vec2 position) {
  const Ptr<PuppetModel>& puppet = m_model->getPuppetModel();
  if (!puppet) return;
  const Vec2 half = puppet->canvasSize() / 2.0f;
  const Vec2 eyes =
      m_model->hitArea(LAppDefine::HIT_AREA_HEAD).value_or(Rect{half.x, half.y}).center();
  // The y axis is flipped, and both axes are divided by half the width. On a canvas 800 wide, 200
  // right of the eyes and 100 above them gives (0.5, 0.25).
  const Vec2 way = (m_model->screenToCanvas(position) - eyes) * Vec2(1, -1) / half.x;
  m_gaze_target = glm::clamp(way, LAppDefine::VIEW_LOGICAL_LEFT, LAppDefine::VIEW_LOGICAL_RIGHT);
}

void LAppView::update(Vec3 acceleration) {
  // A touch that ends over another collider is not reported here.
  if (Input::touches().empty()) m_gaze_target = {};
  m_gaze = follow(m_gaze, m_gaze_target, kGazeLag);
  m_model->setDrag(m_gaze.x, m_gaze.y);
  m_tilt = follow(m_tilt, acceleration, kTiltLag);
  m_model->setAccel(m_tilt.x, m_tilt.y, m_tilt.z);

  // The first call compares the acceleration with itself, so it adds no shake.
  const Vec3 before = std::exchange(m_last_acceleration, acceleration).value_or(acceleration);
  m_shaking = m_shaking * kShakeMemory + glm::distance(before, acceleration);
  if (m_shaking > kShakeThreshold) {
    m_shaking = 0;
    m_model->shakeEvent();
  }
}
