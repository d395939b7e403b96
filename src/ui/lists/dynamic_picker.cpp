#include "ui/lists/dynamic_picker.h"

namespace ui::common {
namespace {

// Within this share of a pitch, an item counts as lying wholly in view.
constexpr float kCellTolerance = 1e-3f;

}  // namespace

REGISTER_COMPONENT(DynamicPickerItem);
REGISTER_COMPONENT(DynamicPicker);
REGISTER_COMPONENT(Present_DynamicList);

bool DynamicPickerItem::isSelectItem() const {
  return m_owner && m_owner->item_select_index() == m_index;
}

void DynamicPickerItem::notifyScroll() {
  const bool is_new_item = m_index != m_old_index;
  const bool was_selected = std::exchange(m_is_select, isSelectItem());
  if (is_new_item || was_selected != m_is_select) notifySelect(m_is_select);
  if (is_new_item) update();
}

void DynamicPickerItem::notifyClick(bool hit) {
  if (std::exchange(m_is_select, hit) != hit) notifySelect(hit);
  if (hit && m_owner) m_owner->setItemIndex(m_index, true);
}

void ChoosablePickerItem::notifySelect(bool selected) {
  if (selected) choose(false);
  PanelSelect();
}

void ChoosablePickerItem::notifyClick(bool hit) {
  DynamicPickerItem::notifyClick(hit);
  if (hit) choose(true);
  PanelSelect();
}

void ChoosablePickerItem::notifyScroll() {
  DynamicPickerItem::notifyScroll();
  PanelSelect();
}

bool DynamicPicker::_initialize() {
  return initializeWith(getComponentInChildren<DynamicPickerItem>(), "DynamicPicker");
}

void DynamicPicker::calcLength() {
  if (!m_org_item) return;
  m_item_range = measureGrid();
  m_range = extentOf(m_item_count_x, item_count_y());
  if (m_fill_view) return setExtent(m_range);
  m_length = {(m_item_count_x - 1) * m_im_w, (item_count_y() - 1) * m_im_h};
  const Vec2 item(m_item_w, m_item_h);
  fitScrollBar(m_length + item, item);
}

void DynamicPicker::setItemIndex(int32_t x, int32_t y, bool is_scroll) {
  if (m_fill_view) {
    m_item_select_index_x = clampTo(x, 0, m_item_count_x - 1);
    m_item_select_index_y = clampTo(y, 0, item_count_y() - 1);
  }
  GridList::setItemIndex(x, y, is_scroll);
}

std::pair<int32_t, int32_t> DynamicPicker::cellsInViewAt(float distance, float pad, float item,
                                                         float pitch, float view,
                                                         int32_t count) const {
  if (pitch <= 0) return {0, count - 1};
  const int32_t first = truncateToInt(std::ceil((distance - pad) / pitch - kCellTolerance));
  const int32_t last =
      truncateToInt(std::floor((distance + view - pad - item) / pitch + kCellTolerance));
  const int32_t low = clampTo(first, 0, count - 1);
  return {low, clampTo(last, low, count - 1)};
}

void DynamicPicker::createShowItem() {
  fitWindow();
  recreateItems();
}

void DynamicPicker::setTarget(Vec3 target, bool is_clamp, bool is_scroll) {
  GridList::setTarget(target, is_clamp);
  if (m_fill_view) {
    const auto [left, right] =
        cellsInViewAt(-m_target.x, m_patting.x, m_item_w, m_im_w, m_size.x, m_item_count_x);
    const auto [top, bottom] =
        cellsInViewAt(m_target.y, -m_patting.y, m_item_h, m_im_h, m_size.y, item_count_y());
    m_item_select_index_x = clampTo(m_item_select_index_x, left, right);
    m_item_select_index_y = clampTo(m_item_select_index_y, top, bottom);
  } else {
    m_item_select_index_x = cellAt(-m_target.x, m_im_w, m_item_count_x);
    m_item_select_index_y = cellAt(m_target.y, m_im_h, item_count_y());
  }
  // After the selection is known, as the items ask for it when they are placed.
  if (!is_scroll && m_initialized) jumpToTarget();
}

void DynamicPicker::applyScroll() {
  if (!m_is_load_atlas) return;
  updateScrollBar();
  const std::span<const Slot> slots = windowSlots(Spare::EarlierItem);
  const std::vector<Slot> kept(slots.begin(), slots.end());
  for (size_t i = 0; i < m_items.size(); ++i) {
    const Ref<DynamicPickerItem> item = m_items[i].as<DynamicPickerItem>();
    item->set_owner(this);
    if (i < kept.size()) {
      place(*item, kept[i], m_pos);
    } else {
      item->object()->setActive(false);
    }
  }
}

void Present_DynamicList::applyScroll() {
  updateScrollBar();
  placeKeepingIndexes(windowSlots(Spare::OwnIndex), m_pos);
}

}  // namespace ui::common
