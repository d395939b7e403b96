/*
 * Runs a loaded puppet: its frame step, its drawing and its answers to touches. Each frame,
 * touches go to the view first; then the model is built up in layers, from motion through
 * expression, drag, sway and tilt to physics, lips and pose. `onFrame` and `onRender` do nothing
 * while the puppet is stopped or any part of it is still loading. Drawing and hit testing share
 * one mapping between canvas and world, used in opposite directions.
 */
#include "models/puppet/lapp_model.h"

#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "models/puppet/model_setting.h"
#include "shared/sound/sound.h"
#include "ui/messages/message_window_base.h"

namespace {

constexpr float kLookDegrees = 30;
constexpr float kLeanDegrees = 10;
constexpr float kTiltDegrees = 90;
constexpr float kSwayWeight = 0.5f;
constexpr float kMouthWeight = 0.8f;
constexpr Color kHitAreaColor{1, 0, 0, 0.5f};

// Between -1 and 1, at `angle` (a second to a whole turn) slowed down by `period`. The callers'
// periods share no beat, so the sway never repeats.
float wave(double angle, double period) { return static_cast<float>(std::sin(angle / period)); }

}  // namespace

void LAppModel::onFrame() {
  if (m_is_stop) return;
  BaseModelEngine::onFrame();
  if (!puppetModel || !is_complete()) return;

  const bool is_typed =
      m_message_window && m_message_window->is_open() && m_message_window->isMsgDispEnd();
  // Noted once: later frames find a time above zero and keep the first one.
  if (is_typed && m_msg_disp_end_time <= 0)
    m_msg_disp_end_time = static_cast<float>(Time::realNow());
  // The slot is emptied before `replay` runs, so a request that is put there meanwhile is not
  // wiped.
  if (m_wait_play_data) replay(*std::exchange(m_wait_play_data, std::nullopt));
  if (!initialized || updating) return;

  if (isTouchOnPuppet()) passTouches();
  updateModel();
}

bool LAppModel::isTouchOnPuppet() const {
  return lastHitCollider && containsText(PUPPET_UI_BOUNDS, lastHitCollider->object()->name());
}

void LAppModel::passTouches() {
  const std::span<const Touch> touches = Input::touches();
  for (const Touch& touch : touches) {
    if (m_view && touch.phase == TouchPhase::Began)
      m_view->touchDown(touch.position, touches.size());
    if (m_view && touch.phase == TouchPhase::Moved) m_view->drag(touch.position, touches.size());
    if (touch.phase != TouchPhase::Ended) continue;
    if (m_view) m_view->touchUp(touch.position);
    // Cleared after `touchUp`, because `flickEvent` turns every flick away once this is null.
    lastHitCollider = nullptr;
  }
}

void LAppModel::updateModel() {
  if (m_view) m_view->update(Input::acceleration());
  // Tested after the view has run, so that a release during its update is caught here.
  if (!puppetModel) return;
  const int64_t elapsed_msec = engine::puppetClockMSec() - startTimeMSec;
  // One turn a second makes a period in `wave` a number of seconds: with 6.5345, a full sway takes
  // 6.5345 seconds.
  const double angle = static_cast<double>(elapsed_msec) / 1000 * glm::radians(360.0);
  // Held back during the load, an idle motion would take the place of the caller's first request.
  if (is_complete() && mainMotionManager.isFinished()) {
    startRandomMotion(LAppDefine::MOTION_GROUP_IDLE, LAppDefine::PRIORITY_IDLE);
  }

  // What motions do lasts into the next frame; the rest is laid over it anew each time.
  PuppetModel& model = *puppetModel;
  model.restoreParameters();
  // Blinking steps in only when the motion manager reports no update. It comes before the save, so
  // it carries over as motions do.
  if (!mainMotionManager.update(model)) eyeBlink.update(model);
  model.saveParameters();

  expressionManager.update(model);
  // Each addition is held to its parameter's range, so their order shows near the ends.
  followDrag();
  sway(angle);
  tilt();
  // Physics follows drag, sway and tilt so that it works from this frame's angles and not the last
  // one's.
  if (physics) physics->update(model);
  if (lipSync) moveLips();
  if (pose) pose->update(model);
  model.update();
}

void LAppModel::followDrag() {
  PuppetModel& model = *puppetModel;
  model.addToParameter(PARAM_ANGLE_X, dragX * kLookDegrees);
  model.addToParameter(PARAM_ANGLE_Y, dragY * kLookDegrees);
  // Leans the head only when the finger is off both axes: a drag of 0.5 across and 1 up adds -15,
  // and a drag straight up adds nothing.
  model.addToParameter(PARAM_ANGLE_Z, dragX * dragY * -kLookDegrees);
  model.addToParameter(PARAM_BODY_X, dragX, kLeanDegrees);
  model.addToParameter(PARAM_EYE_BALL_X, dragX);
  model.addToParameter(PARAM_EYE_BALL_Y, dragY);
}

void LAppModel::sway(double angle) {
  PuppetModel& model = *puppetModel;
  model.addToParameter(PARAM_ANGLE_X, 15 * wave(angle, 6.5345), kSwayWeight);
  model.addToParameter(PARAM_ANGLE_Y, 8 * wave(angle, 3.5345), kSwayWeight);
  model.addToParameter(PARAM_ANGLE_Z, 10 * wave(angle, 5.5345), kSwayWeight);
  model.addToParameter(PARAM_BODY_X, 4 * wave(angle, 15.5345), kSwayWeight);
  // Maps the wave from -1..1 to 0..1. It is set and not added, so it replaces whatever breath a
  // motion gave.
  model.setParameter(PARAM_BREATH, 0.5f + 0.5f * wave(angle, 3.2345));
}

