#pragma once

#include "net/api/shop/trade_shop.h"

struct TradeShopShow2ReceiveDataEx {
  // The shops of one tab, in the reply's order.
  static std::vector<proto::TradeShopInfo2> GetCurrentShowInfos(
      const Ptr<proto::TradeShopShow2ReceiveData>& data, TRADE_SHOP_TAB_TYPE current_tab);
};

struct TradeShopLineupInfo2Ex {
  // The credit of the voice of the one card or buddy that the lineup gives; otherwise empty.
  static std::string GetCV(const proto::TradeShopLineupInfo2& info);
};
