#pragma once

#include "ui/lists/ctrl_clip.h"

namespace ui::common {

class VariableListItem : public CtrlClipItem {
 public:
  int32_t _index() const { return m_index; }
  void set_index(int32_t index) { m_index = index; }
  virtual bool initialize(int32_t index);

 protected:
  int32_t m_index = 0;
  COMPONENT(VariableListItem, CtrlClipItem);
};

// A short list of items of different heights, with an object for each.
class VariableList : public CtrlClip {
 public:
  int32_t item_count() const { return m_item_count; }
  void setItemCount(int32_t count, bool is_force = false);
  void updateItems() { updateAllItems(m_is_load_atlas); }

  virtual void initScrollPos() { setTarget({}, true, false); }
  // After an item has changed its height.
  virtual void UpdateListItemLength() { createItem(); }
  // The knob of the scroll bar, while it is held, drives the list alone.
  void updateTarget() override {
    if (!isThumbHeld()) CtrlClip::updateTarget();
  }
  void calcLength() override;

 protected:
  bool _initialize() override;
  virtual void createItem();

  // Corrects the measured extent.
  Vec2 m_base_pos;
  Vec2 m_margin;
  int32_t m_item_count = 0;
  Ref<VariableListItem> m_org_item;
  // Item objects may be built: the atlases have arrived, or nothing above loads any.
  bool m_is_load_atlas = false;
  // An item that changes its height while it is being made leaves the placing to the loop.
  bool m_is_creating = false;
  COMPONENT(VariableList, CtrlClip, BIND(m_base_pos, m_margin, m_item_count));
};

}  // namespace ui::common
