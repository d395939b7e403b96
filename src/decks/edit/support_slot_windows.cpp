/*
 * Fills three small windows about a locked support slot. Fixed captions are written once in
 * DoInitialize, while set() writes the figures of one slot, taken from its unlock row and from the
 * player's gold at that moment. The labels are not refreshed later, so a change in gold shows
 * after the next set(). The first window sends the unlock request; the other two just inform and
 * close.
 */
#include "decks/edit/support_slot_windows.h"

#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "collection/album/card_cl_mgr.h"
#include "shared/masterdata/card_growth_tables.h"
#include "shared/text/str_table.h"

namespace ui::decksl {

REGISTER_COMPONENT(DeckSlSupportWindow01);
REGISTER_COMPONENT(DeckSlSupportWindow02);
REGISTER_COMPONENT(DeckSlSupportWindow03);

namespace {

SupportDeckSlotUnlockCsvData rowAt(int32_t slot_index) {
  return SupportDeckSlotUnlockDataContainer::Instance()->getSupportDeckSlotUnlockCsvDataForIndex(
      slot_index);
}

std::string deckText(int32_t sub, int32_t id) { return StrTable::format(StrTable::DECK, sub, id); }
std::string deckText(int32_t sub, int32_t id, int32_t value) {
  return StrTable::format(StrTable::DECK, sub, id, value);
}
std::string deckText(int32_t sub, int32_t id, const std::string& value) {
  return StrTable::format(StrTable::DECK, sub, id, value);
}

int32_t gold() { return gameMgr().user_info()->gold; }

}  // namespace

bool DeckSlSupportWindow01::DoInitialize() {
  m_basetitle_lbl->set_text(deckText(330, 0));
  m_lbtn_lbl->set_text(StrTable::getString(StrTable::COMMON, 0, 0));
  m_rbtn_lbl->set_text(StrTable::getString(StrTable::COMMON, 0, 10));
  return true;
}

// Call this before the window can be used: the type kept here is what onLeftButton sends, and it
// starts as NULL_.
void DeckSlSupportWindow01::set(DRAVEL_TYPE dravel_type, int32_t slot_index) {
  m_dravel_type = dravel_type;
  m_goldtitle_lbl->set_text(
      deckText(330, 1, StrTable::getString(StrTable::DRAVEL, 0, toInt(dravel_type))));
  m_need_gold_lbl->set_text(deckText(330, 2, rowAt(slot_index).gold));
  m_have_gold_lbl->set_text(deckText(330, 3, gold()));
}

// The server decides whether the gold is enough.
void DeckSlSupportWindow01::onLeftButton() {
  // The request names the commander type but no slot, and the window closes straight after
  // sending, without looking at a result.
  cardMgr().SupportCardSlotUnlockSend(m_dravel_type);
  Close();
}

bool DeckSlSupportWindow02::DoInitialize() {
  m_title_lbl->set_text(deckText(330, 10));
  m_btn_lbl->set_text(StrTable::getString(StrTable::COMMON, 0, 12));
  return true;
}

void DeckSlSupportWindow02::set(int32_t slot_index) {
  const SupportDeckSlotUnlockCsvData row = rowAt(slot_index);
  // Text and colour are both written on each call, so a line that was red for one slot does not
  // stay red for the next.
  const auto line = [](const Ref<Label>& label, std::string text, bool is_clear) {
    label->set_text(text);
    label->set_color(is_clear ? REQUIREMENT_CLEAR_COLOR : REQUIREMENT_NOTCLEAR_COLOR);
  };
  // Each requirement is judged on its own, so several lines can be red together.
  line(m_req00_lbl, deckText(330, 11, row.lv), row.isClearLv(gameMgr().user_info()->lv));
  line(m_req01_lbl, deckText(330, 12, row.card_collection_num),
       row.isClearCardCollection(CardClMgr::Instance()->_card_collection_num));
  line(m_req02_lbl, deckText(330, 13, row.gold), row.isClearGold(gold()));
}

bool DeckSlSupportWindow03::DoInitialize() {
  m_text_lbl->set_text(deckText(330, 20));
  m_btn_lbl->set_text(StrTable::getString(StrTable::COMMON, 0, 12));
  return true;
}

}  // namespace ui::decksl
