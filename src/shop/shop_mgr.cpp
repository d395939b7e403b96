/*
 * Reads the balance behind a pay type and works out how many pieces a balance buys.
 */
#include "shop/shop_mgr.h"

#include "app/session/game_mgr.h"
#include "shop/items/item_cache.h"

int32_t ShopMgr::GetHaveNumFromPayType(PAY_TYPE pay_type, int32_t pay_typeid) {
  switch (pay_type) {
    case PAY_TYPE::GOLD: return gameMgr().user_info()->gold;
    case PAY_TYPE::FP: return gameMgr().user_info()->fp;
    case PAY_TYPE::COIN: return gameMgr().coin();
    case PAY_TYPE::SECURE_COIN: return gameMgr().user_info()->coin;
    case PAY_TYPE::ITEM: return itemCache().GetHaveItemNumFromID(pay_typeid);
    default: return 0;
  }
}

int32_t ShopMgr::GetBuyMaxNum(int32_t have_pay_num, int32_t price, int32_t buy_limit_num) {
  // The check on the price also keeps 0 out of the division. Holding 250 at a price of 100 with a
  // limit of 5 gives 2.
  return have_pay_num < 1 || price < 1 ? 0 : std::min(have_pay_num / price, buy_limit_num);
}
