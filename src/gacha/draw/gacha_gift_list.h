#pragma once

#include "gacha/long_press_list_item.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/icons/reward_icons.h"

namespace ui::gacha {

class GachaCheckWindow;

// The gifts of a draw in its confirmation: centred when they fit, with arrows when they do not.
class GachaGiftList : public common::DynamicList {
 public:
  void onFrame() override;

 private:
  void OnLeftGiftButton();
  void OnRightGiftButton();

  Ref<SceneObject> rightGiftButton;
  Ref<SceneObject> leftGiftButton;
  COMPONENT(GachaGiftList, DynamicList, BIND(rightGiftButton, leftGiftButton),
            HANDLERS(OnLeftGiftButton, OnRightGiftButton));
};

// One gift. A long press shows what it is.
class GachaGiftListItem : public LongPressListItem {
 public:
  bool updateItem() override;

 private:
  void onLongPress() override;
  std::optional<proto::RewardInfo> gift() const;
  void OnOpenItemInfoWindow(const proto::RewardInfo& info);

  Ref<GachaCheckWindow> windowParent;
  Ref<common::RewardIcon> iconGift;
  COMPONENT(GachaGiftListItem, LongPressListItem, BIND(windowParent, iconGift));
};

}  // namespace ui::gacha
