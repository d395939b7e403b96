/*
 * Carries a confirmed choice from the card list's settings into the fusion data pool. The kind of
 * list that was open picks the branch: experience base, experience materials, evolution base or
 * one evolution material slot. A new experience base is stored first and the materials already
 * chosen are then tested against it; a new evolution base rebuilds its material slots. The list's
 * selection is cleared last, whatever the branch.
 */
#include "fusion/select/fusion_scene_base.h"

#include "cards/box/card_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/rules/card_utility.h"
#include "fusion/rules/card_fusion_data_pool.h"

namespace fusion {
namespace {

using card_inve::InventoryStateKind;
using card_inve::InventoryViewMode;
using SelectedData = CardInventorySettings::SelectedData;
using BASE_TYPE = CardFusionDataPool::BASE_TYPE;

bool isSphereOrBuddyStack(int32_t cardid) {
  return cardMgr().isSphereExpMaterialCard(cardid) || cardMgr().isBuddyExpMaterialCard(cardid);
}

bool fitsCardBase(const SelectedData& entry, bool is_alchemist_base) {
  // Stacks that feed spheres or buddies are cards by ID, so they need their own check besides the
  // entry's kind.
  if (entry.isSphere() || entry.isBuddy() || isSphereOrBuddyStack(entry.cardID())) return false;
  const int32_t cardid = entry.cardID();
  if (is_alchemist_base) {
    // An alchemist base takes alchemists and stack cards, and either must also count as alchemist
    // material.
    return (entry.isAlchemist() || cardMgr().isStackCard(cardid)) &&
           cardMgr().isAlchemistMaterialCard(cardid);
  }
  return !entry.isAlchemist() && !cardMgr().isAlchemistExpMaterialCard(cardid);
}

bool fitsBase(const CardFusionDataPool& pool, const SelectedData& entry, bool is_alchemist_base) {
  switch (pool.baseType()) {
    case BASE_TYPE::SPHERE:
      return entry.isSphere() || cardMgr().isSphereExpMaterialCard(entry.cardID());
    case BASE_TYPE::BUDDY:
      return entry.isBuddy() || cardMgr().isBuddyExpMaterialCard(entry.cardID());
    default: return fitsCardBase(entry, is_alchemist_base);
  }
}

BASE_TYPE baseTypeOf(InventoryViewMode view) {
  switch (view) {
    case InventoryViewMode::Sphere: return BASE_TYPE::SPHERE;
    case InventoryViewMode::Buddy: return BASE_TYPE::BUDDY;
    default: return BASE_TYPE::CARD;
  }
}

void applyExpBase(CardFusionDataPool& pool, const CardInventorySettings& settings) {
  if (settings.selectedList.empty()) return pool.ClearExpBaseArray();
  pool.set_baseType(BASE_TYPE::NONE);
  pool.set_expBaseUniqueIDArray(settings.selectedUniqueIDList());
  pool.set_baseType(baseTypeOf(settings.currentViewMode));
  // Asked only after the new base and its type are stored, because the pool answers for its
  // current base.
  const bool is_alchemist_base = pool.IsBaseCard() && pool.IsSelectableBaseAlchemist();
  const bool all_fit = std::ranges::all_of(pool.expMaterialList(), [&](const SelectedData& each) {
    return fitsBase(pool, each, is_alchemist_base);
  });
  // One misfit drops the whole list: with five materials of which four fit, none stays. An empty
  // list counts as fitting.
  if (!all_fit) pool.ClearExpMaterialArray();
}

void applyEvoBase(CardFusionDataPool& pool, const CardInventorySettings& settings) {
  pool.set_evoBaseUniqueIDArray(settings.selectedUniqueIDList());
  const int64_t base = pool.evoBaseUniqueID();
  // ID 0 means that no base is chosen; the base type then stays as it was.
  if (base == 0) return pool.ClearEvoMaterialArray();
  const BASE_TYPE type = baseTypeOf(settings.currentViewMode);
  pool.set_baseType(type);
  if (type != BASE_TYPE::CARD) {
    // Spheres and buddies have no card recipe to look up, so they get a single slot with card ID
    // 0.
    pool.set_evoMaterialCardIDArray({0});
    return;
  }
  pool.set_evoMaterialCardIDArray(CardUtility::GetEvolutionMaterialCardIDs(
      CardUtility::GetCardIDFromUniqID(base), pool.selectEvoFutureIndex));
}

void applyEvoMaterial(CardFusionDataPool& pool, const CardInventorySettings& settings) {
  const size_t slot = static_cast<size_t>(pool.evoMaterialSelectIndex);
  const std::optional<SelectedData> entry = settings.selectedMatetialData();
  // Confirming with nothing chosen writes 0 to both arrays, which empties the slot. The two arrays
  // share the index, and at() throws if it is out of range.
  pool.evoMaterialUniqueIDArray().at(slot) = entry ? entry->uniqID : 0;
  pool.evoMaterialSelectCardIDArray().at(slot) = entry ? entry->serialID() : 0;
}

}  // namespace

std::optional<BASE_TYPE> baseTypeOfPage(int64_t page_data2) {
  for (const BASE_TYPE type : enumValues<BASE_TYPE>()) {
    // NONE is a value of the enum but no page names it, so its number gives nothing.
    if (type != BASE_TYPE::NONE && toInt(type) == page_data2) return type;
  }
  return std::nullopt;
}

void ApplyInventorySelectInfo() {
  CardInventorySettings& settings = *CardInventorySettings::Instance();
  CardFusionDataPool& pool = *CardFusionDataPool::Instance();
  switch (settings.inventoryStateKind) {
    case InventoryStateKind::ExpBaseSelect: applyExpBase(pool, settings); break;
    case InventoryStateKind::ExpMaterialSelect:
    case InventoryStateKind::SphereExpMaterialSelect:
    case InventoryStateKind::BuddyExpMaterialSelect:
      pool.set_expMaterialList(settings.selectedList);
      break;
    case InventoryStateKind::EvoBaseSelect:
    case InventoryStateKind::HowToGetCardSelect: applyEvoBase(pool, settings); break;
    case InventoryStateKind::EvoMaterialSelect: applyEvoMaterial(pool, settings); break;
    default: break;
  }
  // The choice is used up here. A second call in the experience base state would find an empty
  // list and clear the base just set.
  settings.ClearSelectedIDList();
}

}  // namespace fusion
