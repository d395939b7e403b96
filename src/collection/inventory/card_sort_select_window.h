#pragma once

#include "cards/list/filter_sort_config.h"
#include "ui/toggles/toggle.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::card {

// Lets the player choose by what and in which direction the card list is sorted:
// "CardInve_FilterMenu03". Every close reports the choice, the back key's too.
class CardInveSortSelectWindow : public cmn::CmnWindowBase {
 public:
  using SORT = card_filtersort::SORT;
  // In the order of the toggles.
  NAMED_ENUM(SortType, int32_t, Lv, Rarity, Skill, Cost, Hp, Atk, Int, Mnd, Fame, Love, Attr,
             CreateTime);
  NAMED_ENUM(OrderType, int32_t, Greater, Less);

  Event<SORT> me_close_callback;

  using CmnWindowBase::Open;
  void Open(SORT sort);

  static SortType ConvertToSortType(SORT sort);
  static OrderType ConvertToOrder(SORT sort);
  // The sort of a sort toggle in the order that the order toggles show.
  SORT ConvertToSort(SortType sort_type) const;
  void OnCloseButton() { Close(); }

 protected:
  void DoClose() override;
  // Closes through `Close`, so that the choice is reported.
  void DoNotifyBack() override { Close(); }

 private:
  Ref<common::ToggleGroup> m_sort_toggle;
  Ref<common::ToggleGroup> m_order_toggle;
  COMPONENT(CardInveSortSelectWindow, CmnWindowBase, BIND(m_sort_toggle, m_order_toggle),
            HANDLERS(OnCloseButton));
};

}  // namespace ui::card
