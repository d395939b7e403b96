/*
 * Shows which things several decks share, one row each, in a list whose rows differ in height.
 * set() has findDeckConflicts() build the data, gives the list its row count and then calls
 * UpdateList(). Each row pulls its own entry from its window by index in updateItem() and sets its
 * own height from the number of decks. The list then adds up those heights for its scroll range
 * and stacks the rows by them, so the data must be stored before the count is set, and the heights
 * must be known before the stacking.
 */
#include "decks/conflict/cmn_window_deck_conflict.h"

#include "app/scene/simple_scene_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "engine/widgets/sprite.h"
#include "shared/text/str_table.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnWindowDeckConflictList);
REGISTER_COMPONENT(CmnWindowDeckConflict);
REGISTER_COMPONENT(CmnWindowDeckConflictListItem);

namespace {

constexpr int32_t kListIconSize = 20;
constexpr size_t kDecksOfFullRow = 3;
constexpr int32_t kTextsSub = 21;
constexpr int32_t kTitleText = 10;
constexpr int32_t kBodyText = 11;
constexpr int32_t kEditButtonText = 12;
constexpr int32_t kCloseButtonText = 13;

// Puts the number in place of the two digits that end the sprite's name.
void showMember(Sprite& sprite, int32_t number) {
  const std::string& name = sprite.spriteName();
  sprite.set_spriteName(fmt::format("{}{:02}", name.substr(0, name.size() - 2), number));
}

}  // namespace

// The length comes first, so that the rows are placed against a range that already fits their
// heights.
void CmnWindowDeckConflictList::UpdateList() {
  calcLength();
  applyScroll();
}

// Every row has an object, and none is taken away when the rows grow fewer.
void CmnWindowDeckConflictList::createShowItem() {
  m_item_show_count_x = 1;
  m_item_show_count_y = m_item_count;
  m_item_show_count = m_item_count;
  // Only the shortfall is cloned from the template, so objects made for an earlier, longer list
  // are used again.
  while (std::ssize(m_items) < m_item_count) {
    m_items.push_back(cloneItem(m_org_item)->getComponent<common::DynamicListItem>());
  }
  for (const Ref<common::CtrlClipItem>& item : m_items) item->object()->setActive(true);
}

// The rows touch: each starts where the one above it ends.
void CmnWindowDeckConflictList::applyScroll() {
  // The base places the rows first; its x and z are kept, and so is the y of the first row, from
  // which the others are stacked.
  DynamicList::applyScroll();
  if (m_items.empty()) return;
  float y = m_items.front()->pos().y;
  for (int32_t i = 0; i < stackedCount(); ++i) {
    const Ref<common::CtrlClipItem>& item = m_items.at(i);
    item->set_pos({item->pos().x, y, item->pos().z});
    // y falls going down: from 0, rows 200, 155 and 200 high start at 0, -200 and -355.
    y -= item->size().y;
  }
}

void CmnWindowDeckConflictList::calcLength() {
  // Without the template there is nothing to measure, so the base is not run either.
  if (!m_org_item) return;
  DynamicList::calcLength();
  if (m_items.empty()) return;
  const float height = stackedHeight() - m_margin.y - 2 * m_patting.y;
  // The horizontal range is put back after setExtent(), so that only the vertical one takes the
  // stacked height.
  const float range_x = m_range.x;
  setExtent({m_item_range.x, height});
  m_range = {range_x, height};
}

float CmnWindowDeckConflictList::stackedHeight() const {
  float height = 0;
  for (int32_t i = 0; i < stackedCount(); ++i) height += m_items.at(i)->size().y;
  return height;
}

// Takes the smaller number because the two can differ: five objects left from a longer list and
// three rows give 3, and rows that have no object yet are not counted.
int32_t CmnWindowDeckConflictList::stackedCount() const {
  return std::min(static_cast<int32_t>(m_items.size()), m_item_count);
}

bool CmnWindowDeckConflict::DoInitialize() {
  m_instance = this;
  const auto text = [](int32_t id) {
    return StrTable::format(StrTable::TEAM_BATTLE, kTextsSub, id);
  };
  m_title_lbl->set_text(text(kTitleText));
  m_body_lbl->set_text(text(kBodyText));
  m_btn_l_lbl->set_text(text(kEditButtonText));
  m_btn_r_lbl->set_text(text(kCloseButtonText));
  return true;
}

