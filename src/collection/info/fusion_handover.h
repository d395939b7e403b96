#pragma once

#include "fusion/rules/card_fusion_data_pool.h"
#include "shared/global/scene_id.h"

// How the sphere and buddy views hand what they show to a fusion scene.
namespace ui::info {

// Asked before leaving for a fusion scene; the last living listener's answer counts.
class MoveQuery {
 public:
  void operator+=(const Callback<bool()>& listener) { m_listeners.push_back(listener); }
  void removeAll(const Object* owner) {
    std::erase_if(m_listeners, [owner](const auto& each) { return each.belongsTo(owner); });
  }
  // True without a listener.
  bool ask() const;

 private:
  std::vector<Callback<bool()>> m_listeners;
};

struct FusionBase {
  int64_t uniqid = 0;
  ::fusion::CardFusionDataPool::BASE_TYPE type{};
  // Whether the scene can take it as its base.
  bool is_usable = false;
};

// Enters that fusion scene, with the thing as its base when it can be one.
void changeToFusion(SCENE_ID scene, const FusionBase& base);
// Inside experience fusion: the thing becomes the base, leaving the materials that may feed it
// (those of its own kind and the cards that `is_material_card` names) but itself. False when there
// is no selection to change.
bool takeAsExpBase(const FusionBase& base, CardInventorySettings::SerialIDType own_kind,
                   bool (*is_material_card)(int32_t cardid));
// Experience fusion returns to its top page.
void expFusionToTop();
// Inside evolution: the thing becomes the base, with no materials. False when there is no
// selection to change.
bool takeAsEvoBase(const FusionBase& base);
// Evolution returns to its top page and shows the selection again.
void evoFusionToTop();

}  // namespace ui::info
