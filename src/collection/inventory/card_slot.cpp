/*
 * Tells a long press from a drag: a press stores its start position, and the frame update then
 * either drops it once the pointer has moved too far or reports it once it has lasted long enough.
 */
#include "collection/inventory/card_slot.h"

#include "app/input/input_mgr.h"

REGISTER_COMPONENT(ui::card::CardSlot);

namespace ui::card {
namespace {

constexpr float kLongPressSeconds = 0.3f;
// Compared with a squared length, which spares the root: a move of (6, 8) gives 36 + 64 = 100 and
// already counts as a drag.
constexpr float kDragDistanceSquared = 100;

}  // namespace

void CardSlot::OnPressSlot(Ref<SceneObject> /*button*/) {
  m_is_pressed = true;
  m_press_pos = inputMgr().getLastPos();
}

void CardSlot::onFrame() {
  if (!m_is_pressed) return;
  const Vec3 moved = inputMgr().getLastPos() - m_press_pos;
  if (glm::dot(moved, moved) >= kDragDistanceSquared) {
    m_is_pressed = false;
  } else if (inputMgr().getPressTime() >= kLongPressSeconds) {
    // Cleared before the callback, so one press reports once however long it is held.
    m_is_pressed = false;
    m_long_press_callback(m_index);
  }
}

}  // namespace ui::card
