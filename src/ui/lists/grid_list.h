#pragma once

#include "ui/lists/ctrl_clip.h"

namespace ui::common {

// What the lists and the picker share: a grid of equal items, of which only a window a little
// larger than the view exists as objects. They are clones of one item that the template gives it.
// It keeps a scroll position of its own, and moves the objects instead of its content.
class GridList : public CtrlClip {
 public:
  // The first visible item.
  int32_t item_index() const { return m_item_index_x + m_item_count_x * m_item_index_y; }
  int32_t item_index_x() const { return m_item_index_x; }
  int32_t item_index_y() const { return m_item_index_y; }
  int32_t item_count() const { return m_item_count; }
  int32_t item_count_x() const { return m_item_count_x; }
  // One even without items.
  int32_t item_count_y() const;
  int32_t item_show_count() const { return m_item_show_count; }
  int32_t item_show_count_x() const { return m_item_show_count_x; }
  int32_t item_show_count_y() const { return m_item_show_count_y; }

  // Unforced, they do nothing when nothing changes.
  void setItemCount(int32_t count, bool is_force = false);
  void setItemCount(int32_t count_x, int32_t count, bool is_force = false);
  // Redraws every object, for when the data have changed.
  void updateItems() { updateAllItems(m_is_load_atlas); }

  // Indexes outside the list go to its nearer end.
  virtual void setItemIndex(int32_t index, bool is_scroll);
  virtual void setItemIndex(int32_t x, int32_t y, bool is_scroll);

  using CtrlClip::setTarget;
  void setTarget(Vec3 target, bool is_clamp, bool is_scroll) override;
  Vec3 getScrollPos() const override { return m_pos; }
  void setScrollPos(Vec3 pos) override { m_pos = pos; }
  void updateTarget() override;
  void updateScroll() override;

 protected:
  // An item of the window, and its offset from the first item's place.
  struct Slot {
    int32_t index;
    Vec2 offset;
  };
  // What a slot past the last item shows.
  enum class Spare { EarlierItem, OwnIndex };

  // For `_initialize`, once it has found the item to clone.
  bool initializeWith(Ref<IndexedItem> org_item, std::string_view class_name);
  virtual void createShowItem() = 0;
  // Whether an unforced count changes nothing: the values are put into their ranges first.
  virtual bool keepsItemCount(int32_t count_x, int32_t count) const;
  // The objects are built as soon as items may be, so the array exists from then on.
  bool hasItemArray() const { return m_is_load_atlas; }
  virtual void calcItemIndex();
  virtual void snapItem();
  virtual void OnChangeItemIndex([[maybe_unused]] int32_t indexX, [[maybe_unused]] int32_t indexY) {
  }
  virtual bool isSnapping() const = 0;
  // The scroll position that the items are counted by.
  virtual Vec3 getListScrollPos() const { return m_pos; }

  // Takes the pitch and the padding from the item; returns the extent of the items that there are.
  Vec2 measureGrid();
  Vec2 extentOf(int32_t columns, int32_t rows) const;
  // The columns and rows that cover the view, with one to spare along each scrolling axis.
  glm::ivec2 cellsInView() const;
  void fitWindow();
  // Every active item of that kind under the list goes, and the array becomes the active items of
  // that kind after `m_item_show_count` clones of the template are made.
  template <class T>
  void rebuildItems() {
    for (const Ref<T>& item : getComponentsInChildren<T>()) discardItem(item);
    m_items.clear();
    for (int32_t i = 0; i < m_item_show_count; ++i) cloneItem(m_org_item);
    for (const Ref<T>& item : getComponentsInChildren<T>()) m_items.push_back(item);
  }
  Vec3 targetOf(int32_t x, int32_t y) const { return {-x * m_im_w, y * m_im_h, 0}; }
  // The cell that a target comes to rest on: the next one in the direction of motion.
  glm::ivec2 boundaryAhead() const;
  // How many whole pitches fit into a distance, from 0 to `count` - 1.
  static int32_t cellAt(float distance, float pitch, int32_t count);

  // Valid until the next call. The window starts at the current item, or at the cell given.
  std::span<Slot> windowSlots(Spare spare) {
    return windowSlots(spare, {m_item_index_x, m_item_index_y});
  }
  std::span<Slot> windowSlots(Spare spare, glm::ivec2 first_visible);
  // The column and row that a window from the cell given starts at: it ends at the last cell, or
  // starts at 0 when it is wider than the items.
  glm::ivec2 windowStartOf(glm::ivec2 first_visible) const;
  void place(IndexedItem& item, const Slot& slot, Vec3 scroll_pos) const;
  // Objects that already show one of the slots keep it; those left without one are hidden.
  void placeKeepingIndexes(std::span<const Slot> slots, Vec3 scroll_pos);
  // After a placement, when the template asks for it.
  void repaintPanel();
  Ref<IndexedItem> itemAt(size_t i) const { return static_cast<IndexedItem*>(m_items.at(i).get()); }

  // The item's offset from this point pads both ends of the list.
  Vec2 m_base_pos;
  Vec2 m_margin;
  int32_t m_item_count_x = 1;
  int32_t m_item_count = 0;
  // Repaint the clipping panel after each placement.
  bool refreshPanel = false;

  Ref<IndexedItem> m_org_item;
  Vec2 m_patting;
  Vec3 m_pos;
  int32_t m_item_index_x = 0;
  int32_t m_item_index_y = 0;
  int32_t m_item_show_count_x = 0;
  int32_t m_item_show_count_y = 0;
  int32_t m_item_show_count = 0;
  float m_item_w = 0;
  float m_item_h = 0;
  // The pitch: an item and its margin.
  float m_im_w = 0;
  float m_im_h = 0;
  bool m_is_snaped = false;
  // Item objects may be built: the atlases have arrived, or nothing above loads any.
  bool m_is_load_atlas = false;

 private:
  // Working lists of one placement, kept for their memory.
  std::vector<Slot> m_slots;
  // An object, by its place in `m_items`, and the slot that it shows.
  struct Placement {
    size_t item;
    Slot slot;
  };
  std::vector<Placement> m_exec_list;
  std::vector<Slot> m_not_find_index_list;
  COMPONENT(GridList, CtrlClip,
            BIND(m_base_pos, m_margin, m_item_count_x, m_item_count, refreshPanel));
};

}  // namespace ui::common
