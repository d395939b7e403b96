#include "models/camera/main_camera.h"

REGISTER_COMPONENT(LookAt2DCamera);
REGISTER_COMPONENT(LookAtCameraPos);
REGISTER_COMPONENT(LookAtCameraPosYOnly);

namespace {

void seatOn(SceneObject& object, Ref<SceneObject> parent) {
  object.setParent(parent);
  object.set_localPosition({});
  object.set_localRotation({});
}

}  // namespace

bool MainCamera::Clips::add(const std::string& name, const Ptr<AnimationClip>& clip) {
  if (!player || name.empty() || !clip || has(name)) return false;
  player->addClip(clip, name);
  added.push_back(name);
  return true;
}

void MainCamera::Clips::remove(std::string name) {
  if (player) player->removeClip(name);
  std::erase(added, name);
}

bool MainCamera::Clips::stop() {
  if (!std::exchange(current, nullptr)) return false;
  player->stop();
  return true;
}

bool MainCamera::initialize() {
  if (mp_fov_conv) return true;
  const Ref<SceneObject> carrier = SceneObject::findWithTag(Camera::kMainTag);
  mp_camera = carrier ? carrier->getComponent<Camera>() : nullptr;
  if (!mp_camera) return false;
  seatOn(*carrier, object());
  m_moves.player = carrier->getOrAddComponent<Animation>();
  m_events.player = object()->getOrAddComponent<Animation>();
  mp_fov_conv = carrier->getOrAddComponent<CameraFOVConvertAspect>();
  return true;
}

void MainCamera::removeAnimation(size_t idx) {
  if (idx >= m_moves.added.size()) return;
  // By name from here on: the end callback may change the list.
  const std::string name = m_moves.added[idx];
  if (m_moves.isCurrent(idx)) stopAnimation();
  m_moves.remove(name);
}

void MainCamera::removeAllAnimation() {
  for (size_t idx = m_moves.added.size(); idx-- > 0;) removeAnimation(idx);
}

bool MainCamera::playAnimation(std::string name, Action end_callback) {
  if (!isAnimation(name)) return false;
  const bool follows_another = static_cast<bool>(m_moves.current);
  if (follows_another) onAnimationEnd();
  if (!(follows_another ? m_moves.player->crossFade(name) : m_moves.player->play(name)))
    return false;
  m_moves.current = m_moves.player->state(name);
  m_animation_end_callback = std::move(end_callback);
  return true;
}

void MainCamera::stopAnimation() {
  if (m_moves.stop()) onAnimationEnd();
}

void MainCamera::onFrame() {
  if (m_moves.current && !isPlayingAnimation()) onAnimationEnd();
}

void MainCamera::onAnimationEnd() {
  m_moves.current = nullptr;
  stopEventAnimation();
  m_animation_end_callback.take()();
}

void MainCamera::removeEventAnimation(size_t idx) {
  if (m_events.isCurrent(idx)) stopEventAnimation();
  if (idx < m_events.added.size()) m_events.remove(m_events.added[idx]);
}

void MainCamera::removeAllEventAnimation() {
  for (size_t idx = m_events.added.size(); idx-- > 0;) removeEventAnimation(idx);
}

bool MainCamera::playEventAnimation(std::string_view name) {
  if (!isEventAnimation(name) || !m_events.player->play(name)) return false;
  m_events.current = m_events.player->state(name);
  return true;
}

bool MainCamera::setPosition(Vec3 position) {
  if (!canBePlaced()) return false;
  mp_camera_trans()->set_position(position);
  return true;
}

bool MainCamera::lookAtTargetPos(Vec3 target_position) {
  if (!canBePlaced()) return false;
  mp_camera_trans()->lookAt(target_position);
  return true;
}

bool MainCamera::setParent(Ref<SceneObject> parent) {
  if (isPlayingAnimation()) return false;
  seatOn(*object(), parent);
  return true;
}

void LookAtCameraPos::onFrame() {
  if (const Ref<Camera> camera = Camera::main()) object()->lookAt(camera->object()->position());
}

void LookAtCameraPosYOnly::onFrame() {
  const Ref<Camera> camera = Camera::main();
  if (!camera) return;
  const Vec3 eye = camera->object()->position();
  object()->lookAt({eye.x, object()->position().y, eye.z});
}
