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
  // `shop` is the one chosen on the exchange screen, and says what the player holds.
  void SetTradeInfo(proto::TradeShopLineupInfo2 trade_info, proto::TradeShopInfo2 shop);
  void SetBodyText(std::string_view text);
  void UpdateTradeInfo();

  // What the rows read.
  const std::optional<proto::TradeShopLineupInfo2>& selectTradeShopLinupInfo_() const {
    return selectTradeShopLinupInfo;
  }
  int32_t buyNum_() const { return buyNum; }
  const proto::TradeShopInfo2& tradeShop() const { return m_shop; }
  // What the player holds of a price's kind; nothing when the shop lists none of it.
  std::optional<int32_t> heldOf(const proto::TradeShopPointInfo& price) const;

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
  // The cost box holds as many rows as there are prices, and stays in the middle of its space.
  void fitCostBox(int32_t rows);
  bool covers(const proto::TradeShopPointInfo& price) const;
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
  proto::TradeShopInfo2 m_shop;
  Ref<SceneObject> costBox;
  std::optional<float> m_list_rest_y;

  COMPONENT(CmnExchangeConfirmWindow, CmnWindowBase,
            BIND(exchangeButton, titleText, materialText, bodyText, itemSetNumLabel, itemSetLabel,
                 maxLabel, maxButton, listButton, exchangeNumPicker, exchangeButtonText,
                 itemShortageText, costBox),
            HANDLERS(OnExchangeButton, OnCloseButton, OnMaxButton, OnOpenItemSetNumSelectWindow));
};

class CmnExchangeListItem : public common::DynamicListItem {
 public:
  bool updateItem() override;

 private:
  void describe(const proto::TradeShopPointInfo& price);

  Ref<Label> itemText;
  Ref<Label> numText;
  Ref<CmnExchangeConfirmWindow> parentWindow;
  COMPONENT(CmnExchangeListItem, DynamicListItem, BIND(itemText, numText, parentWindow));
};

}  // namespace ui::cmn
