/*
 * Seats the tagged main camera under this rig and plays clips on two Animation components, one on
 * the camera and one on the rig. The component references are filled by initialize(), so clips can
 * be added and played only after it. A clip that runs out, is stopped or is replaced goes through
 * onAnimationEnd(), which clears the tracked state, stops the event clip and calls the caller
 * back. The billboard components at the end turn their own objects every frame.
 */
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

bool hasClip(const Ref<Animation>& animation, std::string_view name) {
  return animation && !name.empty() && animation->state(name);
}

bool addClip(const Ref<Animation>& animation, std::vector<std::string>& added,
             const std::string& name, const Ptr<AnimationClip>& clip) {
  // Only clips added here get into the list. The remove functions work from that list, so they
  // cannot take away a clip that the component had from elsewhere.
  if (name.empty() || !clip || !animation || hasClip(animation, name)) return false;
  animation->addClip(clip, name);
  added.push_back(name);
  return true;
}

void removeClip(const Ref<Animation>& animation, std::vector<std::string>& added,
                const std::string& name) {
  if (animation) animation->removeClip(name);
  std::erase(added, name);
}

bool isCurrent(const Ref<AnimationState>& state, std::string_view name) {
  return state && state->name() == name;
}

// The end when it is not there.
size_t indexIn(const std::vector<std::string>& added, std::string_view name) {
  return std::ranges::find(added, name) - added.begin();
}

}  // namespace

bool MainCamera::initialize() {
  if (m_is_initialize) return true;
  const Ref<SceneObject> carrier = SceneObject::findWithTag(Camera::kMainTag);
  mp_camera = carrier ? carrier->getComponent<Camera>() : nullptr;
  if (!mp_camera) return false;
  seatOn(*carrier, object());
  m_animation = carrier->getOrAddComponent<Animation>();
  m_event_animation = object()->getOrAddComponent<Animation>();
  mp_fov_conv = carrier->getOrAddComponent<CameraFOVConvertAspect>();
  if (!m_animation || !m_event_animation || !mp_fov_conv) return false;
  // Set last, so a call that failed part of the way can be made again.
  m_is_initialize = true;
  return true;
}

bool MainCamera::isAnimation(std::string_view name) const { return hasClip(m_animation, name); }

bool MainCamera::addAnimation(const std::string& name, const Ptr<AnimationClip>& clip) {
  return addClip(m_animation, m_add_animation_list, name, clip);
}

void MainCamera::removeAnimation(size_t idx) {
  if (idx >= m_add_animation_list.size()) return;
  // By name from here on: the end callback may change the list.
  const std::string name = m_add_animation_list[idx];
  // Stopped while the clip is still on the component, so its end callback runs before the clip and
  // its list entry go.
  if (isCurrent(m_animation_state, name)) stopAnimation();
  removeClip(m_animation, m_add_animation_list, name);
}

void MainCamera::removeAnimation(std::string_view name) {
  // An unknown name gives the list's size, which the index overload refuses.
  removeAnimation(indexIn(m_add_animation_list, name));
}

void MainCamera::removeAllAnimation() {
  // Runs from the back, since a removal shifts only the entries behind it: three clips go as 2, 1,
  // 0. The test sees the value before the decrement, so the unsigned index does not wrap inside
  // the body. If an end callback shortens the list, the range check in removeAnimation() skips the
  // missing places.
  for (size_t idx = m_add_animation_list.size(); idx-- > 0;) removeAnimation(idx);
}

// The name is taken by value, because the previous clip's callback runs before the name is used
// for the last time and could change the caller's string.
bool MainCamera::playAnimation(std::string name, Action end_callback) {
  if (!isAnimation(name)) return false;
  const bool follows_another = static_cast<bool>(m_animation_state);
  // The previous clip is closed before the new state and callback are stored; the other way round,
  // the new callback would be taken and called at once. If the new clip then fails to start, the
  // previous one has ended all the same.
  if (follows_another) onAnimationEnd();
  if (!(follows_another ? m_animation->crossFade(name) : m_animation->play(name))) return false;
  m_animation_state = m_animation->state(name);
  m_animation_end_callback = std::move(end_callback);
  return true;
}

void MainCamera::stopAnimation() {
  if (!m_animation_state) return;
  m_animation->stop();
  onAnimationEnd();
}

void MainCamera::onFrame() {
  // A tracked state with nothing playing means that the clip ran out by itself.
  if (m_is_initialize && m_animation_state && !isPlayingAnimation()) onAnimationEnd();
}

void MainCamera::onAnimationEnd() {
  // Everything is put in order before the callback runs. It may therefore play another camera clip
  // or an event clip without having it ended here, and a stopAnimation() from inside it does
  // nothing.
  m_animation_state = nullptr;
  stopEventAnimation();
  m_animation_end_callback.take()();
}

bool MainCamera::isEventAnimation(std::string_view name) const {
  return hasClip(m_event_animation, name);
}

bool MainCamera::addEventAnimation(const std::string& name, const Ptr<AnimationClip>& clip) {
  return addClip(m_event_animation, m_add_event_animation_list, name, clip);
}

void MainCamera::removeEventAnimation(size_t idx) {
  if (idx >= m_add_event_animation_list.size()) return;
  const std::string name = m_add_event_animation_list[idx];
  if (isCurrent(m_event_animation_state, name)) stopEventAnimation();
  removeClip(m_event_animation, m_add_event_animation_list, name);
}

void MainCamera::removeEventAnimation(std::string_view name) {
  removeEventAnimation(indexIn(m_add_event_animation_list, name));
}

void MainCamera::removeAllEventAnimation() {
  for (size_t idx = m_add_event_animation_list.size(); idx-- > 0;) removeEventAnimation(idx);
}

bool MainCamera::playEventAnimation(std::string_view name) {
  if (!isEventAnimation(name) || !m_event_animation->play(name)) return false;
  m_event_animation_state = m_event_animation->state(name);
  return true;
}

void MainCamera::stopEventAnimation() {
  // Does nothing unless playEventAnimation() started a clip that has not been stopped yet.
  if (!std::exchange(m_event_animation_state, nullptr)) return;
  m_event_animation->stop();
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
  // Moves the rig, not the camera, which follows as its child. So this one works without a camera,
  // unlike the two above.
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
  // The target is taken at the object's own height, so it never pitches: an eye at (3, 5, 4) and
  // an object at height 1 give the target (3, 1, 4).
  object()->lookAt({eye.x, object()->position().y, eye.z});
}
