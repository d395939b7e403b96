#include "shop/coin_cache.h"

#include "app/session/game_mgr.h"
#include "net/proto_mgr.h"
#include "shared/global/const.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

namespace {

struct CoinUse {
  COIN_USE_TYPE type;
  int32_t price;
  int32_t shortage_text_id;
};

// TODO(ExtendedPurchaseExecutor): the three extensions, with their limit tests and result window.
constexpr CoinUse kUses[] = {
    {COIN_USE_TYPE::AP_HEAL_FULL, Const::COIN_USE_AP_COIN_NUM, 12},
    {COIN_USE_TYPE::BP_HEAL_FULL, Const::COIN_USE_BP_COIN_NUM, 11},
};

}  // namespace

CoinCache::CoinCache() { api().onCoinUse += bind(this, &CoinCache::OnUseCoin); }

bool CoinCache::CoinUseSend(COIN_USE_TYPE type) {
  const auto use = std::ranges::find(kUses, type, &CoinUse::type);
  if (use == std::end(kUses)) return false;
  if (gameMgr().coin() < use->price) {
    const std::string text = StrTable::format(StrTable::SHOP, 400, use->shortage_text_id);
    DialogMgr::Instance()->openErrorDialogDefault(text, ERROR_DIALOG_CB::CLOSE);
    return false;
  }
  api().CoinUseSend({.type = type});
  return true;
}

void CoinCache::OnUseCoin(const Ptr<proto::CoinUseReceiveData>& reply,
                          const proto::CommonReceiveData& cmndata) {
  if (cmndata.ok()) return OnUseCoinFunc(reply, cmndata);
  DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
}
