#include "ui/lists/multi_item_list.h"

namespace ui::common {
namespace {

int32_t cellsCovering(float extent, float cell) {
  return cell == 0 ? 0 : truncateToInt(std::ceil(extent / cell));
}

// Edges that meet count.
bool touch(Rect a, Rect b) {
  return a.x <= b.max().x && b.x <= a.max().x && a.y <= b.max().y && b.y <= a.max().y;
}

}  // namespace

REGISTER_COMPONENT(DynamicMultiItemListItem);
REGISTER_COMPONENT(DynamicMultiItemList);

bool DynamicMultiItemList::_initialize() {
  m_item_count_x = std::max(m_item_count_x, 1);
  m_item_count = std::max(m_item_count, 0);
  for (const auto& kind : m_org_items) kind->object()->setActive(false);
  if (!CtrlClip::_initialize()) return false;
  m_item_lists.resize(m_org_items.size());
  awaitAtlases(
      bind(this, [this] { m_initialized ? setItemCount(m_item_count, true) : createShowItem(); }));
  return true;
}

void DynamicMultiItemList::setItemCount(int32_t count, bool is_force) {
  setItemCount(m_item_count_x, count, is_force);
}

void DynamicMultiItemList::setItemCount(int32_t count_x, int32_t count, bool is_force) {
  initialize();
  count_x = std::max(count_x, 1);
  count = std::max(count, 0);
  if (!is_force && count_x == m_item_count_x && count == m_item_count) return;
  m_item_count_x = count_x;
  m_item_count = count;
  if (!m_is_load_atlas) return;
  calcLength();
  createShowItem();
  calcMapIndex();
  applyScroll();
}

void DynamicMultiItemList::setItemIndex(int32_t index, bool is_scroll) {
  initialize();
  setTarget(getPosForItemIndex(index), true, is_scroll);
}

Vec3 DynamicMultiItemList::getPosForItemIndex(int32_t index) const {
  const auto found = std::ranges::find(m_item_layout_list, index, &ItemLayout::item_index);
  return found == m_item_layout_list.end() ? Vec3() : Vec3(-found->area.x, found->area.y, 0);
}

void DynamicMultiItemList::calcLength() {
  layout();
  Vec2 extent;
  for (const ItemLayout& item : m_item_layout_list) extent = glm::max(extent, item.area.max());
  setExtent(extent);
  m_range = extent;
  mapping();
}

void DynamicMultiItemList::layout() {
  m_item_layout_list.clear();
  int32_t used_columns = 0;
  Vec2 corner;
  float bottom = 0;
  for (int32_t index = 0; index < m_item_count; ++index) {
    m_org_items.at(0)->set_index(index);
    const int32_t kind = m_org_items[0]->getItemKind();
    if (kind < 0) continue;
    const DynamicMultiItemListItem& item = *m_org_items.at(kind);
    if (used_columns > 0 && used_columns + item.item_cost_x() > m_item_count_x) {
      used_columns = 0;
      corner = {0, bottom};
    }
    m_item_layout_list.push_back({index, kind, {corner.x, corner.y, item.size().x, item.size().y}});
    bottom = std::max(bottom, corner.y + item.size().y + m_margin.y);
    used_columns += item.item_cost_x();
    corner.x += item.size().x + m_margin.x;
  }
}

void DynamicMultiItemList::mapping() {
  m_map_length = {std::max(1, cellsCovering(m_range.x, m_size.x)),
                  std::max(1, cellsCovering(m_range.y, m_size.y))};
  m_mapping_list.assign(m_map_length.x * m_map_length.y, {});
  for (size_t i = 0; i < m_item_layout_list.size(); ++i) {
    const glm::ivec2 first = cellAt(m_item_layout_list[i].area.min());
    const glm::ivec2 last = cellAt(m_item_layout_list[i].area.max());
    for (int32_t y = first.y; y <= last.y; ++y) {
      for (int32_t x = first.x; x <= last.x; ++x) {
        m_mapping_list[x + m_map_length.x * y].push_back(i);
      }
    }
  }
}

glm::ivec2 DynamicMultiItemList::cellAt(Vec2 distance) const {
  const glm::ivec2 cell(truncateToInt(distance.x / m_size.x), truncateToInt(distance.y / m_size.y));
  return glm::clamp(cell, glm::ivec2(), m_map_length - 1);
}

// Dragged past the start, the cell is before the first, and only the first is looked at.
void DynamicMultiItemList::calcMapIndex() {
  const glm::ivec2 cell(truncateToInt(-getScrollPos().x / m_size.x),
                        truncateToInt(getScrollPos().y / m_size.y));
  m_map_index = glm::min(cell, m_map_length - 1);
}

int32_t DynamicMultiItemList::poolSize(const DynamicMultiItemListItem& kind) const {
  const Vec2 pitch = Vec2(kind.size()) + m_margin;
  const int32_t most_columns = std::max(1, m_item_count_x / std::max(kind.item_cost_x(), 1));
  return clampTo(cellsCovering(m_size.x, pitch.x) + isScrollH(), 1, most_columns) *
         clampTo(cellsCovering(m_size.y, pitch.y) + isScrollV(), 1, m_item_count);
}

void DynamicMultiItemList::growPool(size_t kind) {
  const auto item = cloneItem(m_org_items[kind])->getComponent<DynamicMultiItemListItem>();
  m_item_lists[kind].push_back(item);
  m_items.push_back(item);
}

void DynamicMultiItemList::createShowItem() {
  m_items.clear();
  for (size_t kind = 0; kind < m_item_lists.size(); ++kind) {
    Pool& pool = m_item_lists[kind];
    const int32_t wanted = poolSize(*m_org_items[kind]);
    for (; std::ssize(pool) > wanted; pool.pop_back()) discardItem(pool.back());
    m_items.insert(m_items.end(), pool.begin(), pool.end());
    while (std::ssize(pool) < wanted) growPool(kind);
  }
}

void DynamicMultiItemList::updateScroll() {
  runScroll();
  calcMapIndex();
  applyScroll();
}

// The layouts of the nine cells about the view's, in index order.
void DynamicMultiItemList::findCandidates() {
  m_candidates.clear();
  const glm::ivec2 first = glm::max(m_map_index - 1, 0);
  const glm::ivec2 last = glm::min(m_map_index + 1, m_map_length - 1);
  for (int32_t y = first.y; y <= last.y; ++y) {
    for (int32_t x = first.x; x <= last.x; ++x) {
      std::ranges::copy(m_mapping_list[x + m_map_length.x * y], std::back_inserter(m_candidates));
    }
  }
  std::ranges::sort(m_candidates);
  m_candidates.erase(std::unique(m_candidates.begin(), m_candidates.end()), m_candidates.end());
}

void DynamicMultiItemList::applyScroll() {
  if (!m_is_load_atlas || m_items.empty() || m_item_count == 0) return;
  updateScrollBar();
  findCandidates();
  m_item_use_counts.assign(m_item_lists.size(), 0);
  const Rect view{-getScrollPos().x, getScrollPos().y, m_size.x, m_size.y};
  for (size_t i = 0; i < m_candidates.size(); ++i) {
    const ItemLayout placed = m_item_layout_list.at(m_candidates[i]);
    if (!touch(placed.area, view)) continue;
    const size_t used = m_item_use_counts[placed.item_kind]++;
    if (used == m_item_lists[placed.item_kind].size()) growPool(placed.item_kind);
    const Ref<DynamicMultiItemListItem> item = m_item_lists[placed.item_kind][used];
    item->set_index(placed.item_index);
    item->set_pos({placed.area.x, -placed.area.y, 0});
    item->notifyScroll();
  }
  for (size_t kind = 0; kind < m_item_lists.size(); ++kind) {
    for (size_t i = 0; i < m_item_lists[kind].size(); ++i) {
      m_item_lists[kind][i]->object()->setActive(i < m_item_use_counts[kind]);
    }
  }
}

}  // namespace ui::common
