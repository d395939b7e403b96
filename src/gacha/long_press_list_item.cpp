#include "gacha/long_press_list_item.h"

#include "app/input/input_mgr.h"

namespace ui::gacha {

namespace {

constexpr float kLongPressSeconds = 0.3f;
constexpr float kDragDistance = 10;

}  // namespace

void LongPressListItem::notifyMouseOver() {
  m_is_over = true;
  m_press_pos = inputMgr().getLastPos();
}

void LongPressListItem::notifyScroll() {
  DynamicListItem::notifyScroll();
  if (!m_is_over || inputMgr().isPush()) return;
  if (glm::distance(inputMgr().getLastPos(), m_press_pos) >= kDragDistance)
    m_is_press = m_is_over = false;
}

void LongPressListItem::onFrame() {
  if (!m_is_press || !m_is_over || !canLongPress()) return;
  if (inputMgr().getPressTime() < kLongPressSeconds) return;
  m_is_press = m_is_over = false;
  onLongPress();
}

}  // namespace ui::gacha
