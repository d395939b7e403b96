#pragma once

#include "engine/prelude.h"
#include "net/api/records/reward.h"

namespace proto {

// What `need_num` of an item can be exchanged for.
struct ItemExchangeInfo {
  int8_t is_appear_event = 0;
  int32_t eventid = 0;
  int32_t need_num = 0;
  RewardInfo reward;
  FIELDS(is_appear_event, eventid, need_num, reward);
};

// One kind of item that the player holds.
struct ItemInfo {
  int32_t itemid = 0;
  int32_t num = 0;
  int32_t limit_time = 0;  // 0: never expires
  ItemExchangeInfo exchange;
  FIELDS(itemid, num, limit_time, exchange);
};

}  // namespace proto
