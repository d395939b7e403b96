/*
 * Finds a clip by a part of its name, plays it, and polls each frame for its end. The full name is
 * kept once found, and the callback waits in `m_end_callback` until `onFrame` or `StopAnimation`
 * takes it.
 */
#include "ui/sliding/ui_animation.h"

#include "engine/core/text.h"

REGISTER_COMPONENT(UI_Animation);

Ref<AnimationState> findClipContaining(Ref<SceneObject> obj, std::string_view fragment) {
  const Ref<Animation> animation = obj->getComponent<Animation>();
  // An empty fragment would match the first clip, whatever its name.
  if (!animation || fragment.empty()) return nullptr;
  for (const Ref<AnimationState>& state : animation->states()) {
    if (containsText(state->name(), fragment)) return state;
  }
  return nullptr;
}

bool isPlayingClip(Ref<SceneObject> obj) {
  const Ref<Animation> animation = obj->getComponent<Animation>();
  return animation && animation->isPlaying();
}

bool UI_Animation::Initialize(std::string_view name) {
  const Ref<AnimationState> state = findClipContaining(object(), name);
  if (!state) return false;
  m_anim_name = state->name();
  return true;
}

// Before it has ever been active, its own name is looked up on the spot.
Ref<AnimationState> UI_Animation::anim_state() const {
  const Ref<Animation> animation = getComponent<Animation>();
  if (!animation) return nullptr;
  if (m_anim_name.empty()) return findClipContaining(object(), m_name);
  return animation->state(m_anim_name);
}

bool UI_Animation::PlayAnimation(Action callback, float start_time) {
  const Ref<AnimationState> state = anim_state();
  if (!state) return false;
  // With a clip of length 2, a start time of 5 becomes 2. Zero leaves the state's time as it is.
  if (start_time > 0) state->time = std::min(start_time, state->length());
  getComponent<Animation>()->play(state->name());
  object()->setActive(true);
  m_end_callback = std::move(callback);
  return true;
}

void UI_Animation::StopAnimation(bool is_end_call) {
  if (const Ref<AnimationState> state = anim_state())
    getComponent<Animation>()->stop(state->name());
  // Otherwise the callback is kept, and `onFrame` runs it once the object plays nothing.
  if (is_end_call) m_end_callback.take()();
}

void UI_Animation::onFrame() {
  // Another clip on the same object delays this too. The member is emptied before the call, so the
  // callback may start a new animation with its own callback.
  if (m_end_callback && !isPlayingClip(object())) m_end_callback.take()();
}
