/*
 * Runs one camera move at a time and reports its end through a one-shot callback. A request first
 * checks that the camera has the clip, then ends the move in progress, starts the new clip with
 * its filter counterpart if there is one, and stores the new callback. A per-frame check notices
 * when the camera clip is over; the filter clip has no say in that.
 */
#include "story/explore/explore_camera.h"

namespace Explore {

REGISTER_COMPONENT(Explore_Camera);

namespace {

bool holds(const Ref<Animation>& animation, const std::map<EXPLORE_CAMERA_ANIM, std::string>& list,
           EXPLORE_CAMERA_ANIM anim) {
  const auto found = list.find(anim);
  return animation && found != list.end() && animation->state(found->second);
}

}  // namespace

void Explore_Camera::onCreate() {
  end_callback = {};
  m_animation_end = true;
  m_now_anim = EXPLORE_CAMERA_ANIM::none;
  s_instance = this;
}

void Explore_Camera::onDestroyed() {
  // A newer camera may already have taken the slot, and the older one's end must not clear it.
  if (s_instance == this) s_instance = nullptr;
  OZMComponent::onDestroyed();
}

Ref<Animation> Explore_Camera::camera_animation() {
  if (!m_camera_animation) {
    m_camera_animation = getComponent<Animation>();
    if (m_camera_animation) animList = clipsByMember(m_camera_animation, EXPLORE_CAMERA_ANIM::none);
  }
  return m_camera_animation;
}

Ref<Animation> Explore_Camera::filter_animation() {
  if (!m_filter_animation) {
    const Ref<SceneObject> filter = object()->tryFindChild(link_filter_name);
    m_filter_animation = filter ? filter->getComponentInChildren<Animation>() : nullptr;
    if (m_filter_animation) {
      filterAnimList = clipsByMember(m_filter_animation, EXPLORE_CAMERA_ANIM::none);
    }
  }
  return m_filter_animation;
}

Ref<SceneObject> Explore_Camera::fade() {
  if (!m_fade) m_fade = object()->tryFindChild(fade_name);
  return m_fade;
}

bool Explore_Camera::ChangeAnimation(EXPLORE_CAMERA_ANIM anim, Action callback) {
  const Ref<Animation> camera = camera_animation();
  if (!holds(camera, animList, anim)) return false;
  // Runs the previous move's callback, so the new one is stored only further down; stored earlier,
  // it would fire at once.
  StopAnimation();
  if (!camera->play(animList.at(anim))) return false;
  if (const Ref<Animation> filter = filter_animation(); holds(filter, filterAnimList, anim)) {
    filter->stop();
    filter->play(filterAnimList.at(anim));
  }
  end_callback = std::move(callback);
  m_now_anim = anim;
  m_animation_end = false;
  return true;
}

void Explore_Camera::StopAnimation() {
  const Ref<Animation> camera = camera_animation();
  if (!camera) return;
  camera->stop();
  finish();
}

void Explore_Camera::CalcEndCallback() { finish(); }

void Explore_Camera::finish() {
  m_animation_end = true;
  // Emptied before the call, so a callback that comes back here through `StopAnimation` does not
  // run itself again.
  if (Action callback = std::exchange(end_callback, {})) callback();
}

bool Explore_Camera::SetActiveFade(bool is_active) {
  const Ref<SceneObject> black = fade();
  if (!black) return false;
  black->setActive(is_active);
  return true;
}

void Explore_Camera::onFrame() {
  if (!end_callback) return;
  const Ref<Animation> camera = camera_animation();
  // A missing Animation counts as a finished move, so that the waiting flow goes on.
  if (!camera || !camera->isPlaying()) finish();
}

}  // namespace Explore
