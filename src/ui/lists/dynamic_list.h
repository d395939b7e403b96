#pragma once

#include "ui/lists/grid_list.h"

namespace ui::common {

// A screen derives its row from this, and draws the item at `m_index` in `updateItem`.
class DynamicListItem : public IndexedItem {
  COMPONENT(DynamicListItem, IndexedItem);
};

// The list of most screens. An object that stays in view keeps its item and does not redraw.
class DynamicList : public GridList {
 public:
  bool is_snap() const { return m_is_snap; }
  void set_is_snap(bool is_snap) { m_is_snap = is_snap; }

  using GridList::setItemIndex;
  void setItemIndex(int32_t index, bool is_scroll) override;
  Vec3 getListScrollPos() const override;
  void applyScroll() override;
  void calcLength() override;

 protected:
  bool _initialize() override;
  void createShowItem() override;
  // Compares the values as they are given.
  bool keepsItemCount(int32_t count_x, int32_t count) const override;
  bool isSnapping() const override { return m_is_snap; }

  bool m_is_snap = false;
  // The first item is at the bottom.
  bool m_is_revers_list = false;
  COMPONENT(DynamicList, GridList, BIND(m_is_snap, m_is_revers_list));
};

// The fields of a ring, which templates may set; it behaves as the list it derives from.
class RingList : public DynamicList {
 public:
  using notifyRingListEventFunc = Callback<void(int32_t index)>;

 private:
  float m_edge = 0;
  Vec2 m_edge_val{0};
  Vec3 m_min_center{0};
  Vec3 m_max_center{0};
  notifyRingListEventFunc m_ring_ev_func;
  bool m_move_scroll = false;
  COMPONENT(RingList, DynamicList,
            BIND(m_edge, m_edge_val, m_min_center, m_max_center, m_move_scroll));
};

// A list whose items repeat without end. Its scroll position wraps within one period: its `range`.
class DynamicLoopList : public DynamicList {
 public:
  void setItemIndex(int32_t index, bool is_scroll) override;
  void setItemIndex(int32_t x, int32_t y, bool is_scroll) override;
  // Never clamps.
  using CtrlClip::setTarget;
  void setTarget(Vec3 target, bool is_clamp, bool is_scroll) override;
  void setScrollPos(Vec3 pos) override;
  void runScroll() override;
  void applyScroll() override;

 protected:
  void createShowItem() override;
  void snapItem() override;

  COMPONENT(DynamicLoopList, DynamicList);
};

// A loop list that steps on by itself, a full interval after its last step or touch.
class AutoMoveList : public DynamicLoopList {
 public:
  float update_sec() const { return m_update_sec; }
  void set_update_sec(float seconds) { m_update_sec = seconds; }

  // Switches stepping on, or takes a step when it is on already.
  void Play();
  void Stop() { m_auto_move = false; }
  void SetNextScrollTime();

  void onFrame() override;
  void onClick() override;
  void onRelease() override;
  void onDoubleClick() override;

 private:
  void stepOn();

  float m_update_sec = 1;
  // When the next step is due, in time that passes: a device clock set back or on does not hold
  // the list still or make it jump.
  double m_scroll_time = 0;
  bool m_auto_move = false;
  COMPONENT(AutoMoveList, DynamicLoopList, BIND(m_update_sec, m_auto_move));
};

}  // namespace ui::common
