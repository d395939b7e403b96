#pragma once

#include "engine/core/awaitables.h"
#include "net/api/records/envelope.h"
#include "net/api/shop/trade_shop.h"
#include "shared/singleton/singleton.h"

// The card exchange's shops, as the server last listed them, and the requests that list them and
// exchange in them.
class CardExchangeMgr : public TSingleton<CardExchangeMgr> {
 public:
  // The most that one exchange may carry.
  static constexpr int32_t kMostAtOnce = 999;

  CardExchangeMgr();

  TRADE_SHOP_TAB_TYPE tradeTabType = TRADE_SHOP_TAB_TYPE::NORMAL;
  bool is_busy() const { return m_requests.isBusy(); }
  // Absent until the first list has arrived; its shops may be missing after a failure.
  const Ptr<proto::TradeShopShow2ReceiveData>& _show_data() const { return m_show_data; }
  const Ptr<proto::TradeShopBuy2ReceiveData>& _buy_data() const { return m_buy_data; }

  // The action runs when the reply has come, whatever it says, or the transport has given the
  // request up, and what this returns settles then, as `is_busy` ends. A second request replaces
  // the action.
  Pending<> TradeShopShow2Send(Action callback);
  void TradeShopLineupShowSend(int32_t trade_shopid);
  // The action hears whether the exchange was made, which it was not when the transport gave the
  // request up.
  void TradeShopBuy2Send(int32_t lineupid, std::optional<std::vector<int64_t>> uniqids, int32_t num,
                         Callback<void(bool)> callback);

  std::optional<proto::TradeShopInfo2> IsShop(int32_t trade_shopid) const;
  // These look a lineup up; its stock is not tested.
  static std::optional<proto::TradeShopLineupInfo2> IsStock(const proto::TradeShopInfo2& shop,
                                                            int32_t lineupid);
  std::optional<proto::TradeShopLineupInfo2> IsStock(int32_t lineupid) const;
  int32_t GetCanExchangeMaxNum(int32_t lineupid) const;

 private:
  using Envelope = proto::CommonReceiveData;

  void onTradeShopShow2(const Ptr<proto::TradeShopShow2ReceiveData>& reply,
                        const Envelope& cmndata);
  void onTradeShopBuy2(const Ptr<proto::TradeShopBuy2ReceiveData>& reply, const Envelope& cmndata);
  void onGivenUp();
  static void openRefusal(const Envelope& cmndata);

  Action m_callback;
  Callback<void(bool)> m_ret_callback;
  Ptr<proto::TradeShopShow2ReceiveData> m_show_data;
  Ptr<proto::TradeShopBuy2ReceiveData> m_buy_data;
  BusyRequests m_requests;
};
