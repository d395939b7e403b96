#include "ui/buttons/event_call_back.h"

#include "engine/input/input.h"

namespace ui::common {

REGISTER_COMPONENT(EventCallBack);

namespace {

// A finger that joins another starts no new press.
bool pressBegins() {
  const auto lands = [](const Touch& touch) {
    return touch.phase == TouchPhase::Began && !touch.isWheel();
  };
  return !Input::touches().empty() && std::ranges::all_of(Input::touches(), lands);
}

}  // namespace

void EventCallBack::setUIButtonMessage(ButtonMessage::Trigger trigger) {
  ButtonMessage::add(object(), trigger, object(), "onEventCallBack");
}

void EventCallBack::onFrame() {
  if (m_is_touchscreen && pressBegins()) onEventCallBack();
}

}  // namespace ui::common
