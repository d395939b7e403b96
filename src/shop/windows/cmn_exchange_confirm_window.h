#pragma once

#include "engine/widgets/label.h"
#include "net/api/shop/trade_shop.h"
#include "shop/windows/count_picker.h"
#include "ui/lists/dynamic_list.h"

namespace engine {
class Sprite;
}

namespace ui::cmn {

// Confirms an exchange in a trade shop that is paid in items or crystals:
// "Cmn_ExchangeConfirmWindow". It stays open until its owner has the server's answer.
class CmnExchangeConfirmWindow : public CmnWindowBase {
 public:
  // With the count.
  Event<int32_t> OnExchangeButtonFunc;

  // `shop` says what the player holds.
  void SetTradeInfo(proto::TradeShopLineupInfo2 trade_info, proto::TradeShopInfo2 shop);
  void SetBodyText(std::string_view text);
  void UpdateTradeInfo();

  // What is paid and how much of it, for one price. Both are empty for one that is not shown.
  std::pair<std::string, std::string> describePrice(int32_t index) const;

 private:
  bool DoInitialize() override;
  void DoOpen() override { m_count.set_count(1); }
  void OnExchangeButton();
  void OnCloseButton() { Close(); }
  void OnMaxButton();
  void OnOpenItemSetNumSelectWindow();
  void showState();
  // The cost box holds as many rows as there are prices, and stays in the middle of its space.
  void fitCostBox(int32_t rows);
  std::optional<int32_t> heldOf(const proto::TradeShopPointInfo& price) const;
  bool covers(const proto::TradeShopPointInfo& price) const;
  int32_t GetCanExchangeMaxNum() const;

  std::optional<proto::TradeShopLineupInfo2> selectTradeShopLinupInfo;
  proto::TradeShopInfo2 m_shop;
  CountPicker m_count;
  bool can_exchange = true;

  Ref<SceneObject> exchangeButton;
  Ref<common::DynamicList> materialText;
  Ref<SceneObject> costBox;
  std::optional<float> m_list_rest_y;
  Ref<Label> bodyText;
  Ref<Label> itemSetNumLabel;
  Ref<Label> itemSetLabel;
  Ref<Label> maxLabel;
  Ref<Label> itemShortageText;
  Ref<Sprite> maxButton;
  Ref<Sprite> listButton;
  COMPONENT(CmnExchangeConfirmWindow, CmnWindowBase,
            BIND(exchangeButton, materialText, costBox, bodyText, itemSetNumLabel, itemSetLabel,
                 maxLabel, itemShortageText, maxButton, listButton),
            HANDLERS(OnExchangeButton, OnCloseButton, OnMaxButton, OnOpenItemSetNumSelectWindow));
};

class CmnExchangeListItem : public common::DynamicListItem {
 public:
  bool updateItem() override;

 private:
  Ref<Label> itemText;
  Ref<Label> numText;
  Ref<CmnExchangeConfirmWindow> parentWindow;
  COMPONENT(CmnExchangeListItem, DynamicListItem, BIND(itemText, numText, parentWindow));
};

}  // namespace ui::cmn
