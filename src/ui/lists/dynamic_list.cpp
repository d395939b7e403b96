/*
 * Scrolls long lists with a pool of cloned items that get new indexes and positions as the list
 * moves. The plain list leaves an object on its item while that item stays in the window, and can
 * run from the bottom up by flipping offsets and scroll position. The looping list keeps its
 * position within one period and shifts its target by the same amount, so a glide carries on
 * across the seam. The self-moving list asks for the next item once the scroll has stopped and its
 * time is due.
 */
#include "ui/lists/dynamic_list.h"

namespace ui::common {
namespace {

// From zero up to the period.
float wrapped(float distance, float period) {
  if (period <= 0) return 0;
  const float rest = std::fmod(distance, period);
  const float inside = rest < 0 ? rest + period : rest;
  // `fmod` keeps the sign, so -30 in a period of 100 leaves -30 and becomes 70. A tiny negative
  // rest can round up to the period itself when the period is added, and that has to count as 0.
  return inside < period ? inside : 0;
}

}  // namespace

REGISTER_COMPONENT(DynamicListItem);
REGISTER_COMPONENT(DynamicList);
REGISTER_COMPONENT(RingList);
REGISTER_COMPONENT(DynamicLoopList);
REGISTER_COMPONENT(AutoMoveList);

bool DynamicList::_initialize() {
  return initializeWith(getComponentInChildren<DynamicListItem>(), "DynamicList");
}

void DynamicList::calcLength() {
  if (!m_org_item) return;
  setExtent(measureGrid());
  m_range = extentOf(m_item_count_x, item_count_y());
}

void DynamicList::createShowItem() {
  fitWindow();
  // The pool only grows here. Objects beyond a smaller window stay in it, and
  // `placeKeepingIndexes` hides them at the next placement.
  while (std::ssize(m_items) < m_item_show_count) {
    m_items.push_back(cloneItem(m_org_item)->getComponent<DynamicListItem>());
  }
  for (const Ref<CtrlClipItem>& item : m_items) item->object()->setActive(true);
}

bool DynamicList::keepsItemCount(int32_t count_x, int32_t count) const {
  return count_x == m_item_count_x && count == m_item_count;
}

void DynamicList::setItemIndex(int32_t index, bool is_scroll) {
  GridList::setItemIndex(m_is_revers_list ? m_item_count - index : index, is_scroll);
}

Vec3 DynamicList::getListScrollPos() const {
  return m_is_revers_list ? mirroredScrollPos() : m_pos;
}

void DynamicList::applyScroll() {
  if (!hasItemArray()) return;
  updateScrollBar();
  const std::span<Slot> slots = windowSlots(Spare::EarlierItem);
  if (m_is_revers_list) {
    for (Slot& slot : slots) slot.offset.y = -slot.offset.y;
  }
  placeKeepingIndexes(slots, m_is_revers_list ? -getListScrollPos() : m_pos);
  repaintPanel();
}

void DynamicLoopList::setItemIndex(int32_t index, bool is_scroll) {
  setItemIndex(index, index / std::max(m_item_count_x, 1), is_scroll);
}

void DynamicLoopList::setItemIndex(int32_t x, int32_t y, bool is_scroll) {
  if (!initialize()) return;
  if (!is_scroll) {
    m_item_index_x = x = std::min(x, m_item_count_x - 1);
    m_item_index_y = y = std::min(y, item_count_y() - 1);
  }
  setTarget(targetOf(x, y), true, is_scroll);
}

void DynamicLoopList::setTarget(Vec3 target, bool, bool is_scroll) {
  DynamicList::setTarget(target, false, is_scroll);
}

void DynamicLoopList::setScrollPos(Vec3 pos) {
  // Later columns lie at negative x and later rows at positive y, so x is wrapped with its sign
  // turned: with periods of 300, (-310, 310) becomes (-10, 10).
  m_pos = {-wrapped(-pos.x, m_range.x), wrapped(pos.y, m_range.y), pos.z};
}

void DynamicLoopList::runScroll() {
  const std::optional<Vec3> step = glideStep();
  const Vec3 unwrapped = step ? m_pos + *step : m_target;
  // With a period of 300, a position of 290, a target of 320 and a step of 15, the position
  // reaches 305 and wraps to 5, and the target becomes 20: still 15 ahead.
  setScrollPos(unwrapped);
  // The target wraps with the position, so that the way that is left stays the same.
  m_target = step ? m_target + (m_pos - unwrapped) : m_pos;
  if (m_range.x <= 0) m_target.x = 0;
  if (m_range.y <= 0) m_target.y = 0;
}

void DynamicLoopList::createShowItem() {
  // Unlike `fitWindow`, this does not limit the window to the cells there are: 3 rows in a view
  // that needs 5 get five objects, which show rows 0, 1, 2, 0 and 1.
  m_item_show_count_x = cellsInView().x;
  m_item_show_count_y = cellsInView().y;
  m_item_show_count = m_item_count > 0 ? m_item_show_count_x * m_item_show_count_y : 0;
  rebuildItems<DynamicListItem>();
}

void DynamicLoopList::applyScroll() {
  if (!hasItemArray()) return;
  updateScrollBar();
  const int32_t rows = item_count_y();
  // Cells past the end of the last row are skipped; a window may see nothing else.
  const int32_t most_cells = m_item_show_count * (m_item_count_x + 1);
  size_t placed = 0;
  for (int32_t cell = 0; cell < most_cells && placed < m_items.size(); ++cell) {
    const int32_t column = m_item_index_x + cell % m_item_show_count_x;
    const int32_t row = m_item_index_y + cell / m_item_show_count_x;
    const int32_t index = column % m_item_count_x + m_item_count_x * (row % rows);
    if (index >= m_item_count) continue;
    // Each full turn past the last column or row adds one period: with 3 rows, a pitch of 100 and
    // a period of 300, row 4 shows item row 1 at -400.
    const Vec2 offset(column / m_item_count_x * m_range.x + column % m_item_count_x * m_im_w,
                      -(row / rows * m_range.y + row % rows * m_im_h));
    place(*itemAt(placed++), {index, offset}, m_pos);
  }
  // One that no cell is left for would stay where it was placed last, and not scroll.
  for (size_t i = placed; i < m_items.size(); ++i) m_items[i]->object()->setActive(false);
}

void DynamicLoopList::snapItem() {
  if (m_is_snaped || m_item_w == 0 || m_item_h == 0) return;
  const glm::ivec2 cell = boundaryAhead();
  setTarget(targetOf(cell.x, cell.y), false);
  m_is_snaped = true;
}

void AutoMoveList::Play() {
  if (m_items.empty()) return Stop();
  if (std::exchange(m_auto_move, true)) stepOn();
  SetNextScrollTime();
}

void AutoMoveList::stepOn() {
  if (m_scroll == SCROLL::HV) {
    setItemIndex(item_index() + 1, true);
  } else if (isScroll()) {
    // A scrolling call does not limit the index, so after row 2 of 3 the target is row 3, and the
    // list moves on and wraps instead of running back.
    setItemIndex(m_item_index_x + isScrollH(), m_item_index_y + isScrollV(), true);
  }
}

void AutoMoveList::SetNextScrollTime() {
  if (m_auto_move) m_scroll_time = Time::realNow() + m_update_sec;
}

void AutoMoveList::onFrame() {
  DynamicLoopList::onFrame();
  if (m_auto_move && isScrollStop() && m_scroll_time <= Time::realNow()) Play();
}

void AutoMoveList::onClick() {
  DynamicLoopList::onClick();
  SetNextScrollTime();
}

void AutoMoveList::onRelease() {
  DynamicLoopList::onRelease();
  SetNextScrollTime();
}

void AutoMoveList::onDoubleClick() {
  DynamicLoopList::onDoubleClick();
  SetNextScrollTime();
}

}  // namespace ui::common
