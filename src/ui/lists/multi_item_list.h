#pragma once

#include "ui/lists/ctrl_clip.h"

namespace ui::common {

// One kind of item of a `DynamicMultiItemList`. Its origin is its top left corner.
class DynamicMultiItemListItem : public IndexedItem {
 public:
  // The columns that it takes in a row.
  int32_t item_cost_x() const { return m_item_cost_x; }
  // The kind of the item at `m_index`, or -1 when there is none. The list asks its first kind.
  virtual int32_t getItemKind() { return -1; }

 protected:
  int32_t m_item_cost_x = 1;
  COMPONENT(DynamicMultiItemListItem, IndexedItem, BIND(m_item_cost_x));
};

// A long list whose items come in several kinds and sizes. They fill rows from left to right; each
// kind has a pool of objects that covers the view.
class DynamicMultiItemList : public CtrlClip {
 public:
  int32_t item_count() const { return m_item_count; }
  int32_t item_count_x() const { return m_item_count_x; }
  int32_t map_index_x() const { return m_map_index_x; }
  int32_t map_index_y() const { return m_map_index_y; }

  void setItemCount(int32_t count, bool is_force = false);
  void setItemCount(int32_t count_x, int32_t count, bool is_force = false);
  void updateItems() { updateAllItems(m_is_load_atlas); }
  virtual void setItemIndex(int32_t index, bool is_scroll);
  // The scroll position that brings the item's corner to the view's.
  Vec3 getPosForItemIndex(int32_t index) const;

  // The knob of the scroll bar, while it is held, drives the list alone.
  void updateTarget() override {
    if (!isThumbHeld()) CtrlClip::updateTarget();
  }
  void updateScroll() override;
  void applyScroll() override;
  void calcLength() override;

 protected:
  bool _initialize() override;
  virtual void createShowItem();
  virtual void calcMapIndex();

 private:
  struct ItemLayout {
    int32_t item_index;
    int32_t item_kind;
    // Its top left corner; lower rows are at negative y.
    Vec2 item_pos;
  };
  // The layouts that touch one view-sized cell, by their places in the layout list.
  struct MappingData {
    std::vector<size_t> item_layout_list;
  };
  using Pool = std::vector<Ref<DynamicMultiItemListItem>>;

  int32_t kindOf(int32_t index) const;
  void layout();
  void mapping();
  // Distances to the right of and below the content's top left corner.
  Rect areaOf(const ItemLayout& layout) const;
  int32_t poolSize(const DynamicMultiItemListItem& kind) const;
  void growPool(size_t kind);
  void findCandidates();

  std::vector<Ref<DynamicMultiItemListItem>> m_org_items;
  Vec2 m_margin;
  int32_t m_item_count_x = 1;
  int32_t m_item_count = 0;

  std::vector<Pool> m_item_lists;
  std::vector<size_t> m_item_use_counts;
  std::vector<ItemLayout> m_item_layout_list;
  // By cell key: cell x + `m_map_length_x` × cell y.
  std::vector<MappingData> m_mapping_list;
  // View-sized cells across and down.
  int32_t m_map_length_x = 1;
  int32_t m_map_length_y = 1;
  // The cell under the view's top left corner.
  int32_t m_map_index_x = 0;
  int32_t m_map_index_y = 0;
  // Items may be built: the atlases have arrived, or nothing above loads any.
  bool m_is_load_atlas = false;
  std::vector<size_t> m_candidates;
  COMPONENT(DynamicMultiItemList, CtrlClip,
            BIND(m_org_items, m_margin, m_item_count_x, m_item_count));
};

}  // namespace ui::common
