#pragma once

#include "shared/masterdata/filter_config.h"

namespace card_filtersort {

// The values are stored. The windows offer those before `sizeof_SORT_APPLY`.
NAMED_ENUM(SORT, int32_t, RARITY_DOWN, RARITY_UP, LV_DOWN, LV_UP, FAME_DOWN, FAME_UP, COST_DOWN,
           COST_UP, CREATETIME_DOWN, CREATETIME_UP, ATTR_DOWN, ATTR_UP, HP_DOWN, HP_UP, ATK_DOWN,
           ATK_UP, INT_DOWN, INT_UP, MND_DOWN, MND_UP, LOVE_DOWN, LOVE_UP, SKILL_KIND_DOWN,
           SKILL_KIND_UP, sizeof_SORT_APPLY, MAT_TYPE_DOWN, MAT_TYPE_UP, CARDID_DOWN, CARDID_UP,
           EVO_GOD_DOWN, EVO_GOD_UP);

// The parts of a setting. The names are parts of stored keys.
NAMED_ENUM(FilterSortSaveMode, int32_t, Filter, Group, Sort, filter_type, filter_type2,
           ex_filter_type);

// The card groups chosen in the group filter, and what follows from them.
struct FILTER_DETAIL {
  std::vector<int32_t> group_id_list;
  // Those that a card must list; the others stand for the bits below, or for a filter of their own.
  std::vector<int32_t> group_filterid_list;
  uint16_t rarityplus_bits = 0;
  uint8_t rarityplus_cnt = 0;
  uint8_t sex_bits = 0;
  uint8_t sex_cnt = 0;

  void clear() { *this = {}; }
  // Leaves out the ids that the group table does not know.
  void set(const std::vector<int32_t>& group_ids);
};

// How one list is filtered and sorted.
struct FilterSortConfig {
  std::vector<FILTER_CONFIG> filter_list;
  FILTER_DETAIL filter_detail;
  SORT sort_type = SORT::RARITY_DOWN;
  // Rows of the skill filter tables: for the skill, and for the passive skill.
  std::vector<int32_t> filter_type;
  std::vector<int32_t> ex_filter_type;

  void clear() { *this = {}; }
};

}  // namespace card_filtersort
