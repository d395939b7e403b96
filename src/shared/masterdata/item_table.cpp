/*
 * Loads the items and, from a second file, the price of using an affection item. Items go into the
 * inherited map and prices into a separate one, both keyed by item id.
 */
#include "shared/masterdata/item_table.h"

REGISTER_FIXED_TABLE(ItemDataContainer);

bool ItemCsvData::IsUseItem() const {
  using enum ITEM_TYPE;
  return item_type == USE || item_type == AP_HEAL || item_type == BP_HEAL || item_type == GACHA;
}

ItemDataContainer::ItemDataContainer() {
  using Self = ItemDataContainer;
  addFile("Container/item/item.csv", bind(this, &Self::loadItemCsvData),
          bind(this, &Self::addPlaceholders));
  addFile("Container/card/card_loveup_price.csv", bind(this, &Self::loadLoveUpPriceCsvData));
  setMissingFileWarning("not found! file_path=");
}

void ItemDataContainer::clear() {
  // The prices lie outside the base class's map and need their own clearing; a price left here
  // would block its reloaded value.
  m_loveUpPriceDataContainer.clear();
  DataContainerBase::clear();
}

void ItemDataContainer::loadItemCsvData(CSV& row) {
  const auto item = row.readRow<ItemCsvData>();
  add(item.id, item);
}

void ItemDataContainer::addPlaceholders() {
  add(kRandomGiftId, {.id = kRandomGiftId, .pict_id = 60032});
  add(kEmptyGiftId, {.id = kEmptyGiftId, .pict_id = 60033});
}

void ItemDataContainer::loadLoveUpPriceCsvData(CSV& row) {
  const int32_t item_id = row.popInt();
  // emplace keeps the first price of an item.
  m_loveUpPriceDataContainer.emplace(item_id, row.popInt());
}

int32_t ItemDataContainer::getLoveUpPrice(int32_t item_id) const {
  const auto found = m_loveUpPriceDataContainer.find(item_id);
  // An item without a price row costs 0, the same as one listed at 0.
  return found == m_loveUpPriceDataContainer.end() ? 0 : found->second;
}

bool ItemDataContainer::loadCsvData(std::string_view data, std::string_view file_path) {
  return namesFile(file_path) && DataContainerBase::loadCsvData(data, file_path);
}
