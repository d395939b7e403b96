#pragma once

#include "ui/lists/dynamic_list.h"

namespace ui::gacha {

// A list item that opens something on a long press: a touch that stays on it for 0.3 s without
// being dragged 10 or more away opens it once.
class LongPressListItem : public common::DynamicListItem {
 public:
  void notifyPress(bool /*hit*/) override { m_is_press = true; }
  void notifyRelease(bool /*hit*/) override { m_is_over = false; }
  void notifyMouseOver() override;
  void notifyMouseOut() override { m_is_over = false; }
  void notifyScroll() override;
  void onFrame() override;

 protected:
  // Runs once per long press.
  virtual void onLongPress() = 0;
  // While false, a long press waits.
  virtual bool canLongPress() const { return true; }

 private:
  bool m_is_press = false;
  bool m_is_over = false;
  Vec3 m_press_pos;
  COMPONENT(LongPressListItem, DynamicListItem);
};

}  // namespace ui::gacha
