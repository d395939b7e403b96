#pragma once

#include "shared/masterdata/data_container.h"
#include "shared/masterdata/game_enums.h"

// What a commander wears in each avatar slot when nothing else is put on; 0 for nothing.
struct DefaultPartsCsvData {
  std::array<int32_t, 7> parts_ids{};
  FIELDS(parts_ids);
};

class DefaultPartsContainer
    : public DataContainerBase<DefaultPartsContainer, DRAVEL_TYPE, DefaultPartsCsvData> {
 public:
  DefaultPartsContainer();
  Ptr<const DefaultPartsCsvData> getData(DRAVEL_TYPE type) const { return find(type); }

 private:
  void loadRow(CSV& row);
};
