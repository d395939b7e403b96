/*
 * Turns the ids of the chosen card groups into the id lists, bit sets and counts of a
 * FILTER_DETAIL, sorted by each group's filter_config.
 */
#include "cards/list/filter_sort_config.h"

#include "shared/masterdata/card_group_tables.h"

namespace card_filtersort {
namespace {

template <class Bits>
void addBit(Bits& bits, uint8_t& count, int32_t bit) {
  // A bit that is already set must not raise the count again.
  if (bits & bit) return;
  bits |= bit;
  ++count;
}

}  // namespace

void FILTER_DETAIL::set(const std::vector<int32_t>& group_ids) {
  const auto groups = CardGroupDataContainer::Instance()->getGroupCsvDatas(group_ids);
  // Comes after the lookup, so that the object's own group_id_list can be passed in.
  clear();
  for (const auto& group : groups) {
    group_id_list.push_back(group->id);
    switch (group->filter_config) {
      case FILTER_CONFIG::GROUP:
        if (!std::ranges::count(group_filterid_list, group->id))
          group_filterid_list.push_back(group->id);
        break;
      case FILTER_CONFIG::RARITYPLUS:
        addBit(rarityplus_bits, rarityplus_cnt, group->filter_value);
        break;
      case FILTER_CONFIG::SEX: addBit(sex_bits, sex_cnt, group->filter_value); break;
      default: break;
    }
  }
}

}  // namespace card_filtersort
