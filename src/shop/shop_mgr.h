#pragma once

#include "net/api/records/offer.h"

// What the player can pay with, and how much that buys.
class ShopMgr {
 public:
  // 0 for a pay type that is no currency.
  static int32_t GetHaveNumFromPayType(PAY_TYPE pay_type, int32_t pay_typeid);
  static int32_t GetBuyMaxNum(int32_t have_pay_num, int32_t price, int32_t buy_limit_num);
};
