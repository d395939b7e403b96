#pragma once

#include "engine/widgets/label.h"
#include "net/api/records/offer.h"
#include "shop/windows/count_picker.h"

namespace ui::common {
class ChatSelectIcon;
class ItemIcon10_00;
}  // namespace ui::common

namespace ui::cmn {

// Shows an entry of the item shop, its total price and what the player holds of its currency.
class CmnBuyCheckBase : public CmnWindowBase {
 public:
  // With the count to buy.
  Event<int32_t> onBuyButtonFunc;
  Event<> onCancelButtonFunc;

 protected:
  void showEntry(int32_t count);
  void showPrice(int32_t count);
  int32_t heldAmount() const;

  std::optional<proto::ItemShopLineupInfo> buyInfo;

 private:
  void showGoods();
  void showCurrency();

  Ref<common::ItemIcon10_00> itemIcon;
  Ref<common::ChatSelectIcon> chatIcon;
  Ref<common::ItemIcon10_00> payItemIcon;
  Ref<Label> nameLabel;
  Ref<Label> priceNumLabel;
  Ref<Label> payItemNameLabel;
  Ref<Label> payItemNumLabel;
  Ref<Label> payItemUnitLabel;
  COMPONENT(CmnBuyCheckBase, CmnWindowBase,
            BIND(itemIcon, chatIcon, payItemIcon, nameLabel, priceNumLabel, payItemNameLabel,
                 payItemNumLabel, payItemUnitLabel));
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

  int32_t buyNum = 1;
  Ref<Label> buyNumLabel;
  COMPONENT(CmnBuyCheckWarningWindow, CmnBuyCheckBase, BIND(buyNumLabel),
            HANDLERS(OnBuyButton, OnCancelButton));
};

// Confirms a purchase and its count: "Cmn_WindowBuyChk02". Its owner closes it.
class CmnBuyCheckWindow : public CmnBuyCheckBase {
 public:
  // The chosen count is kept for as long as the entry is the same.
  void SetBuyItemInfo(proto::ItemShopLineupInfo info);

 private:
  bool DoInitialize() override;
  void DoOpen() override;
  void DoNotifyBack() override { OnCancelButton(); }
  void OnBuyButton();
  void OnCancelButton() { onCancelButtonFunc(); }
  void OnOpenItemSetNumSelectWindow() { m_count.open(buyMaxNum()); }
  void showCount();
  int32_t buyMaxNum() const;

  CountPicker m_count;
  Ref<CmnBuyCheckWarningWindow> buyCheckWarningWindow;
  Ref<Label> itemSetNumLabel;
  COMPONENT(CmnBuyCheckWindow, CmnBuyCheckBase, BIND(itemSetNumLabel),
            HANDLERS(OnBuyButton, OnCancelButton, OnOpenItemSetNumSelectWindow));
};

// A purchase that its owner words, with one button: "Cmn_WindowBuy02". Its owner closes it.
class CmnWindowBuy2 : public CmnWindowBase {
 public:
  Event<> onCenterButtonFunc;
  Event<> onCloseButtonFunc;

  void SetTitleText(std::string_view text);
  void SetBodyText(std::string_view text);
  void SetInfoText(std::string_view text, Color color);
  void SetCenterButtonText(std::string_view text);

 private:
  void DoNotifyBack() override { OnCloseButton(); }
  void OnCenterButton() {
    if (!isClosing()) onCenterButtonFunc();
  }
  void OnCloseButton() { onCloseButtonFunc(); }

  Ref<Label> titleText;
  Ref<Label> bodyText;
  Ref<Label> infoText;
  Ref<Label> centerButtonText;
  COMPONENT(CmnWindowBuy2, CmnWindowBase, BIND(titleText, bodyText, infoText, centerButtonText),
            HANDLERS(OnCenterButton, OnCloseButton));
};

}  // namespace ui::cmn
