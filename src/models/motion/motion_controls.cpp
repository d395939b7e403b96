/*
 * Each frame these components pace a group of animations, keep an idle clip going and turn a
 * model. The rate control notes every clip's speed and every UV tween's length on its first frame,
 * then derives each new rate from those notes, so changes never build on one another. Rate changes
 * and turns work alike: a request stores a target and an update type, and `onFrame` runs the step
 * kept for that type until the target is reached.
 */
#include "models/motion/motion_controls.h"

REGISTER_COMPONENT(AnimationRateControl);
REGISTER_COMPONENT(AnimationController);
REGISTER_COMPONENT(ModelRotateControl);

namespace {

// Keeps how far it has come; a tween without a length keeps its elapsed time.
void retime(TweenBase& tween, float duration) {
  // A tween 1 second into a length of 4 that is cut to 2 moves to 0.5, still a quarter of the way.
  const float old_duration = tween.tween_time;
  tween.tween_time = duration;
  if (old_duration > 0) tween.set_current_time(tween.current_time() * duration / old_duration);
}

}  // namespace

void AnimationRateControl::ChangeRate(float rate, float sec, Action callback) {
  if (!is_start) {
    start_rate = rate;
    return;
  }
  const float diff = rate - update_rate;
  rate_per_sec = diff;
  // Asking for the present rate also ends a change that is under way.
  if (diff == 0) return ChangeUpdate(UPDATE_TYPE::None);
  // From rate 1 to 0 in 2 seconds gives -0.5 per second.
  if (sec > 0) rate_per_sec = diff / sec;
  change_rate = rate;
  end_callback = std::move(callback);
  ChangeUpdate(UPDATE_TYPE::Change);
}

void AnimationRateControl::UpdateChange() {
  const float next = update_rate + rate_per_sec * Time::delta();
  const auto [lo, hi] = std::minmax(update_rate, next);
  // `lo` and `hi` refer to `update_rate` and `next` themselves, so they must be compared before
  // `UpdateRate` writes. The upper end is left out: rising to 1 in steps of 0.25, the step from
  // 0.75 writes 1, and the change ends a frame later.
  if (lo <= change_rate && change_rate < hi) {
    UpdateRate(change_rate);
    // Closed before the callback runs, so that a callback which calls `ChangeRate` does not have
    // its new change switched off.
    ChangeUpdate(UPDATE_TYPE::None);
    end_callback.take()();
    return;
  }
  UpdateRate(next);
}

void AnimationRateControl::UpdateRate(float rate) {
  // `update_rate` begins at -1, which lets an ordinary `start_rate` through on the first frame.
  if (std::exchange(update_rate, rate) == rate) return;
  for (const auto& [state, speed] : animationList) {
    if (state) state->speed = speed * rate;
  }
  for (const auto& [anim, tween_time] : uvAnimatorList) {
    // A tween has a length where a clip has a speed, so the rate divides: 3 seconds at rate 2
    // become 1.5. A rate of 0 cannot divide, so the tween is paused and keeps its length.
    if (anim) anim->Tween.is_pause = rate <= 0;
    if (anim && rate > 0) retime(anim->Tween, tween_time / rate);
  }
}

void AnimationRateControl::onCreate() {
  OZMComponent::onCreate();
  animationList.clear();
  uvAnimatorList.clear();
  updateFunctions[toInt(UPDATE_TYPE::Change)] = &AnimationRateControl::UpdateChange;
  updateType = UPDATE_TYPE::None;
}

void AnimationRateControl::onFirstFrame() {
  for (const Ref<Animation> player : getComponentsInChildren<Animation>()) {
    if (CheckDisable(player->object())) continue;
    for (const Ref<AnimationState> state : player->states())
      animationList.push_back({state, state->speed});
  }
  // Scrolls that are hidden now are taken in too, so that they keep pace once they are shown.
  for (const Ref<UVAnimator> animator : getComponentsInChildren<UVAnimator>(Search::All)) {
    if (CheckDisable(animator->object())) continue;
    for (UVAnimator::Anim& anim : animator->anims())
      uvAnimatorList.push_back({&anim, anim.Tween.tween_time});
  }
  UpdateRate(start_rate);
  is_start = true;
}

void AnimationRateControl::onFrame() {
  const size_t type = toInt(updateType);
  // `None` lies beyond the one-slot table, and the size check is what makes it do nothing.
  if (type < updateFunctions.size() && updateFunctions[type]) (this->*updateFunctions[type])();
}

void AnimationRateControl::onDestroyed() {
  for (const auto& [state, speed] : animationList) {
    if (state) state->speed = speed;
  }
  for (const auto& [anim, tween_time] : uvAnimatorList) {
    if (anim) anim->Tween.tween_time = tween_time;
  }
  OZMComponent::onDestroyed();
}

// With idle play off the idle clip is put on and stopped at once, so the player stands still.
void AnimationController::onFrame() {
  if (!m_anim || m_anim->isPlaying()) return;
  m_anim->stop();
  m_anim->replay(m_idle_name);
  if (!isIdlePlay) m_anim->stop();
}

void ModelRotateControl::ChangeRotate(Quat q_end, float sec) {
  if (sec <= 0) {
    object()->set_rotation(q_end);
    // A turn still under way would overwrite the new rotation on the next frame.
    return ChangeUpdate(UPDATE_TYPE::none);
  }
  forward_start = lookRotation(object()->forward());
  // Of the two quaternions for the rotation, the nearer one turns the short way round.
  forward_end = glm::dot(forward_start, q_end) < 0 ? -q_end : q_end;
  rotate_sec = sec;
  update_time = 0;
  ChangeUpdate(UPDATE_TYPE::rotate);
}

void ModelRotateControl::UpdateRotate() {
  update_time += Time::delta();
  // The last step sets the target itself, so a long frame neither overshoots nor leaves a
  // remainder.
  if (rotate_sec <= 0 || update_time >= rotate_sec) {
    object()->set_rotation(forward_end);
    return ChangeUpdate(UPDATE_TYPE::none);
  }
  const float progress = update_time / rotate_sec;
  // A blend of two unit quaternions is shorter than one and has to be normalized before it is a
  // rotation. It cannot shrink to zero, as `ChangeRotate` picked the end on the near side.
  object()->set_rotation(glm::normalize(forward_start * (1 - progress) + forward_end * progress));
}

void ModelRotateControl::onFirstFrame() {
  updateFunctions().at(toInt(UPDATE_TYPE::rotate)) = &ModelRotateControl::UpdateRotate;
}

void ModelRotateControl::onFrame() {
  // `none` has no slot, and `at` would throw for it.
  if (update_type == UPDATE_TYPE::none) return;
  const UpdateFunction step = updateFunctions().at(toInt(update_type));
  if (step) (this->*step)();
}
