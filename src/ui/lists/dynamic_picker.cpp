/*
 * Keeps one cell of a grid selected and tells the items when they gain or lose that state. Setting
 * a target works out the selected cell first and only then makes an immediate move; placement
 * sends `notifyScroll` to the items, which compare themselves with their owner's selection. A tap
 * goes the other way: the item marks itself and asks the picker to scroll to it. One picker gives
 * slot i of the window to object i, the other leaves an object on its item while that stays in the
 * window.
 */
#include "ui/lists/dynamic_picker.h"

namespace ui::common {

REGISTER_COMPONENT(DynamicPickerItem);
REGISTER_COMPONENT(DynamicPicker);
REGISTER_COMPONENT(Present_DynamicList);

bool DynamicPickerItem::isSelectItem() const {
  return m_owner && m_owner->item_select_index() == m_index;
}

void DynamicPickerItem::notifyScroll() {
  const bool is_new_item = m_index != m_old_index;
  const bool was_selected = std::exchange(m_is_select, isSelectItem());
  // An object that has taken over another item is told even if the flag is unchanged, because its
  // look was set for the item before. The flag is stored first, so `update` already finds the new
  // state.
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
  // A tap on an item that was not selected reaches `choose` twice: with false through
  // `notifySelect` in the base call, then with true here.
  if (hit) choose(true);
  PanelSelect();
}

void ChoosablePickerItem::notifyScroll() {
  DynamicPickerItem::notifyScroll();
  PanelSelect();
}

bool DynamicPicker::_initialize() {
  if (!initializeWith(getComponentInChildren<DynamicPickerItem>(), "DynamicPicker")) return false;
  m_item_select_index_x = 0;
  m_item_select_index_y = 0;
  return true;
}

void DynamicPicker::calcLength() {
  if (!m_org_item) return;
  m_item_range = measureGrid();
  m_range = extentOf(m_item_count_x, item_count_y());
  // The way from the first resting place to the last, one pitch less than the cells take up: 5
  // rows at a pitch of 100 give 400. The scroll bar gets one item more, so a single row still has
  // a length.
  m_length = {(m_item_count_x - 1) * m_im_w, (item_count_y() - 1) * m_im_h};
  const Vec2 item(m_item_w, m_item_h);
  fitScrollBar(m_length + item, item);
}

// Rebuilt from nothing: whatever items stand under the picker go, its own and any others.
void DynamicPicker::createShowItem() {
  fitWindow();
  rebuildItems<DynamicPickerItem>();
}

void DynamicPicker::setTarget(Vec3 target, bool is_clamp, bool is_scroll) {
  GridList::setTarget(target, is_clamp, true);
  // Read from `m_target` after the base call, not from the argument, which may lie outside the
  // list. A target of x = -200 at a pitch of 100 selects column 2.
  m_item_select_index_x = cellAt(-m_target.x, m_im_w, m_item_count_x);
  m_item_select_index_y = cellAt(m_target.y, m_im_h, item_count_y());
  // After the selection is known, as the items ask for it when they are placed.
  if (!is_scroll && m_initialized) jumpToTarget();
}

void DynamicPicker::applyScroll() {
  if (!hasItemArray()) return;
  updateScrollBar();
  const std::span<const Slot> slots = windowSlots(Spare::EarlierItem);
  // A copy, as the slots are a view of a shared working list that the next `windowSlots` call
  // refills, and `place` runs item code. The owner is set before `place`, because `notifyScroll`
  // asks it for the selection.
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
  repaintPanel();
}

// An object that still shows an item of the window moves with it and is not drawn again; the
// others take the items that have come into view.
void Present_DynamicList::applyScroll() {
  updateScrollBar();
  if (m_items.empty()) return;
  std::vector<ItemInfo> infos = windowItemInfos();
  std::vector<Ref<IndexedItem>> set_aside;
  for (size_t i = 0; i < m_items.size(); ++i) {
    const Ref<IndexedItem> item = itemAt(i);
    const auto kept = std::ranges::find(infos, item->index(), &ItemInfo::index);
    // Objects showing 0 to 3 with a window of 1 to 4: three match and take their entries off the
    // list, and the one showing 0 is set aside and gets 4.
    if (kept == infos.end()) {
      set_aside.push_back(item);
      continue;
    }
    moveTo(*item, *kept);
    infos.erase(kept);
  }
  for (const Ref<IndexedItem>& item : set_aside) {
    if (infos.empty()) return;
    // The index goes in before the move, since `notifyScroll` redraws only when it sees that the
    // index has changed.
    item->set_index(infos.front().index);
    moveTo(*item, infos.front());
    infos.erase(infos.begin());
  }
}

std::vector<Present_DynamicList::ItemInfo> Present_DynamicList::windowItemInfos() const {
  const glm::ivec2 first = windowStartOf({m_item_index_x, m_item_index_y});
  const Vec3 offset = Vec3(m_patting + m_base_pos, 0) + getScrollPos();
  std::vector<ItemInfo> infos;
  for (int32_t i = 0; i < std::ssize(m_items); ++i) {
    const int32_t column = first.x + i % m_item_show_count_x;
    const int32_t row = first.y + i / m_item_show_count_x;
    infos.emplace_back(column + row * m_item_count_x,
                       Vec3(column * m_im_w, -row * m_im_h, 0) + offset);
  }
  return infos;
}

void Present_DynamicList::moveTo(IndexedItem& item, const ItemInfo& info) {
  item.set_pos(info.pos);
  item.notifyScroll();
}

}  // namespace ui::common
