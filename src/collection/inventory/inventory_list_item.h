#pragma once

#include "cards/list/card_inventory_settings.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/sphere_icons.h"

namespace card_inve {

// One entry of the inventory: the icon of its card, sphere or buddy, with the order in which it
// was picked. A tap picks it by the rule of the list's state.
class InventoryListItem : public ui::common::DynamicListItem {
 public:
  // What the entry under this item is, by the current view.
  static std::optional<CardIDPair> pairAt(int32_t list_index);

 protected:
  bool updateItem() override;
  void notifyClick(bool hit) override;
  // TODO(CardInfoWindow): a press held 0.3 s, unless it moved 10 units, opens the entry's card,
  // sphere or buddy info through CardInventory::OpenCardInfo, OpenSphereInfo or OpenBuddyInfo.

 private:
  void showCard(const Ptr<proto::CardInfo>& card, const CardInventorySettings& settings);
  void showSphere(const Ptr<proto::SphrInfo>& sphere, const CardInventorySettings& settings);
  void showBuddy(const Ptr<proto::BuddyInfo>& buddy, const CardInventorySettings& settings);

  Ref<ui::common::CardIcon20_00> m_card_icon;
  Ref<ui::common::Sphere20_00> m_sphr_icon;
  Ref<ui::common::BuddyIcon20_00> m_buddy_icon;
  COMPONENT(InventoryListItem, DynamicListItem, BIND(m_card_icon, m_sphr_icon, m_buddy_icon));
};

}  // namespace card_inve
