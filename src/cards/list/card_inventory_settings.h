#pragma once

#include "cards/box/owned_list.h"
#include "cards/list/card_inventory_defs.h"
#include "cards/list/filter_sort_config.h"
#include "shared/singleton/singleton.h"
#include "ui/parts/icons/view_mode.h"

// What the one card list is open for, what it shows, and how. It outlives the screens that use the
// list, and keeps the player's filters, sorting and icon values in the stored settings.
class CardInventorySettings : public TSingleton<CardInventorySettings> {
 public:
  using StateKind = card_inve::InventoryStateKind;
  using View = card_inve::InventoryViewMode;
  using IconView = ui::common::IconViewMode;
  using Config = card_filtersort::FilterSortConfig;
  using SaveMode = card_filtersort::FilterSortSaveMode;
  using Filters = std::vector<card_filtersort::FILTER_CONFIG>;
  using Indexes = std::vector<int32_t>;

  static constexpr int32_t FILTER_TYPE_LENGTH = 2;
  static constexpr int32_t EX_FILTER_TYPE_LENGTH = 1;

  // Whether support cards are being shown, for which the card lists have settings of their own.
  // TODO(DeckSl): bind it to isDisplay(DISPLAY::Support).
  static inline Callback<bool()> is_support_display;

  StateKind inventoryStateKind = StateKind::Inventory;
  View currentViewMode = View::Normal;
  // Each list as it is shown: indexes into its records.
  Indexes currentCardIndexList, currentMaterialCardIndexList, currentCardWarehouseIndexList;
  Indexes currentShpereIndexList, currentBuddyIndexList;
  Config filterSortConfig, matFilterSortConfig, warehouseFilterSortConfig;
  Config sphrFilterSortConfig, buddyFilterSortConfig, alchmistFilterSortConfig;
  Config exFilterSortConfig, exMatFilterSortConfig, exWarehouseFilterSortConfig;
  // Of the current list, by the last filter run.
  Indexes filterFitCardIndices, filterNotFitCardIndices;
  Ptr<proto::DeckInfo> nowEditingDeckInfo;
  // Whether icons show the commander types whose decks use them.
  bool exDeckEquipDravelTypeView = false;
  IconView cardViewMode = IconView::Skill;
  IconView buddyViewMode = IconView::Skill;

  // The one of the nine that this view uses now.
  Config& GetFilterSortConfig(View view_mode);
  // Empty for the views that do not list cards, and for the alchemist's.
  static CardInfos getViewModeByCardList(View view_mode);
  CardInfos getViewModeByCardList() const { return getViewModeByCardList(currentViewMode); }

  // The filters that are on at first, and those that the windows offer.
  static Filters getInitFilterList(View view_mode);
  static Filters getExInitFilterList();
  static Filters getEnableFilterList();
  static Filters getAlEnableFilterList();
  static Filters getExEnableFilterList() { return getExInitFilterList(); }

  // Both are for the current state.
  Config loadFilterSortSaveData(View view_mode) const;
  void saveFilterSortSaveData(const Config& config) const;
  static void CheckFilterVersion();

  static std::string createSaveKey(StateKind kind);
  std::string createSaveKey() const { return createSaveKey(inventoryStateKind); }
  static std::string createFilterSortSaveKey(StateKind kind, View view_mode, SaveMode save_mode,
                                             bool is_ex);
  // The stored forms. Neither keeps the filters that a screen adds by itself.
  static int64_t convFilterListToFlag(const Filters& filter_list);
  static Filters convFilterFlagToList(int64_t flag);
  static std::string convGroupFilterToSaveString(const std::vector<int32_t>& group_id_list);
  static std::vector<int32_t> convSaveStringToGroupFilter(std::string_view save_str);

  void loadViewMode();
  void saveViewMode() const;
  static IconView loadCardViewMode(StateKind kind, IconView def = IconView::Level);
  static IconView loadBuddyViewMode(StateKind kind, IconView def = IconView::Level);
  void saveCardViewMode(IconView view_mode) const;
  void saveBuddyViewMode(IconView view_mode) const;

  static bool IsSelectingSkillViewInventory(StateKind kind, bool def);
  // Calls back once the icons of that state can be drawn without a stall.
  static void CacheSkillParameterIfIsSelectingSkillView(StateKind kind, Ref<Component> caller,
                                                        Action callback);

 private:
  std::string createFilterSortSaveKey(View view_mode, SaveMode save_mode) const;
};
