#include "fusion/rules/card_fusion_data_pool.h"

#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"

namespace fusion {

std::optional<CardFusionDataPool::BASE_TYPE> CardFusionDataPool::baseTypeOfPage(
    int64_t page_data2) {
  for (const BASE_TYPE type : enumValues<BASE_TYPE>()) {
    if (type != BASE_TYPE::NONE && toInt(type) == page_data2) return type;
  }
  return std::nullopt;
}

void CardFusionDataPool::ClearExpBaseArray() {
  expBaseUniqueIDArray = {};
  baseType = BASE_TYPE::NONE;
}

void CardFusionDataPool::ClearEvoBaseArray() {
  evoBaseUniqueIDArray = {};
  baseType = BASE_TYPE::NONE;
}

bool CardFusionDataPool::IsExistMaterialSphere() const {
  return std::ranges::any_of(m_expMaterialList, &SelectedData::isSphere);
}

bool CardFusionDataPool::IsExistMaterialBuddy() const {
  return std::ranges::any_of(m_expMaterialList, &SelectedData::isBuddy);
}

void CardFusionDataPool::RemoveExpMaterial(int32_t mat_idx) {
  if (mat_idx < 0 || mat_idx >= std::ssize(m_expMaterialList)) return;
  m_expMaterialList.erase(m_expMaterialList.begin() + mat_idx);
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
  if (mat_idx < 0 || mat_idx >= std::ssize(evoMaterialUniqueIDArray) ||
      mat_idx >= std::ssize(evoMaterialCardIDArray)) {
    return;
  }
  UniqIds uniqids = evoMaterialUniqueIDArray;
  uniqids.erase(uniqids.begin() + mat_idx);
  Ids cardids = evoMaterialCardIDArray;
  cardids.erase(cardids.begin() + mat_idx);
  evoMaterialUniqueIDArray = std::move(uniqids);
  evoMaterialCardIDArray = std::move(cardids);
  // The chosen ids go with their slot, so that the three arrays stay in step.
  if (mat_idx < std::ssize(evoMaterialSelectCardIDArray)) {
    Ids chosen = evoMaterialSelectCardIDArray;
    chosen.erase(chosen.begin() + mat_idx);
    evoMaterialSelectCardIDArray = std::move(chosen);
  }
}

void CardFusionDataPool::ClearEvoMaterialArray() {
  evoMaterialUniqueIDArray = {};
  evoMaterialCardIDArray = {};
  evoMaterialSelectCardIDArray = {};
}

EVOLUTION_TYPE CardFusionDataPool::evolutionEffectType() const {
  return evolutionType == EVOLUTION_TYPE::KNIGHTS ? EVOLUTION_TYPE::GOD : evolutionType;
}

}  // namespace fusion
