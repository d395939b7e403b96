/*
 * Translates between one sort value and the two toggle groups of the window, kind and direction.
 * Opening splits the current sort into both toggles, and closing joins the selected toggles into a
 * sort again and reports it. Both ways rest on the sort values coming in pairs, an even descending
 * one followed by its ascending one.
 */
#include "collection/inventory/card_sort_select_window.h"

namespace ui::card {

REGISTER_COMPONENT(CardInveSortSelectWindow);

namespace {

using SORT = card_filtersort::SORT;
using Type = CardInveSortSelectWindow::SortType;

// The descending order of each kind; the ascending one follows it.
constexpr std::pair<Type, SORT> kBases[] = {{Type::Rarity, SORT::RARITY_DOWN},
                                            {Type::Lv, SORT::LV_DOWN},
                                            {Type::Fame, SORT::FAME_DOWN},
                                            {Type::Cost, SORT::COST_DOWN},
                                            {Type::CreateTime, SORT::CREATETIME_DOWN},
                                            {Type::Attr, SORT::ATTR_DOWN},
                                            {Type::Hp, SORT::HP_DOWN},
                                            {Type::Atk, SORT::ATK_DOWN},
                                            {Type::Int, SORT::INT_DOWN},
                                            {Type::Mnd, SORT::MND_DOWN},
                                            {Type::Love, SORT::LOVE_DOWN},
                                            {Type::Skill, SORT::SKILL_KIND_DOWN}};

}  // namespace

void CardInveSortSelectWindow::Open(SORT sort) {
  // The toggles take the current sort before the window opens, so closing without a touch reports
  // what they show.
  m_sort_toggle->SetToggleState(toInt(ConvertToSortType(sort)), common::ToggleState::Selected,
                                false);
  m_order_toggle->SetToggleState(toInt(ConvertToOrder(sort)), common::ToggleState::Selected, false);
  Open();
}

CardInveSortSelectWindow::SortType CardInveSortSelectWindow::ConvertToSortType(SORT sort) {
  if (toInt(sort) > toInt(SORT::SKILL_KIND_UP)) return Type::Lv;
  // Clearing the lowest bit leads both directions to the descending value: 4 and 5 both give 4,
  // which is then looked up in kBases. A value past the last pair, or one without an entry, counts
  // as level.
  const int32_t base = toInt(sort) & ~1;
  for (const auto& [type, down] : kBases) {
    if (toInt(down) == base) return type;
  }
  return Type::Lv;
}

CardInveSortSelectWindow::OrderType CardInveSortSelectWindow::ConvertToOrder(SORT sort) {
  if (toInt(sort) > toInt(SORT::SKILL_KIND_DOWN)) return OrderType::Less;
  // Even values are descending, odd ones ascending.
  return toInt(sort) % 2 == 0 ? OrderType::Greater : OrderType::Less;
}

SORT CardInveSortSelectWindow::ConvertToSort(SortType sort_type) const {
  for (const auto& [type, down] : kBases) {
    if (type == sort_type) {
      // The order toggle's index is the offset in the pair: for a descending value of 4, index 0
      // gives 4 and index 1 gives 5.
      return static_cast<SORT>(toInt(down) + m_order_toggle->GetSelectedToggleIndex());
    }
  }
  return SORT::LV_DOWN;
}

void CardInveSortSelectWindow::DoClose() {
  me_close_callback(ConvertToSort(static_cast<SortType>(m_sort_toggle->GetSelectedToggleIndex())));
}

}  // namespace ui::card
