/*
 * Turns the settings' filter and sort choice into the index list that the inventory widget shows.
 * ChangeFilterAndSort takes the entries of the current view, sorts and filters them, stores the
 * result in the settings and sets the widget's item count from it. The items draw from the
 * settings, so a stored list has to change before the widget is told to update. Initialize must
 * run first, because the other list calls go through the widget it keeps.
 */
#include "collection/inventory/card_inventory_updater.h"

#include "cards/list/card_list_creator.h"
#include "cards/rules/card_utility.h"
#include "collection/inventory/card_inventory.h"
#include "collection/inventory/card_inventory_item.h"

namespace card_inve {
namespace {

using enum InventoryViewMode;

CardInventorySettings& settings() { return *CardInventorySettings::Instance(); }

// Every entry of the view, before sorting and filtering.
std::vector<int32_t> allOf(InventoryViewMode view_mode) {
  // A view mode without a case of its own reads the general card list. shownListOf has to route
  // the modes the same way, or the indexes of one kind would land in the list of another.
  switch (view_mode) {
    case Material: return CardListCreator::allStack();
    case Warehouse: return CardListCreator::allWarehouse();
    case Sphere: return CardListCreator::allSphere();
    case Buddy: return CardListCreator::allBuddy();
    default: return CardListCreator::all();
  }
}

// Gives a reference into the settings, so ChangeFilterAndSort writes the stored list through it
// and the counts are read from that same list.
std::vector<int32_t>& shownListOf(CardInventorySettings& list, InventoryViewMode view_mode) {
  switch (view_mode) {
    case Material: return list.currentMaterialCardIndexList;
    case Warehouse: return list.currentCardWarehouseIndexList;
    case Sphere: return list.currentShpereIndexList;
    case Buddy: return list.currentBuddyIndexList;
    default: return list.currentCardIndexList;
  }
}

// The filters of the player's choice, and those that the list's state adds.
std::vector<card_filtersort::FILTER_CONFIG> filtersOf(
    const card_filtersort::FilterSortConfig& config) {
  // A copy, so the filters added for the state stay out of the player's configuration, which is
  // what gets remembered and saved.
  std::vector<card_filtersort::FILTER_CONFIG> filters = config.filter_list;
  const InventoryStateKind kind = settings().inventoryStateKind;
  CardInventoryUpdater::AddExtendFilter(kind, filters);
  const Ref<CardInventory> inventory = CardInventory::getInstance();
  // Moving a card adds no filter of its own. The state it was entered from adds its filters
  // instead, so the list keeps the same contents while the move goes on.
  if (kind == InventoryStateKind::CardMoveSelect && inventory) {
    CardInventoryUpdater::AddExtendFilter(inventory->PrevInventoryStateKind(), filters);
  }
  return filters;
}

}  // namespace

void CardInventoryUpdater::AddExtendFilter(
    InventoryStateKind open_mode, std::vector<card_filtersort::FILTER_CONFIG>& filter_list) {
  using enum card_filtersort::FILTER_CONFIG;
  using enum InventoryStateKind;
  // Returns nothing, which lets the cases below add their entries and leave in one statement.
  // Entries go to the end and are not checked for duplicates.
  const auto add = [&](std::initializer_list<card_filtersort::FILTER_CONFIG> entries) {
    filter_list.insert(filter_list.end(), entries);
  };
  switch (open_mode) {
    case ExpMaterialSelect: return add({FRONT_FAME_UP, FRONT_MATERIAL_TYPE});
    case SphereExpMaterialSelect:
    case BuddyExpMaterialSelect: return add({FRONT_MATERIAL_TYPE});
    case EvoBaseSelect: return add({EXCEPT_NOT_EVO});
    case EvoMaterialSelect: return add({EXCEPT_NOT_EVO_MAT});
    case DeckEdit:
    case DeckOneEdit:
    case SphereDeckOneEdit:
    case SphereDeckEdit:
    case BuddyDeckOneEdit:
    case BuddyDeckEdit:
    case AlchemistDeckOneEdit:
    case AlchemistDeckEdit: return add({FRONT_DECK});
    case SupportDeckEdit:
    case SupportDeckOneEdit: return add({FRONT_SUPPORTDECK});
    case Exchange:
      add({EXCEPT_NOT_STACK});
      // The lineup's filters come on top of the exchange's own one. With no callback set, that one
      // stands alone.
      if (exchange_lineup_filters)
        std::ranges::copy(exchange_lineup_filters(), std::back_inserter(filter_list));
      return;
    default: return;
  }
}

void CardInventoryUpdater::Initialize(Ref<ui::common::DynamicList> list) {
  m_list = list;
  const InventoryViewMode view_mode = settings().currentViewMode;
  // Counts the list already stored in the settings; nothing is sorted or filtered here.
  m_list->setItemCount(static_cast<int32_t>(shownListOf(settings(), view_mode).size()), true);
}

void CardInventoryUpdater::OnClickItem(int32_t index) {
  // The selection changes first, since the redraw below has to show the new state. The state kind
  // is read after this call, so a listener that switches it decides whether the redraw happens.
  onClickItem(index);
  const InventoryStateKind kind = settings().inventoryStateKind;
  using enum InventoryStateKind;
  if (kind != DeckOneEdit && kind != SupportDeckOneEdit && kind != AlchemistDeckOneEdit) {
    UpdateDynamicList();
  }
}

// The items read it from the settings when they draw.
void CardInventoryUpdater::ChangeViewMode(ui::common::IconViewMode view_mode) {
  // Buddies keep an icon mode of their own; the other views share the card one.
  CardInventorySettings& list = settings();
  (list.currentViewMode == Buddy ? list.buddyViewMode : list.cardViewMode) = view_mode;
  m_list->updateItems();
}

void CardInventoryUpdater::ChangeViewExDeckEquip() {
  for (const Ref<ui::card::CardInventoryItem>& item :
       m_list->getComponentsInChildren<ui::card::CardInventoryItem>()) {
    item->ChangeViewExDeckEquip();
  }
}

void CardInventoryUpdater::UpdateDynamicList() {
  const auto& shown = shownListOf(settings(), settings().currentViewMode);
  // The count goes first, so the items are updated against the length of the list they index.
  m_list->setItemCount(static_cast<int32_t>(shown.size()));
  m_list->updateItems();
}

void CardInventoryUpdater::ChangeFilterAndSort(const Config& config) {
  // The argument may be m_config itself, as in RecreateCardList; the copy then changes nothing.
  m_config = config;
  CardInventorySettings& list = settings();
  const InventoryViewMode view_mode = list.currentViewMode;
  std::vector<int32_t> indexes = allOf(view_mode);
  const CardListCreator::KeepEntries keep;
  // Materials have a fixed order. The player's sort type stays untouched in m_config and is saved
  // with it.
  CardListCreator::sort(
      indexes, view_mode == Material ? card_filtersort::SORT::MAT_TYPE_UP : config.sort_type);

  const card_filtersort::FilterResult result =
      CardListCreator::filterForInventory(indexes, filtersOf(m_config), m_config);

  std::vector<int32_t>& shown = shownListOf(list, view_mode);
  // The shown order is front entries, fitting ones, then the rest. With deck_list {7}, fit_list
  // {3, 5} and not_fit_list {9}, the list becomes {7, 3, 5, 9} and the fitting indices {7, 3, 5}.
  shown = result.deck_list;
  shown.insert(shown.end(), result.fit_list.begin(), result.fit_list.end());
  shown.insert(shown.end(), result.not_fit_list.begin(), result.not_fit_list.end());
  // What stands first fits too.
  std::vector<int32_t>& fit = list.filterFitCardIndices.emplace(result.deck_list);
  fit.insert(fit.end(), result.fit_list.begin(), result.fit_list.end());
  list.filterNotFitCardIndices = result.not_fit_list;
  // Saves the configuration as the player chose it, without the filters that filtersOf added.
  list.saveFilterSortSaveData(m_config);
  m_list->setItemCount(static_cast<int32_t>(shown.size()), true);
  m_list->updateItems();
}

Vec3 CardInventoryUpdater::GetListScrollPos() const { return m_list->getScrollPos(); }

void CardInventoryUpdater::SetListScrollPos(Vec3 position) { m_list->setTarget(position, true); }

void CardInventoryUpdater::SetItemIndex(int32_t index) { m_list->setItemIndex(index, false); }

}  // namespace card_inve
