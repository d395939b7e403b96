#pragma once

#include "ui/lists/dynamic_list.h"

namespace ui::gacha {

// A list item that opens something on a long press: a touch that stays on it for 0.3 s without
// being dragged 10 or more away opens it once.
class LongPressListItem : public common::DynamicListItem {
 public:
  void notifyPress(bool hit) override { pressState().is_press = hit; }
  void notifyRelease(bool /*hit*/) override { pressState().is_over = false; }
  void notifyMouseOver() override;
  void notifyMouseOut() override { pressState().is_over = false; }
  void notifyScroll() override;
  void onFrame() override;

 protected:
  // Where an item keeps its press: whether a press began on it, whether the touch is over it, and
  // where the touch came over it. An item whose screen names these otherwise holds its own.
  struct PressState {
    bool& is_press;
    bool& is_over;
    Vec3& press_pos;
  };
  virtual PressState pressState() { return {m_is_press, m_is_over, m_press_pos}; }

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