// An older window that goes after a newer one has initialized leaves the newer one reachable.
void CmnWindowDeckConflict::DoDestroy() {
  if (m_instance == this) m_instance = nullptr;
}

// A start screen may pass a deck that is not there, such as no selected deck at all.
void CmnWindowDeckConflict::set(std::vector<Ptr<proto::DeckInfo>> deck_infos) {
  // findDeckConflicts() reads through every pointer, so the absent decks have to go before the
  // count is checked.
  std::erase(deck_infos, nullptr);
  if (deck_infos.size() < 2) return;
  // Stored before the row count is set, because the rows read this list through their window.
  m_card_conflict_data_list = findDeckConflicts(std::move(deck_infos));
  m_list->setItemCount(std::ssize(m_card_conflict_data_list));
  m_list->UpdateList();
}

// Not forced: from the deck scene itself, the button leaves it as it is.
void CmnWindowDeckConflict::OnButtonLeft() {
  sceneMgr().setNextSceneID(SCENE_DECK, {.is_force_change = false});
}

bool CmnWindowDeckConflictListItem::updateItem() {
  // The template heights must be read before the first CalcListLength(), which overwrites
  // m_size.y. Reading them again on a later update would take an already shortened row for the
  // template.
  if (!std::exchange(isInit, true)) {
    listItemSizeY = m_size.y;
    listItemBaseSizeHeight = m_base_sprite->object()->localScale().y;
  }
  if (!m_window) return false;
  const std::vector<CARD_CONFLICT_DATA>& conflicts = m_window->card_conflict_data_list();
  // An index outside the current data draws nothing and reports false.
  if (m_index < 0 || m_index >= std::ssize(conflicts)) return false;
  showDecks(conflicts.at(m_index));
  showThing(conflicts.at(m_index));
  return true;
}

void CmnWindowDeckConflictListItem::showDecks(const CARD_CONFLICT_DATA& conflict) {
  const size_t count = conflict.deck_name_list.size();
  for (size_t line = 0; line < m_job_icon.size(); ++line) {
    m_dravel_obj.at(line)->setActive(line < count);
    // Lines beyond the decks are only hidden; their old icon and name stay until the line is used
    // again.
    if (line >= count) continue;
    showMember(*m_job_icon[line], toInt(conflict.deck_dravel_type_list.at(line)));
    m_deckname_lbl.at(line)->set_text(conflict.deck_name_list[line]);
  }

  // Both heights are worked out from the template's, not from the current ones, so a reused row
  // does not shrink further with each update. With a line of 45, a template row of 200 becomes 155
  // for two decks and returns to 200 for three.
  const float shorter = count < kDecksOfFullRow ? m_line_height : 0;
  CalcListLength(listItemSizeY - shorter);
  CalcBaseLength(listItemBaseSizeHeight - shorter);
}

// The collider keeps the size that it was given at creation.
void CmnWindowDeckConflictListItem::CalcListLength(float change_size) {
  m_size.y = change_size;
  m_hit_size = {m_size.x, change_size};
}

// The height is set as the object's y scale, so the line height is subtracted from that scale
// directly.
void CmnWindowDeckConflictListItem::CalcBaseLength(float change_size) {
  const Ref<SceneObject> base = m_base_sprite->object();
  const Vec3 scale = base->localScale();
  base->set_localScale({scale.x, change_size, scale.z});
}

void CmnWindowDeckConflictListItem::showThing(const CARD_CONFLICT_DATA& conflict) {
  m_cardname_lbl->set_text(conflict.card_name);
  // A card shows its type icon and emblem, a sphere only the emblem, a buddy only the buddy icon.
  // Hidden sprites still get a name, which does not show.
  m_card_job_icon->object()->setActive(conflict.conflict_type == CARD_CONFLICT_DATA::CONFLICT_CARD);
  m_card_job_icon->set_spriteName(
      TextureMgr::getSkillDravelIconName(conflict.card_dravel_type, kListIconSize));
  m_card_emblem_icon->object()->setActive(conflict.conflict_type !=
                                          CARD_CONFLICT_DATA::CONFLICT_BUDDY);
  m_card_emblem_icon->set_spriteName(
      TextureMgr::getEmblemIconName(conflict.card_attr, kListIconSize));
  buddyIcon->object()->setActive(conflict.conflict_type == CARD_CONFLICT_DATA::CONFLICT_BUDDY);
  showMember(*m_conflict_type, conflict.conflict_type);
}

}  // namespace ui::cmn
