/*
 * Works out from the player's record and the item cache whether a gacha can be paid for, and how
 * many executions the holdings cover. What counts as payment is written twice, in
 * IsGachaPlayPossible and GetPossessionNumFromPayType, and the two have to agree. Nothing here
 * changes any state.
 */
#include "gacha/draw/gacha_checker.h"

#include "app/session/game_mgr.h"
#include "shop/items/item_cache.h"

using proto::GachaInfo;
using ErrorType = GachaChecker::ErrorType;

namespace {

int32_t heldItems(int32_t itemid) {
  // Without an item cache the player counts as holding none.
  return ItemCache::getInstance() ? itemCache().GetHaveItemNumFromID(itemid) : 0;
}

}  // namespace

ErrorType GachaChecker::IsGachaPlayPossible(const GachaInfo* gacha_info,
                                            const proto::UserInfo& user) {
  if (!gacha_info) return ErrorType::Other;
  const GachaInfo& gacha = *gacha_info;
  // Strictly over the limit: 100 cards of 100 still pass, 101 do not.
  if (gacha.gacha_type != toInt(GACHA_TYPE::PREMIUM) && user.card_num > user.card_max)
    return ErrorType::CardLimit;
  switch (gacha.pay_type) {
    case PAY_TYPE::FP: return user.fp < gacha.price ? ErrorType::FriendPoint : ErrorType::None;
    case PAY_TYPE::COIN:
      return user.coin + user.coin_free < gacha.price ? ErrorType::Crystal : ErrorType::None;
    case PAY_TYPE::ITEM:
      return heldItems(gacha.pay_typeid) < gacha.price ? ErrorType::Item : ErrorType::None;
    // Paid crystals alone count here, while COIN takes the free ones too.
    case PAY_TYPE::SECURE_COIN:
      return user.coin < gacha.price ? ErrorType::Crystal : ErrorType::None;
    default: return ErrorType::None;
  }
}

ErrorType GachaChecker::IsGachaPlayPossible(const GachaInfo* gacha_info) {
  return IsGachaPlayPossible(gacha_info, *gameMgr().user_info());
}

int32_t GachaCalculator::GetPossessionNumFromPayType(const GachaInfo& gacha_info) {
  const proto::UserInfo& user = *gameMgr().user_info();
  switch (gacha_info.pay_type) {
    case PAY_TYPE::FP: return user.fp;
    case PAY_TYPE::COIN: return user.coin + user.coin_free;
    case PAY_TYPE::ITEM: return heldItems(gacha_info.pay_typeid);
    case PAY_TYPE::SECURE_COIN: return user.coin;
    default: return 0;
  }
}

int32_t GachaCalculator::NoLimitPossibleExecutionNum(const GachaInfo& gacha_info,
                                                     int32_t user_point) {
  // The price test also keeps the division below from dividing by zero, so a free gacha gives 0.
  if (user_point < 1 || gacha_info.price == 0) return 0;
  const int32_t n = user_point / gacha_info.price;
  // A play_count_max of 0 means no limit. Otherwise, 50 points at price 5 pay for 10, but 6 plays
  // of 8 leave 2.
  if (gacha_info.play_count_max == 0) return n;
  // A count already past the limit leaves no plays, never fewer.
  const int32_t plays_left = std::max(0, gacha_info.play_count_max - gacha_info.play_count);
  return std::min(n, plays_left);
}

int32_t GachaCalculator::NoLimitPossibleExecutionNum(const GachaInfo& gacha_info) {
  return NoLimitPossibleExecutionNum(gacha_info, GetPossessionNumFromPayType(gacha_info));
}

int32_t GachaCalculator::PossibleExecutionNum(const GachaInfo& gacha_info, int32_t user_point) {
  int32_t n = NoLimitPossibleExecutionNum(gacha_info, user_point);
  if (gacha_info.gacha_type != toInt(GACHA_TYPE::PREMIUM)) n = std::min(n, gacha_info.card_num_max);
  // Comes last, so a fixed batch gives 1 even when the holdings pay for none.
  if (gacha_info.card_num == gacha_info.card_num_max) n = 1;
  return n;
}

int32_t GachaCalculator::PossibleExecutionNum(const GachaInfo& gacha_info) {
  return PossibleExecutionNum(gacha_info, GetPossessionNumFromPayType(gacha_info));
}
