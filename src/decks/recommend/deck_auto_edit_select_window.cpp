/*
 * Runs the window where the player picks an attribute and a priority for an automatic deck, and
 * hands both to m_on_decision_callback. open() builds the row texts and ids, then sets the
 * pickers, which ask back for their texts through the handlers bound in DoInitialize. Picking a
 * boss in a second, separately loaded picker leads to updateImportantTypeFromEnemy, which turns
 * both pickers to the advice for that boss. The text list and the id list of the priority picker
 * run in parallel, and their last entry is a spare row that is shown when needed.
 */
#include "decks/recommend/deck_auto_edit_select_window.h"

#include "cards/rules/card_utility.h"
#include "decks/recommend/deck_recommend_mgr.h"
#include "engine/widgets/controls/button.h"
#include "shared/masterdata/deck_tables.h"
#include "shared/text/str_table.h"
#include "shared/types/element_or.h"
#include "ui/dialogs/cmn_text_picker_window.h"
#include "ui/factory/ui_mgr.h"

namespace ui::deck {

REGISTER_COMPONENT(DeckAutoEditSelectPicker);
REGISTER_COMPONENT(DeckAutoEditSelectPickerItem);
REGISTER_COMPONENT(DeckAutoEditSelectWindow);

namespace {

constexpr int32_t kAttrCount = 6;

// An index outside the list gives an empty text instead of an exception.
std::string textAt(const std::vector<std::string>& texts, int32_t index) {
  return index >= 0 && index < std::ssize(texts) ? texts.at(index) : "";
}

// Searches just the first `count` ids, which lets callers leave out the spare row at the end.
// Answers -1 when the id is not there.
int32_t positionOf(const std::vector<int32_t>& ids, int32_t id, int32_t count) {
  const auto end = ids.begin() + std::min<std::ptrdiff_t>(count, std::ssize(ids));
  const auto found = std::find(ids.begin(), end, id);
  return found == end ? -1 : static_cast<int32_t>(found - ids.begin());
}

}  // namespace

std::string DeckAutoEditSelectPicker::getItemText(int32_t index) const {
  return m_on_get_item_string.last(index).value_or(std::string());
}

void DeckAutoEditSelectPickerItem::onCreate() {
  DynamicPickerItem::onCreate();
  // Found once at creation; an item that sits under no such picker reports false from updateItem.
  m_root_picker = getComponentInParents<DeckAutoEditSelectPicker>();
}

bool DeckAutoEditSelectPickerItem::updateItem() {
  if (!m_root_picker) return false;
  m_item_label->set_text(m_root_picker->getItemText(m_index));
  return true;
}

bool DeckAutoEditSelectWindow::DoInitialize() {
  m_descript_label->set_text(StrTable::format(StrTable::DECK, 12, 10));
  m_decision_label->set_text(StrTable::format(StrTable::DECK, 12, 11));
  m_enemy_list_label->set_text(StrTable::format(StrTable::DECK, 12, 12));
  m_attr_select_picker->m_on_get_item_string +=
      bind(this, &DeckAutoEditSelectWindow::onGetAttrText);
  m_important_select_picker->m_on_get_item_string +=
      bind(this, &DeckAutoEditSelectWindow::onGetImportantText);
  // The boss picker arrives through a callback and may fail to load, so m_picker can be null while
  // this window is in use; onClickType checks for that.
  UIMgr::create2DAsync(
      "Cmn_WindowPicker", {Global::ANCHOR::C, Global::LAYER::N_TOP},
      bind(this, [this](Ref<SceneObject> object) {
        const auto picker =
            object ? object->getComponentInChildren<cmn::CmnTextPickerWindow>(Search::All)
                   : nullptr;
        if (!picker) return;
        m_picker = picker;
        m_picker_object = object;
        m_picker->OnDecisionButtonFunc +=
            bind(this, &DeckAutoEditSelectWindow::OnDecisionButtonFunc);
        // Kept hidden until onClickType opens it.
        object->setActive(false);
      }));
  // The window lives for one opening, so the base need not count it as initialised.
  return false;
}

void DeckAutoEditSelectWindow::onDestroyed() {
  // The boss picker is an object of its own that this window created, so it is unhooked and
  // destroyed here too.
  if (m_picker) m_picker->OnDecisionButtonFunc.removeAll(this);
  if (m_picker_object) destroy(m_picker_object);
  m_picker = nullptr;
  CmnWindowBase::onDestroyed();
}

void DeckAutoEditSelectWindow::open(DRAVEL_TYPE dravel_type, ATTR attr,
                                    int32_t important_picker_id) {
  Open();
  if (m_anim_scale_obj) m_anim_scale_obj->setActive(true);
  dravelType = dravel_type;

  // Row 0 takes text 99 and rows 1 to 5 the text of their own number, so a row's index equals its
  // ATTR value. open() and onDecisionButton both convert directly on that ground.
  m_attr_str_ary = {StrTable::format(StrTable::COMMON, 1000, 99)};
  for (int32_t i = 1; i < kAttrCount; ++i)
    m_attr_str_ary.push_back(StrTable::format(StrTable::COMMON, 1000, i));
  m_attr_select_picker->setItemCount(kAttrCount, true);
  m_attr_select_picker->updateItems();
  m_attr_select_picker->setItemIndex(toInt(attr), false);

  const DeckAutoEditDataContainer& table = *DeckAutoEditDataContainer::Instance();
  m_important_str_ary.clear();
  m_important_id_list.clear();
  if (const auto offered = table.getAutoEditCsvData(dravel_type)) {
    for (const int32_t id : offered->detail_id_list) {
      const auto row = table.getDeckAutoAllotmentCsvData(id);
      // An id without a row still gets an entry, with an empty text, to keep the two lists in
      // step.
      m_important_str_ary.push_back(row ? row->name : "");
      m_important_id_list.push_back(id);
    }
  }
  // The extra row, for a choice that the commander type does not offer.
  m_important_str_ary.emplace_back();
  m_important_id_list.push_back(0);
  // Counts without the spare row: with four ids offered, the lists hold five entries and this is
  // 4.
  const int32_t offered = std::ssize(m_important_id_list) - 1;

  // An id of 0 means no earlier choice, and the type's default row is wanted instead, stored under
  // the negative type number: type 2 looks for -2.
  const int32_t wanted = important_picker_id != 0 ? important_picker_id : -toInt(dravel_type);
  int32_t index = positionOf(m_important_id_list, wanted, offered);
  const auto extra = index < 0 ? table.getDeckAutoAllotmentCsvData(important_picker_id) : nullptr;
  if (extra) {
    m_important_str_ary.back() = extra->name;
    m_important_id_list.back() = important_picker_id;
    // The spare row now holds the earlier choice and sits at index `offered`, so one more row is
    // shown and that one is selected.
    showImportant(offered + 1, offered);
  } else {
    // If the wanted id is neither offered nor found in the table, the first row is selected.
    showImportant(offered, std::max(index, 0));
  }

  // Forgets the boss of an earlier opening. With -1 the update below sets the boss label and
  // button and returns before it touches the pickers, so the selection just made stays.
  m_select_enemy_index = -1;
  updateImportantTypeFromEnemy();
}

void DeckAutoEditSelectWindow::showImportant(int32_t count, int32_t index) {
  m_important_count = count;
  // The count goes in before the index, so that the index refers to the new set of rows.
  m_important_select_picker->setItemCount(count, true);
  m_important_select_picker->updateItems();
  m_important_select_picker->setItemIndex(index, false);
}

// The boss list button stays in sight: without a list it is greyed and takes no touch.
void DeckAutoEditSelectWindow::setEnemyButtonUsable(bool usable) {
  if (const Ref<Button> button = m_enemy_button->getComponentInChildren<Button>(Search::All)) {
    button->set_isEnabled(usable);
  }
}

void DeckAutoEditSelectWindow::set_selectEnemyIndex(int32_t index) {
  m_select_enemy_index = index;
  updateImportantTypeFromEnemy();
}

void DeckAutoEditSelectWindow::onDecisionButton() {
  // A second press while the window closes must not run the callback again.
  if (isClosing()) return;
  // The attribute is the row index itself, whereas the priority goes through the id list; at()
  // throws if the selected row has no entry there.
  m_on_decision_callback(DeckUtility::AutoEditDesc{
      .attr = static_cast<ATTR>(m_attr_select_picker->item_select_index()),
      .important_id = m_important_id_list.at(m_important_select_picker->item_select_index())});
  Close();
}

void DeckAutoEditSelectWindow::onClickType() {
  const auto names = DeckRecommendMgr::Instance()->GetBossNameList();
  if (!m_picker || !names) return;
  // With no boss picked the picker keeps its selection in range, at the first.
  m_picker->OpenWithTextsAndIndex(*names, m_select_enemy_index);
}

void DeckAutoEditSelectWindow::OnDecisionButtonFunc(int32_t idx) { set_selectEnemyIndex(idx); }

std::string DeckAutoEditSelectWindow::onGetAttrText(int32_t index) const {
  return textAt(m_attr_str_ary, index);
}

std::string DeckAutoEditSelectWindow::onGetImportantText(int32_t index) const {
  return textAt(m_important_str_ary, index);
}

void DeckAutoEditSelectWindow::updateImportantTypeFromEnemy() {
  const DeckRecommendMgr& advice = *DeckRecommendMgr::Instance();
  const auto names = advice.GetBossNameList();
  if (!names || names->empty()) {
    // A missing list and an empty one get different texts, 20 and 21, but both disable the button.
    m_enemy_label->set_text(StrTable::format(StrTable::DECK, 12, names ? 21 : 20));
    setEnemyButtonUsable(false);
    return;
  }
  setEnemyButtonUsable(true);
  if (m_select_enemy_index < 0) {
    m_enemy_label->set_text(StrTable::format(StrTable::DECK, 12, 22));
    return;
  }
  // From here on the index must be a position in the boss name list, since it is used unchecked to
  // fetch the boss's data.
  const proto::TeamBattleRecommendDeckInfo& boss = advice.GetRecommendData(m_select_enemy_index);
  m_enemy_label->set_text(boss.name);
  // The picker turns to the attribute the boss is weak to, not to the boss's own.
  m_attr_select_picker->setItemIndex(
      toInt(CardUtility::getWeaknessAttr(static_cast<ATTR>(boss.attr))), false);

  // A type that the boss has no entry for (the alchemist) takes its default row, as 0 does.
  int32_t allot_id = elementOr(boss.recommendid, toInt(dravelType) - 1);
  // Type 3 reads entry 2 of the boss's list; if that is 0 or absent, the id becomes -3.
  if (allot_id == 0) allot_id = -toInt(dravelType);
  const DeckAutoEditDataContainer& table = *DeckAutoEditDataContainer::Instance();
  const auto offered_row = table.getAutoEditCsvData(dravelType);
  if (!offered_row) return;
  const int32_t offered = std::ssize(m_important_id_list) - 1;
  if (const int32_t at = positionOf(m_important_id_list, allot_id, offered); at >= 0)
    return showImportant(offered, at);
  if (const auto row = table.getDeckAutoAllotmentCsvData(allot_id)) {
    // Overwrites the spare row instead of adding one, so going from boss to boss does not lengthen
    // the lists.
    m_important_id_list.back() = allot_id;
    m_important_str_ary.back() = row->name;
    return showImportant(offered + 1, offered);
  }
  m_important_select_picker->setItemIndex(0, false);
}

}  // namespace ui::deck