void LAppModel::tilt() {
  PuppetModel& model = *puppetModel;
  model.addToParameter(PARAM_ANGLE_X, accelX * kTiltDegrees, kSwayWeight);
  model.addToParameter(PARAM_ANGLE_Z, accelX * kLeanDegrees, kSwayWeight);
}

void LAppModel::moveLips() {
  if (!Sound::isEnd(m_sound2d)) {
    // The mouth does not follow the sound itself but opens and shuts at a fixed step per frame.
    // From 0 in steps of 0.03, the 34th reaches 1.02, which turns the direction round and is cut
    // to 1.
    lipSyncValue += m_lipcollect;
    if (lipSyncValue < 0 || lipSyncValue > 1) m_lipcollect = -m_lipcollect;
    // Clamping has to come after the range test; before it, the step would never change sign and
    // the mouth would stay open.
    lipSyncValue = clamp01(lipSyncValue);
  } else if (m_sound2d) {
    // An ended sound shuts the mouth. When this branch is not taken for lack of a sound, a value
    // from `setLipSyncValue` stands.
    lipSyncValue = 0;
    if (!m_is_play_motion) endSpeech();
  }
  puppetModel->setParameter(PARAM_MOUTH_OPEN_Y, lipSyncValue, kMouthWeight);
}

void LAppModel::onAppPause(bool paused) {
  if (puppetModel) paused ? puppetModel->saveParameters() : puppetModel->restoreParameters();
}

void LAppModel::onRender(DrawList& list) const {
  if (m_is_stop || !puppetModel || !is_complete()) return;
  // Read from the right: canvas to the unit view, view to the mesh's half size, then to the world.
  // With a half width of 3, a view x of 1 lands 3 units from the object's centre. `screenToCanvas`
  // undoes these steps in reverse, so the two must change together.
  const Mat4 to_world =
      object()->worldMatrix() * composeMatrix({}, {}, Vec3(halfSize(), 1)) * modelMatrix.matrix();
  puppetModel->draw(list, to_world);
  if (LAppDefine::DEBUG_DRAW_HIT_AREA) outlineHitAreas(list, to_world);
}

void LAppModel::outlineHitAreas(DrawList& list, const Mat4& to_world) const {
  // Shifts an edge both across and up, which gives width to level and upright edges alike:
  // (0,0)-(10,0) becomes a quad whose far side is (2,2)-(12,2). These are canvas units, as
  // `to_world` is applied afterwards.
  constexpr Vec2 kThickness{2, 2};
  for (int32_t n = 0; n < m_model_setting->getHitAreasNum(); ++n) {
    const std::optional<Rect> area = puppetModel->boundsOf(m_model_setting->getHitAreaID(n));
    if (!area) continue;
    const Vec2 low = area->min(), high = area->max();
    const std::array<Vec2, 4> corners{low, {high.x, low.y}, high, {low.x, high.y}};
    for (size_t i = 0; i < corners.size(); ++i) {
      // The corners run round the rectangle, and the remainder joins the last one to the first.
      const Vec2 from = corners[i], to = corners[(i + 1) % corners.size()];
      const std::array<QuadVertex, 4> line{{{from}, {to}, {to + kThickness}, {from + kThickness}}};
      list.addQuads(line, to_world, {.material = m_mt_hit_area.get(), .tint = kHitAreaColor});
    }
  }
}

Vec2 LAppModel::screenToCanvas(Vec2 screen_point) const {
  const Ref<Camera> camera = Camera::forLayer(object()->layer());
  if (!camera) return {};
  // A screen point alone has no depth, so it is given the object's own distance from the camera.
  const float distance = camera->worldToScreen(object()->position()).z;
  const Vec3 world = camera->screenToWorld(Vec3(screen_point, distance));
  return modelMatrix.toCanvas(Vec2(object()->worldToLocal(world)) / halfSize());
}

std::optional<Rect> LAppModel::hitArea(std::string_view name) const {
  if (!m_model_setting || !puppetModel) return std::nullopt;
  for (int32_t n = 0; n < m_model_setting->getHitAreasNum(); ++n) {
    if (m_model_setting->getHitAreaName(n) != name) continue;
    // The first area of that name decides, even when the model has no bounds for it.
    return puppetModel->boundsOf(m_model_setting->getHitAreaID(n));
  }
  return std::nullopt;
}

bool LAppModel::hitTest(std::string_view name, float x, float y) const {
  const std::optional<Rect> area = hitArea(name);
  // Points on the edge count as inside, and an area that is not found is never hit.
  return area && area->x <= x && x <= area->max().x && area->y <= y && y <= area->max().y;
}

bool LAppModel::tapEvent(float x, float y) {
  if (hitTest(LAppDefine::HIT_AREA_HEAD, x, y) || hitTest(LAppDefine::HIT_AREA_BODY, x, y)) {
    startRandomMotion(LAppDefine::MOTION_GROUP_TAP_BODY, LAppDefine::PRIORITY_NORMAL);
  }
  // True for a miss as well, so the result does not tell whether the puppet was touched.
  return true;
}

void LAppModel::flickEvent(float x, float y) {
  if (isTouchOnPuppet()) tapEvent(x, y);
}

void LAppModel::shakeEvent() {
  // Priority 3 gets past an idle motion (1) or a tap (2), but a second shake during the first is
  // dropped.
  startRandomMotion(LAppDefine::MOTION_GROUP_SHAKE, LAppDefine::PRIORITY_FORCE);
}
