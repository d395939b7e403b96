#pragma once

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
class GachaGiftListItem : public common::DynamicListItem {
 public:
  bool updateItem() override;
  void notifyPress(bool /*hit*/) override { isTouchPress = true; }
  void notifyRelease(bool /*hit*/) override { isMouseOver = false; }
  void notifyMouseOver() override;
  void notifyMouseOut() override { isMouseOver = false; }
  void notifyScroll() override;
  void onFrame() override;

 private:
  std::optional<proto::RewardInfo> gift() const;
  void OnOpenItemInfoWindow(const proto::RewardInfo& info);

  Ref<GachaCheckWindow> windowParent;
  Ref<common::RewardIcon> iconGift;
  bool isTouchPress = false;
  bool isMouseOver = false;
  Vec3 posTouchPress;
  COMPONENT(GachaGiftListItem, DynamicListItem, BIND(windowParent, iconGift));
};

}  // namespace ui::gacha
