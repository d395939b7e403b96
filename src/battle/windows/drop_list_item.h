#pragma once

#include "net/api/records/reward.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/icons/item_icons.h"

namespace ui::cmn {

// One of the drops that giving up would lose, in a <DropList>. A card shows only its rarity.
class DropListItem : public common::DynamicListItem {
 public:
  bool updateItem() override;
  void setItemNum(int32_t num) { m_item_icon->setNum(num); }

 protected:
  // Empty without its window.
  virtual std::span<const proto::RewardInfo> drops() const = 0;

 private:
  Ref<common::ItemIcon10_00> m_item_icon;
  COMPONENT(DropListItem, DynamicListItem, BIND(m_item_icon));
};

class CmnWindowContinueListItem : public DropListItem {
 public:
  // Bound by the continue window to its drops while it lives.
  static inline Callback<std::span<const proto::RewardInfo>()> rewardinfo_list;

 private:
  std::span<const proto::RewardInfo> drops() const override { return rewardinfo_list(); }

  COMPONENT(CmnWindowContinueListItem, DropListItem);
};

}  // namespace ui::cmn
