#pragma once

#include "cards/list/card_inventory_settings.h"
#include "ui/lists/dynamic_list.h"

namespace card_inve {

// Keeps the list widget of the inventory in step with the settings: which entries of the current
// view show, in which order, and how their icons look.
class CardInventoryUpdater : public Object {
 public:
  using Config = card_filtersort::FilterSortConfig;

  // The list index of a tap, once the tap has reached the selection.
  Event<int32_t> onClickItem;

  void Initialize(Ref<ui::common::DynamicList> list);
  void OnClickItem(int32_t index);
  void ChangeViewMode(ui::common::IconViewMode view_mode);
  // Redraws on every item the marks of the commander types whose decks use its entry.
  void ChangeViewExDeckEquip();
  // Redraws the items of the current view.
  void UpdateDynamicList();
  void RecreateCardList() { ChangeFilterAndSort(m_config); }
  // Sorts, filters and stores the setting of the current view, and shows the result.
  void ChangeFilterAndSort(const Config& config);
  // Appends the filters that a state of the list adds, whatever the player chose.
  static void AddExtendFilter(InventoryStateKind open_mode,
                              std::vector<card_filtersort::FILTER_CONFIG>& filter_list);
  // The filters of the lineup whose cards are being picked, while the exchange is open.
  static inline Callback<std::vector<card_filtersort::FILTER_CONFIG>()> exchange_lineup_filters;

  Vec3 GetListScrollPos() const;
  void SetListScrollPos(Vec3 position);
  void SetItemIndex(int32_t index);
  // A press under way on the list leads to nothing.
  void disableListPressFlag() { m_list->disablePressFlag(); }

 private:
  Ref<ui::common::DynamicList> m_list;
  Config m_config;
};

}  // namespace card_inve
