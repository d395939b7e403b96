#pragma once

#include "net/api/shop/items.h"
#include "shared/singleton/singleton.h"

namespace proto {
struct CommonReceiveData;
}

// Spends crystals directly, without the item shop.
class CoinCache : public TSingleton<CoinCache> {
 public:
  // After a use that succeeded.
  Event<const Ptr<proto::CoinUseReceiveData>&, const proto::CommonReceiveData&> OnUseCoinFunc;

  CoinCache();

  // True when the request went out. Tells the player when the crystals are too few.
  bool CoinUseSend(COIN_USE_TYPE type);

 private:
  void OnUseCoin(const Ptr<proto::CoinUseReceiveData>& reply,
                 const proto::CommonReceiveData& cmndata);
};
