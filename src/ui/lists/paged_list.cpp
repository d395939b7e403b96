#include "ui/lists/paged_list.h"

REGISTER_COMPONENT(ui::common::PagedList);

namespace ui::common {

void PagedList::calcItemIndex() {
  const Vec3 pos = getListScrollPos();
  const auto nearest = [](float distance, float pitch, bool has_size, int32_t count) {
    if (distance < 0 || !has_size || pitch == 0) return 0;
    const auto cell = static_cast<int32_t>((double(distance) + pitch * 0.5) / pitch);
    return std::clamp(cell, 0, std::max(count - 1, 0));
  };
  m_item_index_x = nearest(-m_patting.x - pos.x, m_im_w, m_item_w != 0, m_item_count_x);
  m_item_index_y = nearest(pos.y + m_patting.y, m_im_h, m_item_h != 0, item_count_y());
}

void PagedList::applyScroll() {
  if (!m_is_load_atlas) return;
  updateScrollBar();
  const Vec3 pos = getListScrollPos();
  // The cell whose leading edge has been passed, where the page index takes the nearest one.
  const auto passed = [](float distance, float pitch, bool has_size) {
    if (distance < 0 || !has_size || pitch == 0) return 0;
    return static_cast<int32_t>(double(distance) / pitch);
  };
  const glm::ivec2 first{passed(-m_patting.x - pos.x, m_im_w, m_item_w != 0),
                         passed(pos.y + m_patting.y, m_im_h, m_item_h != 0)};
  placeKeepingIndexes(windowSlots(Spare::EarlierItem, first), pos);
}

void PagedList::updateScroll() {
  const int32_t before = item_index();
  DynamicList::updateScroll();
  const int32_t now = item_index();
  if (now != before && now >= 0 && now < item_count()) OnChangedIndexFunc(now);
}

void PagedList::stepPage(int32_t step) {
  if (item_count() < 1 || !isScrollStop()) return;
  const int32_t count = item_count();
  setItemIndex(((item_index() + step) % count + count) % count, true);
}

}  // namespace ui::common
