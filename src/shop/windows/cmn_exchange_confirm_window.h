#pragma once

#include "engine/widgets/label.h"
#include "net/api/shop/trade_shop.h"
#include "ui/lists/dynamic_list.h"
#include "ui/windows/cmn_window_base.h"

namespace engine {
class Sprite;
}

namespace ui::cmn {

class CmnTextPickerWindow;

// Confirms an exchange in a trade shop that is paid in items or crystals:
// "Cmn_ExchangeConfirmWindow". It stays open until its owner has the server's answer.
class CmnExchangeConfirmWindow : public CmnWindowBase {
 public:
  void SetTradeInfo(proto::TradeShopLineupInfo2 trade_info);
  void SetBodyText(std::string_view text);
  void UpdateTradeInfo();

  // What the rows read.
  const std::optional<proto::TradeShopLineupInfo2>& selectTradeShopLinupInfo_() const {
    return selectTradeShopLinupInfo;
  }
  int32_t buyNum_() const { return buyNum; }
  // The shop chosen on the exchange screen, which says what the player holds.
  std::optional<proto::TradeShopInfo2> selectShop() const { return select_shop(); }

  // Set by the exchange screen that opens the window: the shop chosen on it, and how many times a
  // lineup can be exchanged with what is held.
  Callback<std::optional<proto::TradeShopInfo2>()> select_shop;
  Callback<int32_t(int32_t lineupid)> can_exchange_max_num;

 private:
  bool DoInitialize() override;
  // Every opening starts at one.
  void DoOpen() override;
  void OnExchangeButton(Ref<SceneObject> button);
  void OnCloseButton() { Close(); }
  void OnMaxButton();
  void OnOpenItemSetNumSelectWindow();
  void OnDecisionItemSetNum(int32_t index);
  void showState();
  int32_t GetCanExchangeMaxNum() const;

  Ref<SceneObject> exchangeButton;
  Ref<Label> titleText;
  Ref<common::DynamicList> materialText;
  Ref<Label> bodyText;
  Ref<Label> itemSetNumLabel;
  Ref<Label> itemSetLabel;
  Ref<Label> maxLabel;
  Ref<Sprite> maxButton;
  Ref<Sprite> listButton;
  Ref<SceneObject> exchangeNumPicker;
  Ref<Label> exchangeButtonText;
  Ref<Label> itemShortageText;
  Ref<CmnTextPickerWindow> itemSetNumSelectWindow;
  // The picker's index, one below the count.
  int32_t currentSelectIndex = 0;
  int32_t buyNum = 1;
  std::optional<proto::TradeShopLineupInfo2> selectTradeShopLinupInfo;

 public:
  // With the count.
  Event<int32_t> OnExchangeButtonFunc;

 private:
  bool can_exchange = true;

  COMPONENT(CmnExchangeConfirmWindow, CmnWindowBase,
            BIND(exchangeButton, titleText, materialText, bodyText, itemSetNumLabel, itemSetLabel,
                 maxLabel, maxButton, listButton, exchangeNumPicker, exchangeButtonText,
                 itemShortageText),
            HANDLERS(OnExchangeButton, OnCloseButton, OnMaxButton, OnOpenItemSetNumSelectWindow));
};

class CmnExchangeListItem : public common::DynamicListItem {
 public:
  bool updateItem() override;

 private:
  void describe(const proto::TradeShopPointInfo& price, const proto::TradeShopInfo2& shop);

  Ref<Label> itemText;
  Ref<Label> numText;
  Ref<CmnExchangeConfirmWindow> parentWindow;
  COMPONENT(CmnExchangeListItem, DynamicListItem, BIND(itemText, numText, parentWindow));
};

}  // namespace ui::cmn
