#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "cards/list/card_inventory_defs.h"
#include "fusion/rules/card_fusion_data_pool.h"

namespace fusion {

// Copies what the player confirmed in the card list into the fusion selection, by what the list
// was open for, and empties the list's selection. A base of another kind drops the materials that
// do not go with it.
void ApplyInventorySelectInfo();

// The kind of base that a fusion scene's second page value names; nothing for any other value.
std::optional<CardFusionDataPool::BASE_TYPE> baseTypeOfPage(int64_t page_data2);

}  // namespace fusion

// The shape that both fusion scenes share around the card list: they open it to choose, slide
// their screen in and out, and take over what was chosen.
template <class T>
class FusionSceneBase : public TSceneBaseBehaviourSingleton<T> {
 public:
  virtual void PlayInAnimation() = 0;
  // True when the scene is being left.
  virtual void PlayOutAnimation(bool is_scene_change) = 0;
  // The selected entries are parallel arrays, one entry each; `select_index` is shown first.
  virtual void OpenInventory(card_inve::InventoryStateKind inventory_mode, int32_t selectable_num,
                             std::vector<int64_t> selected_uid_ary,
                             std::vector<int32_t> selected_cardid_ary,
                             std::vector<int32_t> selected_sphrid_ary,
                             std::vector<int32_t> selected_buddyid_ary, int32_t select_index) = 0;

  void ApplyInventorySelectInfo() { fusion::ApplyInventorySelectInfo(); }
};
