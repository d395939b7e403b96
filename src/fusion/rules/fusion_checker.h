#pragma once

#include "shared/masterdata/card_tables.h"

namespace fusion {

// Why a fusion or an evolution may not be sent.
NAMED_ENUM(ErrorType, int32_t, None, NoMoney, NoBase, NoMaterial, NoLvMax, MaterialNotCondition,
           MaterialLock, UseMaterial, SameEvolutionCard, SameUniqID, LessTenType,
           LessTenAlchemistType, LessUnlockNum);

// Whether an item can take part in a fusion, and whether a prepared fusion may be sent. The tests
// run in a fixed order and the first that decides gives the answer; nothing is changed.
class FusionChecker {
 public:
  using UniqIds = std::vector<int64_t>;
  using Ids = std::vector<int32_t>;
  using MatInfo = CardEvoCsvData::EvoInfo::MatInfo;

  static bool IsPowerupPossible(int64_t uniq_id, int32_t id, bool is_sphere);
  static bool IsBuddyPowerupPossible(int64_t uniq_id, int32_t id);
  // A stacked material is a 0 among the unique ids: it costs gold but leaves every family.
  static ErrorType IsExpFusionable(int64_t base_uid, const UniqIds& material_uids, bool isSphere);
  static ErrorType IsBuddyExpFusionable(int64_t base_uid, const UniqIds& material_uids);
  static bool IsFameUpCard(int32_t base_cardid, int32_t material_cardid);

  static bool IsExistFutureEvolutionCard(int64_t uniq_id, int32_t card_id);
  static bool IsExistFutureEvolutionSphere(int64_t uniq_id);
  static bool IsExistFutureEvolutionBuddy(int64_t uniq_id);

  // For the evolution slot being chosen.
  static bool IsUsableEvoMaterial(int64_t uniq_id, int32_t card_id);
  static bool IsUsableEvoMaterial(int64_t base_uniq_id, int64_t uniq_id, int32_t card_id);
  static bool IsUsableEvoMaterial(const MatInfo& mat_info, int64_t uniq_id, int32_t card_id);
  static int32_t GetUsableMaterialNum(int32_t mat_card_id);
  static bool IsUsableEvoMaterialCardNum(int32_t mat_card_id);

  static bool IsEvolutionPossible(int64_t base_uniq_id, bool is_sphr);
  static bool IsBuddyEvolutionPossible(int64_t base_uniq_id);
  // The material index is the candidate picked, or -1 for the candidates as a whole.
  static ErrorType IsEvoFusionable(int64_t base_uid, const UniqIds& material_uids,
                                   const Ids& material_cardids, int32_t future_index,
                                   int32_t sphr_material_idx);
  static ErrorType IsBuddyEvoFusionable(int64_t base_uid, const UniqIds& material_uids,
                                        const Ids& material_cardids, int32_t material_index);
};

}  // namespace fusion
