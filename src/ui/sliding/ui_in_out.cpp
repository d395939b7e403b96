/*
 * Slides a part in or out by replaying one of two clips and finishes the slide when the object
 * plays nothing more. `ChangeInOut` keeps the caller's callback and `ChangeAnimation` starts the
 * clip, with hiding as the pending action of an Out. `onFrame` or `endAtOnce` then runs both.
 * UI_InOutObject wraps this for screen parts and records at once whether they are open.
 */
#include "ui/sliding/ui_in_out.h"

#include "ui/sliding/ui_animation.h"

REGISTER_COMPONENT(UI_InOut);
REGISTER_COMPONENT(UI_InOutObject);
REGISTER_COMPONENT(UI_InOutBtn);

bool UI_InOut::ChangeInOut(ANIMATION anim, Action callback) {
  // The earlier caller is told before its callback is replaced, or it would never hear of the end.
  m_end_callback.take()();
  m_end_callback = std::move(callback);
  // If the clip is missing but the object is active, `onFrame` runs the callback as soon as
  // nothing plays.
  const bool is_changed = ChangeAnimation(anim);
  // A part that is not stepped never ends a slide that nobody sees, and its caller would wait on.
  if (!object()->activeInHierarchy() && (!is_changed || anim == ANIMATION::Out)) endAtOnce();
  return is_changed;
}

void UI_InOut::endAtOnce() {
  if (const Ref<Animation> animation = getComponent<Animation>()) animation->stop();
  // Hiding comes first, so the callback finds the object in its final state; `onFrame` keeps the
  // same order.
  m_update_action.take()();
  m_end_callback.take()();
}

bool UI_InOut::ChangeAnimation(ANIMATION anim) {
  const Ref<Animation> animation = getComponent<Animation>();
  if (!animation || !animation->replay(clipName(anim))) return false;
  m_animation_stat = anim;
  // Drops the hiding left by an unfinished Out, which would otherwise deactivate the part at the
  // end of a following In.
  m_update_action = nullptr;
  if (anim == ANIMATION::Out) m_update_action = bind(this, &UI_InOut::HideObject);
  if (anim == ANIMATION::In) ShowObject();
  return true;
}

float UI_InOut::GetAnimTime(ANIMATION anim) const {
  const Ref<Animation> animation = getComponent<Animation>();
  const Ref<AnimationState> state = animation ? animation->state(clipName(anim)) : nullptr;
  return state ? state->length() : 0;
}

bool UI_InOut::IsPlaying() const { return isPlayingClip(object()); }

void UI_InOut::ShowObject() {
  if (m_auto_visible) object()->setActive(true);
}

void UI_InOut::HideObject() {
  if (m_auto_visible) object()->setActive(false);
}

void UI_InOut::onFrame() {
  if ((!m_update_action && !m_end_callback) || IsPlaying()) return;
  m_update_action.take()();
  m_end_callback.take()();
}

void UI_InOut::onCreate() {
  // Called only to fill the list of clip names.
  clipName(ANIMATION::In);
  m_update_action = nullptr;
}

std::string UI_InOut::clipName(ANIMATION anim) const {
  // The list has places for In and Out only, so None must leave before the lookup. A clip that was
  // not found leaves an empty name there, and the search is not repeated.
  if (anim == ANIMATION::None) return "";
  if (!m_animation_list) {
    m_animation_list.emplace();
    for (const ANIMATION each : {ANIMATION::In, ANIMATION::Out}) {
      const Ref<AnimationState> state = findClipContaining(object(), enumName(each));
      if (state) m_animation_list->at(toInt(each)) = state->name();
    }
  }
  return m_animation_list->at(toInt(anim));
}

Ref<UI_InOut> UI_InOutObject::inout() const {
  if (!m_inout) m_inout = object()->getOrAddComponent<UI_InOut>();
  return m_inout;
}

void UI_InOutObject::Open(Action callback) {
  is_open = true;
  inout()->ChangeInOut(UI_InOut::ANIMATION::In, std::move(callback));
}

void UI_InOutObject::Close(Action callback) {
  is_open = false;
  inout()->ChangeInOut(UI_InOut::ANIMATION::Out, std::move(callback));
}

void UI_InOutObject::Hide() {
  is_open = false;
  object()->setActive(false);
}
