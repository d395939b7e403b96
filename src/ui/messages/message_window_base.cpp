/*
 * Runs a message window through opening, typing, tapping and closing. `m_state` tells which
 * animation is awaited, and `onFrame` finishes that step once the clip stops, or types on while
 * idle. The front of `m_msg_list` is the message on show: `_set` starts it, `_put` reveals it by
 * time, and a tap either completes it or pops it through `_next`. Each change of the visible text
 * goes through `reveal`, which also switches the next icon.
 */
#include "ui/messages/message_window_base.h"

#include "engine/anim/animation.h"
#include "engine/core/text.h"
#include "engine/input/box_collider.h"
#include "engine/input/relays.h"
#include "shared/sound/sound.h"

namespace ui::common {

REGISTER_COMPONENT(MessageWindowBase);

namespace {

// Moves the end of the shown text past the colour code whose bracket it has reached, the newest of
// this step's, so that none shows in part. An unclosed bracket is plain text.
int32_t pastMarkup(std::u32string_view text, int32_t shown, int32_t newly_shown) {
  // The scan starts at the first character not yet shown, so a code is skipped as soon as it is
  // reached. In "Hi[f00]!" a step to 2 finds the bracket at index 2, its close at 6, and returns
  // 7.
  for (int32_t at = shown; at >= shown - newly_shown; --at) {
    if (at >= std::ssize(text) || text[at] != U'[') continue;
    const size_t close = text.find(U']', at + 1);
    return close == std::u32string_view::npos ? shown : static_cast<int32_t>(close + 1);
  }
  return shown;
}

}  // namespace

void MessageWindowBase::open() {
  if (m_state == STATE::WAIT_OPEN) return;
  // Finishes the running close first. That empties the queue, so messages added while the window
  // was closing are dropped.
  if (m_state == STATE::WAIT_CLOSE) {
    stopAnimation();
    _close_fin();
  }
  if (m_is_open) return;
  m_state = STATE::WAIT_OPEN;
  object()->setActive(true);
  _set();
  // Comes last because without a clip it calls `_open_fin` at once, and a state set after that
  // would leave the window waiting.
  openAnimation();
}

void MessageWindowBase::close() {
  if (m_state == STATE::WAIT_CLOSE) return;
  // Finishes the opening first, since `m_is_open` is still false until then and the check below
  // would ignore the close.
  if (m_state == STATE::WAIT_OPEN) {
    stopAnimation();
    _open_fin();
  }
  if (!m_is_open) return;
  m_state = STATE::WAIT_CLOSE;
  closeAnimation();
}

void MessageWindowBase::setMsg(std::string msg, int32_t voice_id, std::optional<std::string> name) {
  m_msg_list.push_back({std::move(name), std::move(msg), voice_id});
  // Later messages wait for `_next`, and those queued while hidden wait for the `_set` in `open`.
  if (m_msg_list.size() == 1 && !is_hide()) _set();
}

void MessageWindowBase::setName(std::string_view name) {
  if (m_name_lbl) m_name_lbl->set_text(name);
}

void MessageWindowBase::setEnableUIEvent(bool b) {
  const Ref<BoxCollider> collider = m_wnd_obj ? m_wnd_obj->getComponent<BoxCollider>() : nullptr;
  if (collider) collider->set_enabled(b);
}

bool MessageWindowBase::isMsgVoiceEnd() const { return Sound::isEnd(m_msg_voice); }

void MessageWindowBase::onClick() { isMsgDispEnd() ? _next() : _skip(); }

void MessageWindowBase::onFrame() {
  if (m_state == STATE::IDLE) return _updateIdle();
  // Without an animation of its own, its owner tells it when it has opened or closed.
  const Ref<Animation> animation = getComponent<Animation>();
  if (!animation || animation->isPlaying()) return;
  if (m_state == STATE::WAIT_OPEN) return _open_fin();
  if (m_state == STATE::WAIT_CLOSE) return _close_fin();
}

void MessageWindowBase::onDestroyed() {
  _clear();
  OZMComponent::onDestroyed();
}

void MessageWindowBase::openAnimation() {
  if (!playClip(getOpenAnimName())) _open_fin();
}

void MessageWindowBase::closeAnimation() {
  if (!playClip(getCloseAnimName())) _close_fin();
}

bool MessageWindowBase::playClip(std::string_view name) {
  stopAnimation();
  const Ref<Animation> animation = getComponent<Animation>();
  return animation && !name.empty() && animation->play(name);
}

void MessageWindowBase::stopAnimation() {
  if (const Ref<Animation> animation = getComponent<Animation>()) animation->stop();
}

void MessageWindowBase::_init() {
  m_is_autoclose = true;
  // The qualified call keeps an override of `_close_fin` from running during set-up.
  MessageWindowBase::_close_fin();
  if (m_wnd_obj)
    ButtonMessage::add(m_wnd_obj, ButtonMessage::Trigger::OnClick, object(), "onClick");
}

void MessageWindowBase::_clear() {
  setName("");
  m_msg_list.clear();
  m_msg.reset();
  m_msg_text.clear();
  m_msg_idx = 0;
  m_msg_lbl->set_text("");
  releaseVoice();
}

void MessageWindowBase::_open_fin() {
  m_is_open = true;
  m_state = STATE::IDLE;
}

void MessageWindowBase::_close_fin() {
  object()->setActive(false);
  m_is_open = false;
  m_state = STATE::NONE;
  _clear();
}

void MessageWindowBase::_set() {
  // A copy, so the current message outlives its removal from the queue.
  m_msg = isMsgEmpty() ? std::nullopt : std::optional(m_msg_list.front());
  if (m_msg && m_msg->name) setName(*m_msg->name);
  m_msg_text = m_msg ? decodeUtf8(m_msg->msg) : std::u32string();
  m_msg_time = 0;
  reveal(0);
  releaseVoice();
  if (m_msg && m_msg->voice_id > 0) m_msg_voice = Sound::onShotVoice(m_msg->voice_id);
}

void MessageWindowBase::_put() {
  if (isMsgDispEnd()) return;
  int32_t steps = 0;
  // Time left over carries into the next frame: a delta of 0.1 s gives two steps of 1/24 s and
  // keeps about 0.017 s.
  for (m_msg_time += Time::delta(); m_msg_time > MSG_SPEED; m_msg_time -= MSG_SPEED) ++steps;
  // A step that reaches the end shows all of it, brackets or not.
  const int32_t typed = m_msg_idx + steps;
  reveal(typed < textLength() ? pastMarkup(m_msg_text, typed, steps) : typed);
}

void MessageWindowBase::_next() {
  if (isMsgEmpty()) return;
  m_msg_list.pop_front();
  if (!isMsgEmpty()) return _set();
  // Without autoclose the last text stays on screen, and further taps end at the empty check
  // above.
  if (m_is_autoclose) close();
}

void MessageWindowBase::reveal(int32_t count) {
  m_msg_idx = std::min(count, textLength());
  m_msg_lbl->set_text(encodeUtf8(std::u32string_view(m_msg_text).substr(0, m_msg_idx)));
  if (m_next_icon_obj) m_next_icon_obj->setActive(isMsgDispEnd());
}

void MessageWindowBase::releaseVoice() { Sound::release(std::exchange(m_msg_voice, nullptr)); }

}  // namespace ui::common
