#include "ui/buttons/list_item_button_events.h"

namespace ui::common {

REGISTER_COMPONENT(ListItemButtonEvents);

void ListItemButtonEvents::onMouseOver() {
  m_parent->onMouseOver();
  ButtonEvents::onMouseOver();
}

void ListItemButtonEvents::onMouseOut() {
  m_parent->onMouseOut();
  ButtonEvents::onMouseOut();
}

void ListItemButtonEvents::onPress() {
  m_parent->onPress();
  ButtonEvents::onPress();
}

void ListItemButtonEvents::onRelease() {
  m_parent->onRelease();
  ButtonEvents::onRelease();
}

}  // namespace ui::common
