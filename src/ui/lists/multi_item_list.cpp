#include "ui/lists/multi_item_list.h"

namespace ui::common {
namespace {

int32_t cellsCovering(float extent, float cell) {
  return cell == 0 ? 0 : truncateToInt(std::ceil(extent / cell));
}

// The first and last of `cells` cells of width `cell` that a span touches; meeting edges count.
std::pair<int32_t, int32_t> cellsTouched(float start, float end, float cell, int32_t cells) {
  if (cell == 0) return {0, cells - 1};
  const int32_t first = truncateToInt(std::ceil(start / cell)) - 1;
  const int32_t last = truncateToInt(std::floor(end / cell));
  return {std::max(first, 0), std::min(last, cells - 1)};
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
  m_item_use_counts.assign(m_org_items.size(), 0);
  awaitAtlases(m_is_load_atlas, bind(this, [this] {
                 if (m_initialized) return setItemCount(m_item_count, true);
                 calcLength();
                 createShowItem();
               }));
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
  return found == m_item_layout_list.end() ? Vec3() : Vec3(-found->item_pos, 0);
}

Rect DynamicMultiItemList::areaOf(const ItemLayout& layout) const {
  const Vec3 size = m_org_items.at(layout.item_kind)->size();
  return {layout.item_pos.x, -layout.item_pos.y, size.x, size.y};
}

void DynamicMultiItemList::calcLength() {
  layout();
  Vec2 extent;
  for (const ItemLayout& item : m_item_layout_list) extent = glm::max(extent, areaOf(item).max());
  setExtent(extent);
  m_range = extent;
  mapping();
}

// Without a template there is nobody to ask, and a kind without one has nothing to show.
int32_t DynamicMultiItemList::kindOf(int32_t index) const {
  if (m_org_items.empty()) return -1;
  m_org_items[0]->set_index(index);
  const int32_t kind = m_org_items[0]->getItemKind();
  return kind < std::ssize(m_org_items) ? kind : -1;
}

void DynamicMultiItemList::layout() {
  m_item_layout_list.clear();
  int32_t used_columns = 0;
  Vec2 corner;
  float bottom = 0;
  for (int32_t index = 0; index < m_item_count; ++index) {
    const int32_t kind = kindOf(index);
    if (kind < 0) continue;
    const DynamicMultiItemListItem& item = *m_org_items.at(kind);
    if (used_columns > 0 && used_columns + item.item_cost_x() > m_item_count_x) {
      used_columns = 0;
      corner = {0, bottom};
    }
    m_item_layout_list.push_back({index, kind, {corner.x, -corner.y}});
    bottom = std::max(bottom, corner.y + item.size().y + m_margin.y);
    used_columns += item.item_cost_x();
    corner.x += item.size().x + m_margin.x;
  }
}

void DynamicMultiItemList::mapping() {
  m_map_length_x = std::max(1, cellsCovering(m_range.x, m_size.x));
  m_map_length_y = std::max(1, cellsCovering(m_range.y, m_size.y));
  m_mapping_list.assign(m_map_length_x * m_map_length_y, {});
  for (size_t i = 0; i < m_item_layout_list.size(); ++i) {
    const Rect area = areaOf(m_item_layout_list[i]);
    const auto [left, right] = cellsTouched(area.x, area.max().x, m_size.x, m_map_length_x);
    const auto [top, bottom] = cellsTouched(area.y, area.max().y, m_size.y, m_map_length_y);
    for (int32_t y = top; y <= bottom; ++y) {
      for (int32_t x = left; x <= right; ++x) {
        m_mapping_list[x + m_map_length_x * y].item_layout_list.push_back(i);
      }
    }
  }
}

// Dragged past the start, the cell is before the first, and only the first is looked at. A view
// without extent along an axis has a single cell there.
void DynamicMultiItemList::calcMapIndex() {
  const auto cell = [](float distance, float view, int32_t cells) {
    return view == 0 ? 0 : std::min(truncateToInt(distance / view), cells - 1);
  };
  m_map_index_x = cell(-getScrollPos().x, m_size.x, m_map_length_x);
  m_map_index_y = cell(getScrollPos().y, m_size.y, m_map_length_y);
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
  const int32_t left = std::max(m_map_index_x - 1, 0);
  const int32_t right = std::min(m_map_index_x + 1, m_map_length_x - 1);
  const int32_t top = std::max(m_map_index_y - 1, 0);
  const int32_t bottom = std::min(m_map_index_y + 1, m_map_length_y - 1);
  for (int32_t y = top; y <= bottom; ++y) {
    for (int32_t x = left; x <= right; ++x) {
      const std::vector<size_t>& touching = m_mapping_list[x + m_map_length_x * y].item_layout_list;
      std::ranges::copy(touching, std::back_inserter(m_candidates));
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
    if (!touch(areaOf(placed), view)) continue;
    const size_t used = m_item_use_counts[placed.item_kind]++;
    if (used == m_item_lists[placed.item_kind].size()) growPool(placed.item_kind);
    const Ref<DynamicMultiItemListItem> item = m_item_lists[placed.item_kind][used];
    item->set_index(placed.item_index);
    item->set_pos({placed.item_pos, 0});
    item->notifyScroll();
  }
  for (size_t kind = 0; kind < m_item_lists.size(); ++kind) {
    for (size_t i = 0; i < m_item_lists[kind].size(); ++i) {
      m_item_lists[kind][i]->object()->setActive(i < m_item_use_counts[kind]);
    }
  }
}

}  // namespace ui::common
