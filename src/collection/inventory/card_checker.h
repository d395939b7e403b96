#pragma once

#include "engine/prelude.h"

namespace card {

// What a player should know before the chosen things are spent.
NAMED_ENUM(WarningType, int32_t, ExistSR, ExistUR, ExistQR, ExistQQR, ExistSphereR, ExistSphereQR,
           ExistBuddy, Level, OverExp, ExpOverFame, EvoOverFame, UseDeck, LimitCount);

// Looks the chosen things up and says which warnings apply. It shows nothing.
class CardChecker {
 public:
  NAMED_ENUM(CheckType, int32_t, Rarity, Level, ExpOverFame, EvoOverFame, OverExp, UseDeck,
             LimitCount, Buddy);

  // The arrays run parallel: unique ids (0 for a stack), the card, sphere or buddy ids (0 for an
  // empty slot), and which of them are spheres and buddies (empty when none are).
  static std::vector<WarningType> CheckCardUseWarning(const std::vector<CheckType>& check_list,
                                                      const std::vector<int64_t>& material_uids,
                                                      const std::vector<int32_t>& material_ids,
                                                      const std::vector<bool>& is_sphere = {},
                                                      const std::vector<bool>& is_buddy = {});
};

}  // namespace card
