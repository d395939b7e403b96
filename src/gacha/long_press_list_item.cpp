/*
 * Turns a touch that stays on a list item into one `onLongPress` call: the notifications keep the
 * press state, and `onFrame` polls it against the press time.
 */
#include "gacha/long_press_list_item.h"

#include "app/input/input_mgr.h"

namespace ui::gacha {

namespace {

constexpr float kLongPressSeconds = 0.3f;
constexpr float kDragDistance = 10;

}  // namespace

void LongPressListItem::notifyMouseOver() {
  // The copy is const but its members are references, so the writes below reach the item's own
  // fields.
  const PressState press = pressState();
  press.is_over = true;
  press.press_pos = inputMgr().getLastPos();
}

void LongPressListItem::notifyScroll() {
  DynamicListItem::notifyScroll();
  const PressState press = pressState();
  if (!press.is_over || inputMgr().isPush()) return;
  if (glm::distance(inputMgr().getLastPos(), press.press_pos) >= kDragDistance)
    press.is_press = press.is_over = false;
}

void LongPressListItem::onFrame() {
  const PressState press = pressState();
  if (!press.is_press || !press.is_over || !canLongPress()) return;
  if (inputMgr().getPressTime() < kLongPressSeconds) return;
  // Both flags fall before the call, so later frames of the same touch return early.
  press.is_press = press.is_over = false;
  onLongPress();
}

}  // namespace ui::gacha
