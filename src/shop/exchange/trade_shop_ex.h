#pragma once

#include "net/api/shop/trade_shop.h"

struct TradeShopShow2ReceiveDataEx {
  // The shops of the card exchange's current tab, in the reply's order.
  static std::vector<proto::TradeShopInfo2> GetCurrentShowInfos(
      const Ptr<proto::TradeShopShow2ReceiveData>& data);
};

struct TradeShopLineupInfo2Ex {
  // The credit of the voice of the one card or buddy that the lineup gives, empty when it has
  // none; nothing for a lineup of other than one reward.
  static std::optional<std::string> GetCV(const proto::TradeShopLineupInfo2& info);
};
