#pragma once

#include "engine/widgets/label.h"
#include "net/api/records/offer.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::common {
class ChatSelectIcon;
class ItemIcon10_00;
}  // namespace ui::common

namespace ui::cmn {

// Shows an entry of the item shop, its total price and what the player holds of its currency.
// Its icons are made the first time that they are needed, and kept.
class CmnBuyCheckBase : public CmnWindowBase {
 protected:
  bool DoInitialize() override;
  void DoDestroy() override;
  void showName();
  void showPrice();
  void showGoods();
  void showCurrency();
  void showPayItemIcon();
  int32_t heldAmount() const;

 private:
  template <class Icon>
  void useIcon(Ref<Icon>& icon, bool& is_making, Ref<SceneObject> link, std::string_view name,
               void (CmnBuyCheckBase::*fill)());
  void fillItemIcon();
  void fillChatIcon();
  void fillPayItemIcon();
  proto::ItemShopLineupInteriorInfo firstInterior() const;

  Ref<SceneObject> itemIconLink;
  Ref<SceneObject> chatIconLink;
  Ref<Label> nameLabel;
  Ref<SceneObject> payItemIconLink;
  Ref<Label> priceNumLabel;
  Ref<Label> payItemTitleLabel;
  Ref<Label> payItemNameLabel;
  Ref<Label> payItemNumLabel;
  Ref<Label> payItemUnitLabel;

 protected:
  std::optional<proto::ItemShopLineupInfo> buyInfo;
  int32_t buyNum = 1;

 private:
  Ref<common::ItemIcon10_00> payItemIcon;
  Ref<common::ItemIcon10_00> itemIcon;
  Ref<common::ChatSelectIcon> chatIcon;
  bool m_is_making_pay_item_icon = false;
  bool m_is_making_item_icon = false;
  bool m_is_making_chat_icon = false;

 public:
  // With the count to buy.
  Event<int32_t> onBuyButtonFunc;
  Event<> onCancelButtonFunc;

  COMPONENT(CmnBuyCheckBase, CmnWindowBase,
            BIND(itemIconLink, chatIconLink, nameLabel, payItemIconLink, priceNumLabel,
                 payItemTitleLabel, payItemNameLabel, payItemNumLabel, payItemUnitLabel));
};

// Asks once more before several are bought, and closes itself: "Cmn_WindowBuyChk03".
class CmnBuyCheckWarningWindow : public CmnBuyCheckBase {
 public:
  void SetBuyItemInfo(proto::ItemShopLineupInfo info, int32_t num);

 private:
  void DoOpen() override;
  void DoNotifyBack() override { OnCancelButton(); }
  void OnBuyButton();
  void OnCancelButton();

  Ref<Label> buyNumLabel;
  COMPONENT(CmnBuyCheckWarningWindow, CmnBuyCheckBase, BIND(buyNumLabel),
            HANDLERS(OnBuyButton, OnCancelButton));
};

class CmnTextPickerWindow;

// Confirms a purchase and its count: "Cmn_WindowBuyChk02". Its owner closes it.
class CmnBuyCheckWindow : public CmnBuyCheckBase {
 public:
  // The chosen count is kept for as long as the entry is the same.
  void SetBuyItemInfo(proto::ItemShopLineupInfo info);

 private:
  bool DoInitialize() override;
  void DoOpen() override;
  void DoClose() override;
  void DoNotifyBack() override { OnCancelButton(); }
  void OnBuyButton();
  void OnCancelButton() { onCancelButtonFunc(); }
  void OnOpenItemSetNumSelectWindow();
  void OnDecisionItemSetNum(int32_t index);
  void OnWarningBuy(int32_t count) { onBuyButtonFunc(count); }
  void OnWarningCancel();
  void detachWarning();
  void showCount();
  void resetCount();
  int32_t buyMaxNum() const;

  Ref<Label> bodyText;
  Ref<Label> itemSetNumLabel;
  Ref<Label> itemSetLabel;
  Ref<Label> buyButtonLabel;
  int32_t currentSelectIndex = 0;
  Ref<CmnTextPickerWindow> itemSetNumSelectWindow;
  Ref<CmnBuyCheckWarningWindow> buyCheckWarningWindow;
  COMPONENT(CmnBuyCheckWindow, CmnBuyCheckBase,
            BIND(bodyText, itemSetNumLabel, itemSetLabel, buyButtonLabel),
            HANDLERS(OnBuyButton, OnCancelButton, OnOpenItemSetNumSelectWindow));
};

// A purchase that its owner words, with one button: "Cmn_WindowBuy02". Its owner closes it.
class CmnWindowBuy2 : public CmnWindowBase {
 public:
  void SetTitleText(std::string_view text);
  void SetBodyText(std::string_view text);
  void SetInfoText(std::string_view text, Color color);
  void SetCenterButtonText(std::string_view text);

 private:
  bool DoInitialize() override;
  void DoNotifyBack() override { onCloseButtonFunc(); }
  void OnCenterButton(Ref<SceneObject> /*button*/) {
    if (!isClosing()) onCenterButtonFunc();
  }
  void OnCloseButton(Ref<SceneObject> /*button*/) { onCloseButtonFunc(); }

  // The one button; its first label is its caption.
  Ref<SceneObject> centerButton;
  Ref<Label> titleText;
  Ref<Label> bodyText;
  Ref<Label> infoText;
  Ref<Label> centerButtonText;

 public:
  Event<> onCenterButtonFunc;
  Event<> onCloseButtonFunc;

  COMPONENT(CmnWindowBuy2, CmnWindowBase, BIND(centerButton, titleText, bodyText, infoText),
            HANDLERS(OnCenterButton, OnCloseButton));
};

}  // namespace ui::cmn
