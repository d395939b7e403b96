/*
 * Fills three sphere tables from CSV files: the spheres, their evolution prices and their
 * experience data. Each constructor names its file and binds the handler that turns one row into a
 * data object and adds it under its key. Lookups then go by that key, and a price also by
 * evolution count.
 */
#include "shared/masterdata/sphere_tables.h"

#include "shared/text/str_table.h"
#include "shared/types/element_or.h"

REGISTER_FIXED_TABLE(SphrContainer);
REGISTER_FIXED_TABLE(SphrEvoPriceContainer);
REGISTER_FIXED_TABLE(SphrExpDataContainer);

bool SphrCsvData::isEquipLimit(DRAVEL_TYPE dravel_type) const {
  // Types count from 1 and the array from 0, so type 1 reads slot 0.
  return elementOr(is_equip_limit, toInt(dravel_type) - 1);
}

std::string SphrCsvData::getPlayCondText(PLAY_CONDITION_TEXT_TYPE text_type) const {
  constexpr int32_t kConditionTexts = 310;
  const auto& [cond, param, way_to_use] = play_cond;
  if (cond != SPHR_PLAY_CONDITION::NONE && text_type == PLAY_CONDITION_TEXT_TYPE::NORMAL) {
    const std::string condition =
        StrTable::format(StrTable::DECK, kConditionTexts, toInt(cond), param);
    return way_to_use.empty() ? condition : condition + '\n' + way_to_use;
  }
  // BATTLE also ends here when there is a condition: without a way-to-use text it gets entry 0,
  // the same as a sphere with no condition.
  return way_to_use.empty() ? StrTable::format(StrTable::DECK, kConditionTexts, 0) : way_to_use;
}

namespace {

constexpr std::string_view kMissingSphrFile = "not found sphr csv data!! file_path=";

}  // namespace

SphrContainer::SphrContainer() {
  setMissingFileWarning(std::string(kMissingSphrFile));
  addFile(std::string(CSV_FILE_PATH), bind(this, &SphrContainer::onCsvParser));
}

void SphrContainer::onCsvParser(CSV& row) {
  SphrCsvData data;
  // The reads consume the row from left to right, so their order must match the columns of the
  // file.
  row.read(data.id, data.same_sphrid, data.name, data.text, data.type);
  data.rarity = row.popEnum2Int<RARITY>();
  row.read(data.evo_count, data.max_level, data.exp_table_id);
  // Only a 1 lets a commander type equip the sphere; any other number or text does not.
  for (bool& may_equip : data.is_equip_limit) may_equip = row.popInt() == 1;
  row.read(data.skill_id, data.passive_skill_id, data.call_skill_id, data.pict_id, data.count,
           data.play_cond, data.sell_gold, data.evo_id);
  add(data.id, data);
}

SphrEvoPriceContainer::SphrEvoPriceContainer() {
  setMissingFileWarning(std::string(kMissingSphrFile));
  addFile(std::string(CSV_FILE_PATH), bind(this, [this](CSV& row) {
            SphrEvoPriceCsvData data;
            data.rarity = row.popEnum2Int<RARITY>();
            row.read(data.evo1_price, data.evo2_price, data.evo3_price, data.evo4_price);
            add(data.rarity, data);
          }));
}

int32_t SphrEvoPriceContainer::getPrice(int32_t rarity, int32_t evo_count) const {
  const Ptr<const SphrEvoPriceCsvData> row = find(rarity);
  if (!row) return 0;
  // Count 1 reads index 0, evo1_price, and count 4 reads index 3, evo4_price; counts 0 and 5 fall
  // outside and cost 0.
  const std::array prices{row->evo1_price, row->evo2_price, row->evo3_price, row->evo4_price};
  return elementOr(prices, evo_count - 1);
}

SphrExpDataContainer::SphrExpDataContainer() {
  setMissingFileWarning("not found card exp csv data!! file_path");
  addFile(std::string(SPHR_EXP_CSV_FILE_PATH), bind(this, [this](CSV& row) {
            const SphrExpCsvData data = SphrExpCsvData::read(row);
            add(data.id, data);
          }));
}
