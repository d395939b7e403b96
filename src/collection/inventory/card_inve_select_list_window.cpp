/*
 * Shows lines of text with one marked as chosen, and reports the chosen index when the window
 * closes. The items talk to the window through three static callbacks, set on opening and cleared
 * on closing, so they serve one window at a time.
 */
#include "collection/inventory/card_inve_select_list_window.h"

#include "shared/sound/sound.h"

namespace ui::card {

REGISTER_COMPONENT(CardInveSelectListWindow);
REGISTER_COMPONENT(CardInveSimpleListItem);

void CardInveSelectListWindow::OpenWithTextsAndIndex(std::vector<std::string> texts,
                                                     int32_t index) {
  m_view_texts = std::move(texts);
  m_now_selected_index = index;
  CardInveSimpleListItem::m_update_callback = bind(this, &CardInveSelectListWindow::GetString);
  CardInveSimpleListItem::m_is_select_item =
      bind(this, &CardInveSelectListWindow::isSelectedListItem);
  CardInveSimpleListItem::m_select_callback =
      bind(this, &CardInveSelectListWindow::OnSelectedListItem);
  Open();
}

Routine CardInveSelectListWindow::showLines() {
  // The list is filled once it is active, and the jump to the chosen line comes last because it
  // needs the count.
  co_await until([&] { return m_list->object()->activeInHierarchy(); });
  m_list->setItemCount(static_cast<int32_t>(m_view_texts.size()), true);
  m_list->updateItems();
  m_list->setItemIndex(m_now_selected_index, false);
}

std::string CardInveSelectListWindow::GetString(int32_t index) const {
  return index >= 0 && index < std::ssize(m_view_texts) ? m_view_texts[index] : std::string();
}

// Closing without a choice reports the index given on opening.
void CardInveSelectListWindow::OnSelectedListItem(int32_t index, bool selected) {
  if (!selected) return;
  m_now_selected_index = index;
  Close();
}

void CardInveSelectListWindow::DoClose() {
  CardInveSimpleListItem::m_update_callback = {};
  CardInveSimpleListItem::m_is_select_item = {};
  CardInveSimpleListItem::m_select_callback = {};
  // Runs before the texts are cleared, so the handler can still read them.
  me_close_callback(m_now_selected_index);
  m_view_texts.clear();
  CmnWindowBase::DoClose();
}

bool CardInveSimpleListItem::updateItem() {
  // With no window attached the item stays as it was.
  if (!m_update_callback || !m_is_select_item) return true;
  m_item_lbl->set_text(m_update_callback(m_index));
  m_base_sprite->set_spriteName(m_is_select_item(m_index) ? m_selected_sprite_name
                                                          : m_unselected_sprite_name);
  return DynamicListItem::updateItem();
}

void CardInveSimpleListItem::notifyClick(bool is_click) {
  if (m_select_callback) m_select_callback(m_index, is_click);
  // Set directly, since the selection may have closed the window and cleared m_is_select_item.
  m_base_sprite->set_spriteName(is_click ? m_selected_sprite_name : m_unselected_sprite_name);
  if (is_click) Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
}

}  // namespace ui::card
