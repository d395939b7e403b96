#pragma once

#include "cards/list/card_inventory_settings.h"
#include "ui/lists/dynamic_list.h"

namespace card_inve {

// Keeps the list widget of the inventory in step with the settings: which entries of the current
// view show, in which order, and how their icons look.
class CardInventoryUpdater {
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
  // The state that a move of cards was started from, whose filters the move keeps.
  Callback<InventoryStateKind()> prevInventoryStateKind;
  // The grades of card that the chosen lineup of an exchange takes; its screen sets it.
  static inline Callback<std::vector<card_filtersort::FILTER_CONFIG>()> exchangeLineupFilters;
  // What a state of the list adds to the filters that the player chose: what comes first, and
  // what it cannot take.
  static void AddExtendFilter(InventoryStateKind kind,
                              std::vector<card_filtersort::FILTER_CONFIG>& filter_list);

  Vec3 GetListScrollPos() const;
  void SetListScrollPos(Vec3 position);
  void SetItemIndex(int32_t index);

 private:
  Ref<ui::common::DynamicList> m_list;
  Config m_config;
};

}  // namespace card_inve
