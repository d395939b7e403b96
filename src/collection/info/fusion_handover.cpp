/*
 * Hands a chosen base to a fusion scene in one of two ways: as page data when the scene is
 * entered, or by rewriting the shared fusion data pool when the player is already inside. The pool
 * functions return false only when there is no pool; an unusable base returns true and leaves the
 * pool as it was.
 */
#include "collection/info/fusion_handover.h"

#include "app/scene/simple_scene_mgr.h"
#include "fusion/evolution/evo_fusion.h"
#include "fusion/select/exp_fusion.h"

namespace ui::info {

bool MoveQuery::ask() const {
  // The newest listener is tried first and the first living one decides, so older ones are not
  // even called. With A, B and a dead C added in that order, B answers.
  for (auto it = m_listeners.rbegin(); it != m_listeners.rend(); ++it) {
    if (*it) return (*it)();
  }
  return true;
}

void changeToFusion(SCENE_ID scene, const FusionBase& base) {
  sceneMgr().setNextSceneID(scene, {.page_data = base.is_usable ? base.uniqid : 0,
                                    .page_data2 = base.is_usable ? toInt(base.type) : 0});
}

bool takeAsExpBase(const FusionBase& base, CardInventorySettings::SerialIDType own_kind,
                   bool (*is_material_card)(int32_t cardid)) {
  const Ref<::fusion::CardFusionDataPool> pool = ::fusion::CardFusionDataPool::getInstance();
  if (!pool) return false;
  if (base.is_usable) {
    pool->ClearExpBaseArray();
    pool->set_expBaseUniqueIDArray({base.uniqid});
    pool->set_baseType(base.type);
    auto& materials = pool->expMaterialList();
    for (size_t i = 0; i < materials.size();) {
      const auto& material = materials[i];
      // One material that is neither of `own_kind` nor an accepted card empties the whole list,
      // and the walk must stop there because `material` refers into it.
      if (material.idType() != own_kind &&
          (!material.isCard() || !is_material_card(material.cardID()))) {
        pool->ClearExpMaterialArray();
        break;
      }
      if (material.uniqID == base.uniqid) {
        // The index stays put after a removal, since the next material has moved into this place.
        pool->RemoveExpMaterial(static_cast<int32_t>(i));
      } else {
        ++i;
      }
    }
    const Ref<ExpFusion> exp_fusion = ExpFusion::getInstance();
    if (exp_fusion && exp_fusion->IsTop()) exp_fusion->FusionUIUpdate();
  }
  return true;
}

void expFusionToTop() {
  if (const Ref<ExpFusion> exp_fusion = ExpFusion::getInstance()) exp_fusion->moveTop();
}

bool takeAsEvoBase(const FusionBase& base) {
  const Ref<::fusion::CardFusionDataPool> pool = ::fusion::CardFusionDataPool::getInstance();
  if (!pool) return false;
  if (base.is_usable) {
    pool->ClearEvoBaseArray();
    pool->ClearEvoMaterialArray();
    pool->set_evoBaseUniqueIDArray({base.uniqid});
    pool->set_baseType(base.type);
  }
  return true;
}

void evoFusionToTop() {
  if (const Ref<EvoFusion> evo_fusion = EvoFusion::getInstance()) {
    evo_fusion->MoveTopAndFusionUIUpdate();
  }
}

}  // namespace ui::info
