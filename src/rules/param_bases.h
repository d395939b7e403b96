#pragma once

#include "rules/tables/support_tables.h"
#include "shared/masterdata/card_csv_data.h"

// What the rules need of a table row to grow its parameters.
namespace battle {

inline CardParamBaseData cardParamBase(const CardCsvData& card, bool as_alchemist) {
  const CardCsvData::PARAM& init = as_alchemist ? card.alchemist_param_init : card.param_init;
  const CardCsvData::PARAM& max = as_alchemist ? card.alchemist_param_max : card.param_max;
  const CardCsvData::PARAM& bonus = as_alchemist ? card.alchemist_param_bonus : card.param_bonus;
  return {init.hp,  max.hp,     bonus.hp,  init.atkp, max.atkp,   bonus.atkp,  init.intp,
          max.intp, bonus.intp, init.mndp, max.mndp,  bonus.mndp, card.lv_max, card.love_max};
}

// A summons grows with the level of its card.
inline SummonsParamBaseData summonsParamBase(const SummonsCsvData& summons,
                                             const CardCsvData& card) {
  const SummonsCsvData::PARAM& init = summons.param_init;
  const SummonsCsvData::PARAM& max = summons.param_max;
  return {init.hp,  max.hp,    init.atkp, max.atkp,   init.intp, max.intp,   init.mndp,
          max.mndp, init.defp, max.defp,  init.mdefp, max.mdefp, card.lv_max};
}

}  // namespace battle
