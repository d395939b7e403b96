/*
 * Drives the animated parts of the explore screen: sliding panels, the talk window, speed lines,
 * the event mark and two small helpers for cleaning up and hiding. The panels, lines and mark
 * start a clip, leave a follow-up step in a `PendingStep` and poll it every frame with their
 * Animation. The talk window instead moves through Talk, Wait and Close, with a tap on the stage
 * and the end of its closing animation as the triggers.
 */
#include "story/explore/explore_parts.h"

#include "assets/pictures/texture_mgr.h"
#include "engine/widgets/texture_widget.h"
#include "shared/text/str_table.h"
#include "story/explore/explore_stage_action.h"

namespace Explore {

REGISTER_COMPONENT(Explore_InOut);
REGISTER_COMPONENT(Explore_NPCMsgWindow);
REGISTER_COMPONENT(Explore_ConcertLine);
REGISTER_COMPONENT(Explore_EventMark);
REGISTER_COMPONENT(Explore_DeleteAddChild);
REGISTER_COMPONENT(Explore_AnimEndHide);

// Explore_InOut

void Explore_InOut::onCreate() {
  animationList = clipsByMember(getComponent<Animation>(), IN_OUT_ANIMATION::None);
}

bool Explore_InOut::CheckEnable(IN_OUT_TYPE type) const {
  return std::ranges::count(inoutEnbaleList, type) > 0;
}

bool Explore_InOut::ChangeInOut(IN_OUT_TYPE type, IN_OUT_ANIMATION anim) {
  // A part that does not list this type stays as it is and answers false.
  return CheckEnable(type) && ChangeAnimation(anim);
}

bool Explore_InOut::ChangeAnimation(IN_OUT_ANIMATION anim) {
  const Ref<Animation> animation = getComponent<Animation>();
  const auto clip = animationList.find(anim);
  if (!animation || clip == animationList.end() || !animation->state(clip->second)) return false;
  // An earlier Out leaves the object inactive, so it is shown again before its clip is played.
  if (anim == IN_OUT_ANIMATION::In) ShowObject();
  animation->stop();
  animation->play(clip->second);
  if (anim == IN_OUT_ANIMATION::Out) {
    update_action.set(bind(this, &Explore_InOut::HideObject));
  } else {
    // Drops the hide left by an Out that was cut short; otherwise the part could slide in and then
    // vanish.
    update_action.clear();
  }
  return true;
}

void Explore_InOut::onFrame() { update_action.poll(getComponent<Animation>()); }

// Explore_NPCMsgWindow

std::string Explore_NPCMsgWindow::StrInfo::GetComment() const {
  return StrTable::format(main, sub, str);
}

void Explore_NPCMsgWindow::setMessage(const std::string& chr_img_path, const std::string& name,
                                      int32_t voice_id, const std::string& comment) {
  // The text is set first, but the window opens only from `show`, once the picture load has
  // answered. A load that yields no picture hides the picture object and still opens the window.
  setMsg(comment, voice_id, name);
  const auto show = [this](Ptr<Texture> picture) {
    if (m_chr_img) {
      if (picture) m_chr_img->set_texture(picture);
      m_chr_img->object()->setActive(bool(picture));
    }
    open();
  };
  // A speaker without a picture is still heard.
  if (chr_img_path.empty()) return show(nullptr);
  TextureMgr::loadAsync(chr_img_path, bind(this, show));
}

// Each message counts its own time on display: one that was read for long before a tap does not
// cut the next one short.
void Explore_NPCMsgWindow::_set() {
  MessageWindowBase::_set();
  m_TimeCount = 0;
}

void Explore_NPCMsgWindow::_updateIdle() {
  _put();
  // Time counts only once the whole text is on display, and it goes on counting while `m_Wait`
  // holds the message back.
  if (!isMsgDispEnd()) return;
  m_TimeCount += Time::delta();
  if (m_Wait) return;
  const int32_t voice_id = isMsgEmpty() ? 0 : m_msg_list.front().voice_id;
  // Without a voice the message stands for more than `c_end_delay`: at 0.9 seconds it stays, at
  // 1.1 it moves on. With a voice, the voice's end decides and the time is ignored.
  if (voice_id < 1 ? m_TimeCount <= c_end_delay : !isMsgVoiceEnd()) return;
  if (!m_MessageEnd_callback) return;
  m_TimeCount = 0;
  // The callback is taken out before it runs, so it can register the one for the next message.
  std::exchange(m_MessageEnd_callback, {})();
}

void Explore_NPCMsgWindow::_close_fin() {
  MessageWindowBase::_close_fin();
  m_Wait = false;
  m_TimeCount = 0;
  if (Action callback = std::exchange(m_Close_callback, {})) callback();
}

void Explore_NPCMsgWindow::EndCallback() {
  switch (m_update_type) {
    case UPDATE_TYPE::Talk: {
      if (Callback<bool()> talk_end = std::exchange(m_TalkEnd_callback, {})) talk_end();
      m_update_type = UPDATE_TYPE::Wait;
      const Ref<Explore_StageAction> stage = Explore_StageAction::getInstance();
      // Without a stage no tap can arrive, so the window steps straight on from Wait to closing.
      if (!stage) return EndCallback();
      return stage->set_touch_callback(bind(this, &Explore_NPCMsgWindow::EndCallback));
    }
    case UPDATE_TYPE::Wait:
      // The state and the close callback are set before `close()`, since `_close_fin` comes back
      // through that callback and must find Close here.
      m_update_type = UPDATE_TYPE::Close;
      SetCloseCallback(bind(this, &Explore_NPCMsgWindow::EndCallback));
      return close();
    case UPDATE_TYPE::Close:
      if (Action end = std::exchange(m_End_callback, {})) end();
      return SetActive(false);
    default: return;
  }
}

// Explore_ConcertLine

Ref<Animation> Explore_ConcertLine::alpha_animation() {
  // The outer optional records that the search was made, so a missing Animation is remembered as
  // well and not searched for again.
  if (!m_alpha_animation) {
    m_alpha_animation = object()->getComponentInChildren<Animation>(Search::All);
    animationList = clipsByMember(*m_alpha_animation, ANIMATION_TYPE::none);
  }
  return *m_alpha_animation;
}

bool Explore_ConcertLine::ChangeAnimation(ANIMATION_TYPE anim) {
  // Must come before the lookup, because this call also fills `animationList`.
  const Ref<Animation> animation = alpha_animation();
  const auto clip = animationList.find(anim);
  if (!animation || clip == animationList.end() || !animation->state(clip->second)) return false;
  animation->stop();
  return animation->play(clip->second);
}

void Explore_ConcertLine::onFirstFrame() { ChangeAnimation(ANIMATION_TYPE::_in); }

void Explore_ConcertLine::CallEnd() {
  ChangeAnimation(ANIMATION_TYPE::_out);
  // Set even if no fade-out clip could be started, so the removal does not depend on that clip
  // being there.
  animend_callback.set(bind(this, &Explore_ConcertLine::EndCallback));
}

void Explore_ConcertLine::onFrame() { animend_callback.poll(alpha_animation()); }

// Explore_EventMark

bool Explore_EventMark::CallAnimation() {
  const Ref<Animation> animation = getComponent<Animation>();
  if (!animation) return false;
  SetActive(true);
  animation->stop();
  animation->play();
  animend_callback.set(bind(this, &Explore_EventMark::EndCallback));
  return true;
}

void Explore_EventMark::onFrame() { animend_callback.poll(getComponent<Animation>()); }

// Explore_DeleteAddChild

void Explore_DeleteAddChild::onCreate() { avoidDeleteList = object()->children(); }

void Explore_DeleteAddChild::DeleteAddChild() {
  for (const Ref<SceneObject>& child : object()->children()) {
    if (std::ranges::count(avoidDeleteList, child) == 0) destroy(child);
  }
}

// Explore_AnimEndHide

void Explore_AnimEndHide::onEnabled() {
  if (const Ref<Animation> animation = getComponent<Animation>()) animation->play();
}

void Explore_AnimEndHide::onDisabled() {
  if (const Ref<Animation> animation = getComponent<Animation>()) animation->stop();
}

void Explore_AnimEndHide::onFrame() {
  const Ref<Animation> animation = getComponent<Animation>();
  // Without an Animation there is nothing to wait for, so the object hides on its first frame.
  if (!animation || !animation->isPlaying()) object()->setActive(false);
}

}  // namespace Explore
