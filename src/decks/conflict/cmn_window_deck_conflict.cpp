#include "decks/conflict/cmn_window_deck_conflict.h"

#include "app/scene/simple_scene_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "engine/widgets/sprite.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnWindowDeckConflict);
REGISTER_COMPONENT(CmnWindowDeckConflictListItem);

namespace {

constexpr int32_t kListIconSize = 20;
constexpr size_t kDecksOfFullRow = 3;

// Puts the number in place of the two digits that end the sprite's name.
void showMember(Sprite& sprite, int32_t number) {
  const std::string& name = sprite.spriteName();
  sprite.set_spriteName(fmt::format("{}{:02}", name.substr(0, name.size() - 2), number));
}

}  // namespace

// A start screen may pass a deck that is not there, such as no selected deck at all.
void CmnWindowDeckConflict::set(std::vector<Ptr<proto::DeckInfo>> deck_infos) {
  std::erase(deck_infos, nullptr);
  if (deck_infos.size() < 2) return;
  m_card_conflict_data_list = findDeckConflicts(std::move(deck_infos));
  if (isOpen()) showRows();
}

void CmnWindowDeckConflict::showRows() {
  m_list->setItemCount(0);
  m_list->setItemCount(std::ssize(m_card_conflict_data_list));
}

// Not forced: from the deck scene itself, the button leaves it as it is.
void CmnWindowDeckConflict::OnButtonLeft() {
  sceneMgr().setNextSceneID(SCENE_DECK, {.is_force_change = false});
}

bool CmnWindowDeckConflictListItem::updateItem() {
  const std::vector<CARD_CONFLICT_DATA>& conflicts = m_window->card_conflict_data_list();
  if (m_index >= std::ssize(conflicts)) return false;
  showDecks(conflicts.at(m_index));
  showThing(conflicts.at(m_index));
  return true;
}

void CmnWindowDeckConflictListItem::showDecks(const CARD_CONFLICT_DATA& conflict) {
  const size_t count = conflict.deck_name_list.size();
  for (size_t line = 0; line < m_dravel_obj.size(); ++line) {
    m_dravel_obj[line]->setActive(line < count);
    if (line >= count) continue;
    showMember(*m_job_icon.at(line), toInt(conflict.deck_dravel_type_list[line]));
    m_deckname_lbl.at(line)->set_text(conflict.deck_name_list[line]);
  }

  if (!std::exchange(isInit, true)) {
    listItemSizeY = m_size.y;
    listItemBaseSizeHeight = m_base_sprite->size().y;
  }
  const float shorter = count < kDecksOfFullRow ? m_line_height : 0;
  CalcListLength(listItemSizeY - shorter);
  CalcBaseLength(listItemBaseSizeHeight - shorter);
}

void CmnWindowDeckConflictListItem::CalcListLength(float change_size) {
  m_size.y = change_size;
  set_hit_size(m_size);
}

void CmnWindowDeckConflictListItem::CalcBaseLength(float change_size) {
  m_base_sprite->set_size({m_base_sprite->size().x, change_size});
}

void CmnWindowDeckConflictListItem::showThing(const CARD_CONFLICT_DATA& conflict) {
  using enum CARD_CONFLICT_DATA::Kind;
  m_cardname_lbl->set_text(conflict.card_name);
  m_card_job_icon->object()->setActive(conflict.conflict_type == Card);
  m_card_job_icon->set_spriteName(
      TextureMgr::getSkillDravelIconName(conflict.card_dravel_type, kListIconSize));
  m_card_emblem_icon->object()->setActive(conflict.conflict_type != Buddy);
  m_card_emblem_icon->set_spriteName(
      TextureMgr::getEmblemIconName(conflict.card_attr, kListIconSize));
  buddyIcon->object()->setActive(conflict.conflict_type == Buddy);
  showMember(*m_conflict_type, toInt(conflict.conflict_type));
}

}  // namespace ui::cmn
