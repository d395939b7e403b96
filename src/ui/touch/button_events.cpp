/*
 * Turns touches into sounds, effects and messages, at once or after a hold, and runs a callback on
 * destruction. The hold works in two stages: the input handlers start, arm or cancel it, and
 * onFrame adds up the time and sends. Two flags carry this, one for a hold in progress and one for
 * a message that may go out.
 */
#include "ui/touch/button_events.h"

#include "fx/game/effect_mgr.h"
#include "shared/log/dbg.h"
#include "shared/sound/sound.h"

namespace ui::common {

REGISTER_COMPONENT(ButtonEvents);

void ButtonEvents::whenSetUp(void (ButtonEvents::*notice)()) {
  // Calling through the member pointer still dispatches virtually, so overrides in subclasses are
  // reached.
  if (m_is_set_up) std::invoke(notice, *this);
}

void ButtonEvents::onEvent(const EventData& event) {
  if (event.se_id != kNoSound) Sound::onShotSE(event.se_id, event.se_vol);
  if (!event.fx_name.empty()) EffectMgr::Instance()->create2DAsync(event.fx_name, object());
  // Iterating over a copy keeps the loop valid when a receiver changes the list.
  for (const Notify& notify : std::vector(event.notify_list)) notifyEvent(notify);
}

void ButtonEvents::notifyEvent(const Notify& notify) {
  if (notify.func_name.empty() || !notify.target) return;
  notify.target->sendMessage(notify.func_name, object());
}

}  // namespace ui::common

REGISTER_COMPONENT(UIHoldButtonMessage);

void UIHoldButtonMessage::onFirstFrame() {
  mHoldtime_ct = 0;
  mPresstime = Time::now();
}

void UIHoldButtonMessage::onFrame() {
  // Adds the time since the last reading and moves the reading on. With a holdtime of 1 and frames
  // 0.5 apart, the second frame sends.
  if (mIsHolding) mHoldtime_ct += Time::now() - std::exchange(mPresstime, Time::now());
  if (mIsSend && mHoldtime_ct >= holdtime) {
    Dbg::Log(fmt::format("HoldTime:{}", mHoldtime_ct));
    // Cancelling first limits a hold to one message, and a hold that the receiver starts is not
    // wiped out afterwards.
    cancel();
    send();
  }
  // A release that came too early is dropped here, one frame after it armed the message.
  if (!mIsHolding) cancel();
}

void UIHoldButtonMessage::OnHover(bool is_over) {
  if (!enabled()) return;
  // The hover ends right after a release, which may just have armed the message: that one keeps
  // its count.
  if (!is_over && !mIsHolding) return;
  if (!is_over) {
    Dbg::Log("HoldTime_stop: HoverOut");
    cancel();
  } else if (trigger == Trigger::OnMouseOver) {
    Dbg::Log("HoldTime_begin: on_Hover");
    beginHold(true);
  }
  mHoldtime_ct = 0;
  mPresstime = Time::now();
}

void UIHoldButtonMessage::OnPress(bool is_down) {
  if (!enabled()) return;
  mPresstime = Time::now();
  if (is_down) {
    if (trigger == Trigger::OnMouseOver) return;
    Dbg::Log(trigger == Trigger::OnPress ? "HoldTime_begin: on_press"
                                         : "HoldTime_begin: on_release");
    beginHold(trigger == Trigger::OnPress);
  } else if (trigger == Trigger::OnRelease) {
    Dbg::Log("HoldTime_stop: on_release");
    // Arms the message only if the hold is still running; after a drag or hover that cancelled it,
    // the release sends nothing.
    mIsSend = std::exchange(mIsHolding, false);
  } else {
    Dbg::Log("HoldTime_stop: release");
    cancel();
  }
}

void UIHoldButtonMessage::OnDrag(Vec2 delta) {
  if (!enabled() || delta.y <= 0) return;
  cancel();
  mPresstime = Time::now();
}

void UIHoldButtonMessage::beginHold(bool is_armed) {
  mIsHolding = true;
  mIsSend = is_armed;
  mHoldtime_ct = 0;
  mPresstime = Time::now();
}

void UIHoldButtonMessage::cancel() {
  mIsHolding = mIsSend = false;
  mHoldtime_ct = 0;
}

void UIHoldButtonMessage::send() {
  if (functionName.empty()) return;
  if (!target) target = object();
  if (includeChildren) {
    target->broadcastMessage(functionName, object());
  } else {
    target->sendMessage(functionName, object());
  }
}

void EventCall::set(int32_t evt, Action cb) {
  if (evt >= 0 && evt < sizeof_EVENT) callbacks[evt] = cb;
}

void EventCall::call(int32_t evt) {
  if (evt >= 0 && evt < sizeof_EVENT) callbacks[evt]();
}

void EventCall::onDestroyed() {
  // The callback runs before the base class does its own part.
  call(DESTROY);
  OZMComponent::onDestroyed();
}
