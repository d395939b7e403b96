#pragma once

#include "ui/lists/grid_list.h"

namespace ui::common {

class DynamicPicker;

// A picker's row. It draws in `updateItem`, and shows or hides its selected look in `notifySelect`.
class DynamicPickerItem : public IndexedItem {
 public:
  void set_owner(Ref<DynamicPicker> owner) { m_owner = owner; }
  bool isSelectItem() const;

  void notifyClick(bool hit) override;
  void notifyScroll() override;
  virtual void notifySelect(bool /*selected*/) {}

 protected:
  Ref<DynamicPicker> m_owner;
  bool m_is_select = false;
  COMPONENT(DynamicPickerItem, IndexedItem);
};

// An item that is chosen when the picker comes to rest on it or when it is tapped, and that
// redraws its panel after each and as it scrolls.
class ChoosablePickerItem : public DynamicPickerItem {
 public:
  void notifySelect(bool selected) override;
  void notifyClick(bool hit) override;
  void notifyScroll() override;

 protected:
  virtual void choose(bool tapped) = 0;
  virtual void PanelSelect() = 0;
  COMPONENT(ChoosablePickerItem, DynamicPickerItem);
};

// A list that always comes to rest on a whole item: the selected one, at the place where the
// template puts its item.
class DynamicPicker : public GridList {
 public:
  int32_t item_select_index() const {
    return m_item_select_index_x + m_item_count_x * m_item_select_index_y;
  }
  int32_t item_select_index_x() const { return m_item_select_index_x; }
  int32_t item_select_index_y() const { return m_item_select_index_y; }

  using CtrlClip::setTarget;
  void setTarget(Vec3 target, bool is_clamp, bool is_scroll) override;
  void applyScroll() override;
  void calcLength() override;

 protected:
  bool _initialize() override;
  void createShowItem() override;
  bool isSnapping() const override { return true; }

  int32_t m_item_select_index_x = 0;
  int32_t m_item_select_index_y = 0;
  COMPONENT(DynamicPicker, GridList);
};

// A picker whose objects keep their items for as long as those stay in view.
class Present_DynamicList : public DynamicPicker {
 public:
  // The place of one item.
  class ItemInfo {
   public:
    ItemInfo(int32_t idx, Vec3 p) : index(idx), pos(p) {}
    int32_t index;
    Vec3 pos;
  };

  void applyScroll() override;

 private:
  // One for each object, in order, from the first column and row of the window.
  std::vector<ItemInfo> windowItemInfos() const;
  static void moveTo(IndexedItem& item, const ItemInfo& info);

  COMPONENT(Present_DynamicList, DynamicPicker);
};

}  // namespace ui::common
