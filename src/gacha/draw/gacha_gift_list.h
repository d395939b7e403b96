#pragma once

#include "gacha/long_press_list_item.h"
#include "ui/lists/dynamic_list.h"
#include "ui/looks/label_parts.h"
#include "ui/parts/icons/reward_icons.h"

namespace ui::gacha {

class GachaCheckWindow;

// The gifts of a draw in its confirmation: centred when they fit, with arrows when they do not.
class GachaGiftList : public common::DynamicList {
 public:
  void onFrame() override;

 private:
  void OnLeftGiftButton(Ref<SceneObject> button);
  void OnRightGiftButton(Ref<SceneObject> button);

  Ref<SceneObject> rightGiftButton;
  Ref<SceneObject> leftGiftButton;
  COMPONENT(GachaGiftList, DynamicList, BIND(rightGiftButton, leftGiftButton),
            HANDLERS(OnLeftGiftButton, OnRightGiftButton));
};

// One gift. A long press shows what it is.
class GachaGiftListItem : public LongPressListItem {
 public:
  // The icon of a gift, which shows the gift's count itself.
  struct GiftInfo {
    Ref<common::RewardIcon> iconGift;
    Ref<common::NumberSetting> labelNumber;

    void SetVisible(bool visible) const;
    // A random gift shows no count: it brings one of several rewards.
    void SetGiftInfo(const proto::RewardInfo& gift) const;
    FIELDS(iconGift, labelNumber);
  };

  bool updateItem() override;

 protected:
  PressState pressState() override { return {isTouchPress, isMouseOver, posTouchPress}; }

 private:
  void onLongPress() override;
  std::optional<proto::RewardInfo> gift() const;
  void SetGiftIcon(const proto::RewardInfo& gift);
  void OnOpenItemInfoWindow(const proto::RewardInfo& info);

  Ref<GachaCheckWindow> windowParent;
  GiftInfo iconGachaGift;
  bool isTouchPress = false;
  bool isMouseOver = false;
  Vec3 posTouchPress;
  COMPONENT(GachaGiftListItem, LongPressListItem, BIND(windowParent, iconGachaGift));
};

}  // namespace ui::gacha
