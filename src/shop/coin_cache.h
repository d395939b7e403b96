#pragma once

#include "net/api/shop/items.h"
#include "shared/singleton/singleton.h"
#include "ui/windows/lazy_window.h"

namespace proto {
struct CommonReceiveData;
}
namespace ui::cmn {
class CmnWindow06;
}

// Spends crystals directly, without the item shop: on recoveries and on more room.
class CoinCache : public TSingleton<CoinCache> {
 public:
  // After a use that succeeded.
  Event<const Ptr<proto::CoinUseReceiveData>&, const proto::CommonReceiveData&> OnUseCoinFunc;

  CoinCache();
  ~CoinCache() override;

  // True when the request went out. Tells the player when the limit is reached or the crystals
  // are too few.
  bool CoinUseSend(COIN_USE_TYPE use_type);
  // Shows what an extension has given; a recovery shows nothing.
  void OpenResultWindow(const proto::CoinUseReceiveData& reply);
  void OnUseCoin(const Ptr<proto::CoinUseReceiveData>& reply,
                 const proto::CommonReceiveData& cmndata);

 private:
  void fillResult(Ref<ui::cmn::CmnWindow06> window);
  void onChangeScene();

  std::unique_ptr<LazyWindow<ui::cmn::CmnWindow06>> m_res_window;
  proto::CoinUseReceiveData m_receive_data;
  bool m_scene_chg = false;
};

namespace CoinUses {

// What a direct use of crystals costs and gives, and whether the user may still make it.
struct Use {
  COIN_USE_TYPE type;
  int32_t price;
  // 0 for a recovery.
  int32_t amount;
  int32_t shortage_text_id;
};

// Absent for a use that is not made directly.
const Use* find(COIN_USE_TYPE type);
// The extensions bought have reached their limit.
bool isAtLimit(COIN_USE_TYPE type, const proto::UserInfo& user);

}  // namespace CoinUses
