#pragma once

#include "engine/prelude.h"

// What a selection fetches, worked out on the client for showing before a sale; the server's
// amounts are the ones applied.
class CardSellCalculator {
 public:
  NAMED_ENUM(ListType, int32_t, Card, Sphere, Buddy);

  // The serial ids run parallel to the unique ids; a stacked card has only its card id.
  static int32_t CalcSellPrice(const std::vector<int64_t>& uniqids,
                               const std::vector<int32_t>& serialids, ListType type);
  // Only cards can be dismantled.
  static int32_t CalcDisassemblyItemNum(const std::vector<int64_t>& uniqids,
                                        const std::vector<int32_t>& serialids, ListType type);
};
