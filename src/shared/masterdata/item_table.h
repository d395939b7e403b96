#pragma once

#include "shared/masterdata/data_container.h"
#include "shared/masterdata/game_enums.h"

struct ItemCsvData {
  int32_t id = 0;
  std::string name;
  int32_t pict_id = 0;
  ITEM_TYPE item_type = ITEM_TYPE::NULL_;
  ITEM_ROLE item_role = ITEM_ROLE::NULL_;
  // The amount of its effect.
  int32_t value = 0;
  int32_t num_max = 0;
  // Time-limited: a present of it is good on its day only.
  bool limit = false;
  std::string description;
  FIELDS(id, name, pict_id, item_type, item_role, value, num_max, limit, description);

  bool IsUseItem() const;
  bool IsLoveUpItem() const { return item_type == ITEM_TYPE::LOVE_UP; }
};

// The items, and what using an affection item costs.
class ItemDataContainer : public DataContainerBase<ItemDataContainer, int32_t, ItemCsvData> {
 public:
  // Placeholders of the gacha screens, present whatever the file holds.
  static constexpr int32_t kRandomGiftId = 6032;
  static constexpr int32_t kEmptyGiftId = 6033;

  ItemDataContainer();
  void clear() override;

  Ptr<const ItemCsvData> getItemCsvData(int32_t id) const { return find(id); }
  int32_t getLoveUpPrice(int32_t item_id) const;

 protected:
  // Only the table's own files: any other path is refused.
  bool loadCsvData(std::string_view data, std::string_view file_path) override;

 private:
  void loadItemCsvData(CSV& row);
  void addPlaceholders();
  void loadLoveUpPriceCsvData(CSV& row);

  std::map<int32_t, int32_t> m_loveUpPriceDataContainer;
};
