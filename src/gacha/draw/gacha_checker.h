#pragma once

#include "net/api/records/offer.h"
#include "net/api/records/user.h"

// The kind of a gacha, `gacha_type` of its record.
NAMED_ENUM(GACHA_TYPE, int8_t, PREMIUM, FRIEND, EVENT, TEST, ITEM);

// Whether the player can draw a gacha now, and why not.
class GachaChecker {
 public:
  enum class ErrorType { None, FriendPoint, Crystal, Item, BoxEmpty, CardLimit, Other };

  // A box over its limit comes before any shortage; premium gachas skip that test.
  static ErrorType IsGachaPlayPossible(const proto::GachaInfo* gacha_info,
                                       const proto::UserInfo& user_info);
  // For the logged-in player.
  static ErrorType IsGachaPlayPossible(const proto::GachaInfo* gacha_info);
};

// How many executions of a gacha the player's holdings pay for.
class GachaCalculator {
 public:
  // In the gacha's currency, as held now.
  static int32_t GetPossessionNumFromPayType(const proto::GachaInfo& gacha_info);
  // Capped only by the plays left.
  static int32_t NoLimitPossibleExecutionNum(const proto::GachaInfo& gacha_info,
                                             int32_t user_point);
  static int32_t NoLimitPossibleExecutionNum(const proto::GachaInfo& gacha_info);
  // A draw of a fixed batch counts as one.
  static int32_t PossibleExecutionNum(const proto::GachaInfo& gacha_info, int32_t user_point);
  static int32_t PossibleExecutionNum(const proto::GachaInfo& gacha_info);
};
