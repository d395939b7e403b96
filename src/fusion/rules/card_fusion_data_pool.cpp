/*
 * Edits the stored fusion choices in place: bases and materials are cleared, tested and removed
 * here. Evolution slots are spread over parallel arrays, so one index must mean the same slot in
 * each. Both selections share one base kind, which tells nothing about which of them set it.
 */
#include "fusion/rules/card_fusion_data_pool.h"

#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"

namespace fusion {

// The evolution base ids stay, yet IsSetBase() turns false until set_baseType is called again.
void CardFusionDataPool::ClearExpBaseArray() {
  _expBaseUniqueIDArray = {};
  _baseType = BASE_TYPE::NONE;
}

void CardFusionDataPool::ClearEvoBaseArray() {
  _evoBaseUniqueIDArray = {};
  _baseType = BASE_TYPE::NONE;
}

bool CardFusionDataPool::IsExistMaterialSphere() const {
  return std::ranges::any_of(_expMaterialList, &SelectedData::isSphere);
}

bool CardFusionDataPool::IsExistMaterialBuddy() const {
  return std::ranges::any_of(_expMaterialList, &SelectedData::isBuddy);
}

// Later materials move down by one, so several are removed from the highest index to the lowest.
void CardFusionDataPool::RemoveExpMaterial(int32_t mat_idx) {
  if (mat_idx < 0 || mat_idx >= std::ssize(_expMaterialList)) return;
  _expMaterialList.erase(_expMaterialList.begin() + mat_idx);
}

bool CardFusionDataPool::IsSelectableBaseAlchemist() const {
  const int64_t uniqid = expBaseUniqueID();
  const auto card =
      CardUtility::GetCardInfoFromID(uniqid, CardUtility::GetCardIDFromUniqID(uniqid));
  if (!card) return false;
  const auto row = rowOf(card);
  return row && row->for_alchemist();
}

void CardFusionDataPool::RemoveEvoMaterial(int32_t mat_idx) {
  // Unique id and card id must both exist at the index before either array changes, or the two
  // would drift apart.
  if (mat_idx < 0 || mat_idx >= std::ssize(_evoMaterialUniqueIDArray) ||
      mat_idx >= std::ssize(_evoMaterialCardIDArray)) {
    return;
  }
  UniqIds uniqids = _evoMaterialUniqueIDArray;
  uniqids.erase(uniqids.begin() + mat_idx);
  Ids cardids = _evoMaterialCardIDArray;
  cardids.erase(cardids.begin() + mat_idx);
  _evoMaterialUniqueIDArray = std::move(uniqids);
  _evoMaterialCardIDArray = std::move(cardids);
  // The chosen ids go with their slot, so that the three arrays stay in step.
  if (mat_idx < std::ssize(_evoMaterialSelectCardIDArray)) {
    Ids chosen = _evoMaterialSelectCardIDArray;
    chosen.erase(chosen.begin() + mat_idx);
    _evoMaterialSelectCardIDArray = std::move(chosen);
  }
}

// evoMaterialSelectIndex keeps its value and then points past the empty arrays.
void CardFusionDataPool::ClearEvoMaterialArray() {
  _evoMaterialUniqueIDArray = {};
  _evoMaterialCardIDArray = {};
  _evoMaterialSelectCardIDArray = {};
}

EVOLUTION_TYPE CardFusionDataPool::evolutionEffectType() const {
  return evolutionType == EVOLUTION_TYPE::KNIGHTS ? EVOLUTION_TYPE::GOD : evolutionType;
}

}  // namespace fusion
