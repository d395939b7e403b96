#pragma once

#include "gacha/long_press_list_item.h"
#include "gacha/windows/item_info_window.h"
#include "ui/lists/dynamic_list.h"

namespace ui::gacha {

// Lists what one random gift of a draw may turn out to be: "Gacha_WindowSetChk".
class GachaRandomGiftWindow : public cmn::CmnWindowBase {
 public:
  // `index` is that of one of the gacha manager's gift lists. The callback runs once, when the
  // player closes the window.
  void OpenWindow(int32_t index, Action callback = {});
  void OnCloseButton();
  void OpenItemInfoWindow(const proto::RewardInfo& info, Action callback);

  // Which of the gacha manager's gift lists is shown.
  int32_t indexGiftLineup() const { return m_index_gift_lineup; }
  // Empty without the gacha manager.
  std::vector<proto::RewardInfo> gifts() const;

 private:
  bool DoInitialize() override;
  void DoNotifyBack() override { OnCloseButton(); }
  void DoClose() override;
  // The own item info window goes with it.
  void onDestroyed() override;

  Ref<common::DynamicList> listRandomGift;
  Ref<Label> labelTitle;
  Ref<Label> labelMessage;
  LazyWindow<GachaLineupItemInfoWindow> windowItemInfo{"Gacha_WindowInfo"};
  int32_t m_index_gift_lineup = 0;
  Action callbackFinish;
  COMPONENT(GachaRandomGiftWindow, CmnWindowBase, BIND(listRandomGift, labelTitle, labelMessage),
            HANDLERS(OnCloseButton));
};

}  // namespace ui::gacha

// One possible reward of a random gift. A long press opens its details.
class GachaRandomGiftListItem : public ui::gacha::LongPressListItem {
 public:
  // The icon of one possible reward, with its count.
  struct GiftInfo {
    Ref<ui::common::RewardIcon> iconGift;

    void SetVisible(bool visible) const;
    void SetGiftInfo(const proto::RewardInfo& gift) const;
    FIELDS(iconGift);
  };

  bool updateItem() override;

 protected:
  PressState pressState() override { return {isTouchPress, isMouseOver, posTouchPress}; }

 private:
  void onLongPress() override;
  std::optional<proto::RewardInfo> gift() const;
  void SetGiftIcon(const proto::RewardInfo& gift);
  void OnOpenItemInfoWindow(const proto::RewardInfo& info);

  Ref<ui::gacha::GachaRandomGiftWindow> windowParent;
  GiftInfo iconGachaGift;
  bool isTouchPress = false;
  bool isMouseOver = false;
  // Where the touch came over the item.
  Vec3 posTouchPress;
  COMPONENT(GachaRandomGiftListItem, LongPressListItem, BIND(windowParent, iconGachaGift));
};
