#include "ui/lists/variable_list.h"

#include "shared/log/dbg.h"

namespace ui::common {

REGISTER_COMPONENT(VariableListItem);
REGISTER_COMPONENT(VariableList);

bool VariableListItem::initialize(int32_t index) {
  m_index = index;
  return true;
}

bool VariableList::_initialize() {
  m_item_count = std::max(m_item_count, 0);
  m_org_item = getComponentInChildren<VariableListItem>();
  if (!m_org_item) {
    Dbg::LogWarning("VariableList::initialize : not found! org_item");
    return false;
  }
  m_org_item->object()->setActive(false);
  if (!CtrlClip::_initialize()) return false;
  awaitAtlases(m_is_load_atlas, bind(this, [this] {
                 m_initialized ? setItemCount(m_item_count, true) : createItem();
               }));
  return true;
}

void VariableList::setItemCount(int32_t count, bool is_force) {
  initialize();
  if (!is_force && count == m_item_count) return;
  m_item_count = std::max(count, 0);
  if (!m_is_load_atlas) return;
  createItem();
  applyScroll();
}

void VariableList::createItem() {
  if (!m_is_load_atlas || m_is_creating) return;
  m_is_creating = true;
  while (std::ssize(m_items) > m_item_count) {
    discardItem(m_items.back());
    m_items.pop_back();
  }
  while (std::ssize(m_items) < m_item_count) {
    const auto item = cloneItem(m_org_item)->getComponent<VariableListItem>();
    m_items.push_back(item);
    item->initialize(static_cast<int32_t>(m_items.size()) - 1);
    item->update();
  }
  m_is_creating = false;
  Vec3 pos = m_org_item->pos();
  for (const Ref<CtrlClipItem>& item : m_items) {
    item->set_pos(pos);
    pos.y -= item->size().y + m_margin.y;
  }
  calcLength();
}

void VariableList::calcLength() {
  setExtent(m_items.empty() ? Vec2() : measureItems() + m_base_pos * Vec2(-1, 1));
}

}  // namespace ui::common
