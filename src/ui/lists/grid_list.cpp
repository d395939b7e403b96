/*
 * Does the arithmetic and placement for a grid of equal cells of which only a window has objects.
 * A new count leads to measuring, building objects, finding the first visible cell and placing, in
 * that order, since the later steps read what the earlier ones stored. A scroll step moves the
 * position, then finds the cell and places again. Until atlases allow objects to be built, a new
 * count is only stored. Later items lie towards negative x and positive y in scroll positions.
 */
#include "ui/lists/grid_list.h"

#include "shared/log/dbg.h"

namespace ui::common {
namespace {

// Distances grow towards later items. Moving on, a target goes to the next boundary ahead; at
// rest, to the nearest one, an exact half going to the lower one.
int32_t boundaryOnAxis(float target, float position, float pitch) {
  if (pitch == 0) return 0;
  // At a pitch of 100 and a position of 200, a target of 230 gives boundary 3 and a target of 170
  // gives 1. At rest, 150 gives 1 and 151 gives 2.
  const int32_t before = truncateToInt(target / pitch);
  const float boundary = before * pitch;
  const bool goes_on =
      target > position ? boundary < target : target == position && boundary + pitch / 2 < target;
  return before + goes_on;
}

// A window that would reach past the last cell ends there; one wider than the items starts at 0.
// The window is never wider than the cells (`fitWindow`), so the start is never below 0.
int32_t windowStart(int32_t first_visible, int32_t window, int32_t cells, int32_t items) {
  // With 10 cells and a window of 4, a first visible cell of 8 gives a start of 6.
  const int32_t start = std::min(first_visible, cells - window);
  return start + window > items ? 0 : start;
}

}  // namespace

bool GridList::initializeWith(Ref<IndexedItem> org_item, std::string_view class_name) {
  m_item_count_x = std::max(m_item_count_x, 1);
  m_item_count = std::max(m_item_count, 0);
  m_org_item = org_item;
  if (!m_org_item) {
    Dbg::LogWarning(fmt::format("{}::initialize : not found! org_item", class_name));
    return false;
  }
  // Switched off, the template is not shown, and `rebuildItems` does not collect it along with its
  // clones.
  m_org_item->object()->setActive(false);
  if (!CtrlClip::_initialize()) return false;
  awaitAtlases(m_is_load_atlas, bind(this, [this] {
                 // If the list is initialized by the time this runs, the count is forced: an
                 // earlier `setItemCount` stored the same numbers and returned, so an unforced
                 // call would see no change and build nothing.
                 m_initialized ? setItemCount(m_item_count, true) : createShowItem();
               }));
  m_pos = {};
  return true;
}

bool GridList::keepsItemCount(int32_t count_x, int32_t count) const {
  return std::max(count_x, 1) == m_item_count_x && std::max(count, 0) == m_item_count;
}

int32_t GridList::item_count_y() const {
  // Division rounded up: 7 items in 3 columns make 6 / 3 + 1 = 3 rows, and 6 items make 5 / 3 + 1
  // = 2.
  return m_item_count <= 0 ? 1 : (m_item_count - 1) / std::max(m_item_count_x, 1) + 1;
}

void GridList::setItemCount(int32_t count, bool is_force) {
  setItemCount(m_item_count_x, count, is_force);
}

void GridList::setItemCount(int32_t count_x, int32_t count, bool is_force) {
  initialize();
  if (!is_force && keepsItemCount(count_x, count)) return;
  m_item_count_x = std::max(count_x, 1);
  m_item_count = std::max(count, 0);
  if (!m_is_load_atlas) return;
  calcLength();
  createShowItem();
  calcItemIndex();
  applyScroll();
}

void GridList::setItemIndex(int32_t index, bool is_scroll) {
  const int32_t columns = std::max(m_item_count_x, 1);
  setItemIndex(index % columns, index / columns, is_scroll);
}

void GridList::setItemIndex(int32_t x, int32_t y, bool is_scroll) {
  if (!initialize()) return;
  x = std::min(x, m_item_count_x - 1);
  y = std::min(y, item_count_y() - 1);
  setTarget(targetOf(x, y), true);
  // A scrolling call leaves the indexes alone; `calcItemIndex` changes them as the position passes
  // each cell.
  if (is_scroll) return;

  const int32_t old_x = std::exchange(m_item_index_x, x);
  const int32_t old_y = std::exchange(m_item_index_y, y);
  jumpToTarget();
  if (m_item_index_x != old_x || m_item_index_y != old_y) {
    OnChangeItemIndex(m_item_index_x, m_item_index_y);
  }
}

void GridList::setTarget(Vec3 target, bool is_clamp, bool is_scroll) {
  CtrlClip::setTarget(target, is_clamp, is_scroll);
  // A new target has not been rounded to a cell yet. `snapItem` therefore raises the flag only
  // after it has set its own target.
  m_is_snaped = false;
}

void GridList::updateTarget() {
  if (isThumbHeld()) return;
  // While pressed, the list follows the ordinary target handling even if it snaps; rounding to a
  // cell waits for the release.
  if (!isSnapping() || m_is_press) return CtrlClip::updateTarget();
  if (isScroll()) snapItem();
}

void GridList::updateScroll() {
  runScroll();
  calcItemIndex();
  applyScroll();
}

Vec2 GridList::measureGrid() {
  // `place` adds both parts back, so at scroll position 0 the first item stands exactly where the
  // template has its own.
  m_patting = Vec2(m_org_item->pos()) - m_base_pos;
  m_item_w = m_org_item->size().x;
  m_item_h = m_org_item->size().y;
  m_im_w = m_item_w + m_margin.x;
  m_im_h = m_item_h + m_margin.y;
  // The length may change, and a snapped target has to follow.
  m_is_snaped = false;
  return extentOf(std::min(m_item_count_x, m_item_count), std::min(item_count_y(), m_item_count));
}

Vec2 GridList::extentOf(int32_t columns, int32_t rows) const {
  // Every pitch includes a margin but the last item needs none, so one is taken off. The padding
  // counts for both ends, and its y is negative downwards: 3 rows at a pitch of 100, a margin of
  // 10 and a padding of -5 give 300 - 10 + 10 = 300.
  return Vec2(m_im_w * columns, m_im_h * rows) - m_margin + m_patting * Vec2(2, -2);
}

glm::ivec2 GridList::cellsInView() const {
  const auto cover = [](float view, float pitch, bool scrolls) {
    // A view of 250 at a pitch of 100 needs 3 cells, and a fourth when it scrolls, as both ends
    // may then be cut.
    return pitch == 0 ? 1 : std::max(1, truncateToInt(std::ceil(view / pitch)) + scrolls);
  };
  return {cover(m_size.x, m_im_w, isScrollH()), cover(m_size.y, m_im_h, isScrollV())};
}

// Along an axis without a pitch the window keeps the cells that it had.
void GridList::fitWindow() {
  const glm::ivec2 cover = cellsInView();
  m_item_show_count_x = std::clamp(m_im_w == 0 ? m_item_show_count_x : cover.x, 1, m_item_count_x);
  m_item_show_count_y = std::clamp(m_im_h == 0 ? m_item_show_count_y : cover.y, 1, item_count_y());
  m_item_show_count = std::min(m_item_show_count_x * m_item_show_count_y, m_item_count);
}

int32_t GridList::cellAt(float distance, float pitch, int32_t count) {
  if (pitch == 0) return 0;
  return clampTo(truncateToInt(distance / pitch), 0, count - 1);
}

void GridList::calcItemIndex() {
  const Vec3 pos = getListScrollPos();
  // The padding comes off first: with 20 of it, a position of -130 and a pitch of 100, 110 is left
  // and column 1 is the first visible. An item without a size passes a pitch of 0 and stays at
  // index 0.
  const int32_t x = cellAt(-m_patting.x - pos.x, m_item_w == 0 ? 0 : m_im_w, m_item_count_x);
  const int32_t y = cellAt(pos.y + m_patting.y, m_item_h == 0 ? 0 : m_im_h, item_count_y());
  if (x == m_item_index_x && y == m_item_index_y) return;
  m_item_index_x = x;
  m_item_index_y = y;
  OnChangeItemIndex(x, y);
}

glm::ivec2 GridList::boundaryAhead() const {
  return {boundaryOnAxis(-m_target.x, -m_pos.x, m_im_w),
          boundaryOnAxis(m_target.y, m_pos.y, m_im_h)};
}

void GridList::snapItem() {
  if (m_is_snaped || m_item_w == 0 || m_item_h == 0) return;
  glm::ivec2 cell = boundaryAhead();
  // The far end is a resting place too, even between two boundaries.
  if (-m_target.x == m_length.x) cell.x = m_item_count_x;
  if (m_target.y == m_length.y) cell.y = item_count_y();
  // A cell equal to the count lies past the last one, and clamping brings that target back to the
  // far end.
  setTarget(targetOf(cell.x, cell.y), true);
  m_is_snaped = true;
}

glm::ivec2 GridList::windowStartOf(glm::ivec2 first_visible) const {
  return {windowStart(first_visible.x, m_item_show_count_x, m_item_count_x, m_item_count),
          windowStart(first_visible.y, m_item_show_count_y, item_count_y(), m_item_count)};
}

std::span<GridList::Slot> GridList::windowSlots(Spare spare, glm::ivec2 first_visible) {
  const glm::ivec2 start = windowStartOf(first_visible);
  const int32_t left = start.x;
  const int32_t top = start.y;
  int32_t earlier = left + m_item_count_x * top;
  m_slots.clear();
  for (int32_t i = 0; i < m_item_show_count; ++i) {
    int32_t index = left + i % m_item_show_count_x;
    index += m_item_count_x * (top + i / m_item_show_count_x);
    // With 7 items in 3 columns and a window of 3 by 2 from row 1, the slots are 3, 4, 5 and 6,
    // and the two left over take 2 and 1. Once no earlier item remains the slot is dropped, so
    // there may be fewer slots than objects.
    if (index >= m_item_count && spare == Spare::EarlierItem) index = --earlier;
    if (index < 0) continue;
    m_slots.push_back(
        {index, {index % m_item_count_x * m_im_w, -(index / m_item_count_x) * m_im_h}});
  }
  return m_slots;
}

void GridList::place(IndexedItem& item, const Slot& slot, Vec3 scroll_pos) const {
  item.set_index(slot.index);
  item.set_pos(Vec3(slot.offset + m_patting + m_base_pos, 0) + scroll_pos);
  item.object()->setActive(true);
  // Comes last, as the item may draw in it and needs its new index, position and active object by
  // then.
  item.notifyScroll();
}

void GridList::repaintPanel() {
  if (refreshPanel && m_panel) m_panel->refresh();
}

void GridList::placeKeepingIndexes(std::span<const Slot> slots, Vec3 scroll_pos) {
  m_exec_list.clear();
  m_not_find_index_list.clear();
  std::vector<bool> placed(m_items.size(), false);
  for (const Slot& slot : slots) {
    size_t keeper = 0;
    while (keeper < m_items.size() && itemAt(keeper)->index() != slot.index) ++keeper;
    // Objects showing 3, 4, 5 and 6 with slots 4 to 7: three keep their items and the one with 3
    // takes 7. A second slot with the same index finds its keeper taken and waits for a free
    // object. Hidden objects can match too, and `place` shows them again.
    if (keeper < m_items.size() && !placed[keeper]) {
      placed[keeper] = true;
      m_exec_list.push_back({keeper, slot});
    } else {
      m_not_find_index_list.push_back(slot);
    }
  }
  auto unplaced = m_not_find_index_list.begin();
  for (size_t i = 0; i < m_items.size() && unplaced != m_not_find_index_list.end(); ++i) {
    if (placed[i]) continue;
    placed[i] = true;
    m_exec_list.push_back({i, *unplaced++});
  }
  // Kept apart from the working lists and checked against the objects, as an item may change the
  // count while it draws.
  const std::vector<Placement> order = m_exec_list;
  for (const auto& [i, slot] : order) {
    if (i < m_items.size()) place(*itemAt(i), slot, scroll_pos);
  }
  for (size_t i = 0; i < std::min(m_items.size(), placed.size()); ++i) {
    if (!placed[i]) m_items[i]->object()->setActive(false);
  }
  m_exec_list.clear();
  m_not_find_index_list.clear();
}

}  // namespace ui::common
