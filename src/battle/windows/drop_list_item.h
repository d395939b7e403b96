#pragma once

#include "net/api/records/reward.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/icons/item_icons.h"

namespace ui::cmn {

// One of the drops that giving up would lose, in a <DropList>. A card shows only its rarity.
class DropListItem : public common::DynamicListItem {
 public:
  static constexpr std::string_view ICON_TEMPLATE = "Item/Item10_00";

  bool updateItem() override;
  void setItemNum(int32_t num) {
    if (m_item_icon) m_item_icon->setNum(num);
  }
  // Absent until the row has first been shown and its icon has arrived.
  Ref<common::ItemIcon10_00> item_icon() const { return m_item_icon; }

  void onDestroyed() override;

 protected:
  // Empty without its window.
  virtual std::span<const proto::RewardInfo> drops() const = 0;

 private:
  // The row's icon is made under its link when the row is first shown.
  void onIconMade(Ref<SceneObject> made);
  void setUp();

  Ref<SceneObject> m_link_item;
  Ref<common::ItemIcon10_00> m_item_icon;
  COMPONENT(DropListItem, DynamicListItem, BIND(m_link_item));
};

class CmnWindowContinueListItem : public DropListItem {
 public:
  // The continue window's `rewardinfo_list`, bound while the window exists.
  static inline Callback<std::span<const proto::RewardInfo>()> rewardinfo_list;

 private:
  std::span<const proto::RewardInfo> drops() const override { return rewardinfo_list(); }

  COMPONENT(CmnWindowContinueListItem, DropListItem);
};

}  // namespace ui::cmn
