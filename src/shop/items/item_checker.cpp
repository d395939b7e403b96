/*
 * Decides whether a held item can be used or exchanged at this moment, from the player's record,
 * the item table and the item and card caches. IsExchange tests the price first and then the sign
 * of GetExchangeMaxNum, which weighs what is held of the reward against the most that may be held.
 * Nothing is stored or changed here, so an answer holds only for the state it was read from.
 */
#include "shop/items/item_checker.h"

#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "shared/masterdata/item_table.h"
#include "shop/items/item_cache.h"

namespace ItemChecker {
namespace {

// An offer that asks for nothing is no offer.
int32_t affordableSets(const proto::ItemInfo& item) {
  // Whole sets only: 7 held with 3 needed gives 2. The test also keeps a need_num of 0 out of the
  // division.
  return item.exchange.need_num > 0 ? item.num / item.exchange.need_num : 0;
}

}  // namespace

item::ErrorType IsUsable(const Ptr<const ItemCsvData>& row) {
  using enum item::ErrorType;
  if (!row) return NotHave;
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  // Being above the maximum counts as full too: 120 AP with a maximum of 100 gives ApMax.
  if (row->item_type == ITEM_TYPE::AP_HEAL && user->ap >= user->ap_max) return ApMax;
  if (row->item_type == ITEM_TYPE::BP_HEAL && user->bp >= user->bp_max) return BpMax;
  return None;
}

item::ExchangeErrorType IsExchange(const proto::ItemInfo& item) {
  using enum item::ExchangeErrorType;
  // An item that fails both tests reports EnoughItem, since the price is tested before the room.
  if (affordableSets(item) <= 0) return EnoughItem;
  return GetExchangeMaxNum(item) <= 0 ? ItemMax : None;
}

int32_t GetExchangeMaxNum(const proto::ItemInfo& item) {
  const proto::RewardInfo& reward = item.exchange.reward;
  if (reward.num <= 0) return 0;
  // Negative when more is held than the limit allows: 105 held of 100 gives -5, and the result is
  // then 0.
  const int64_t room = int64_t{GetHaveMaxNum(reward)} - GetCurrentHaveNum(reward);
  const int64_t most = std::min(int64_t{affordableSets(item)} * reward.num, room / reward.num);
  return static_cast<int32_t>(std::clamp<int64_t>(most, 0, INT32_MAX));
}

int32_t GetCurrentHaveNum(const proto::RewardInfo& reward) {
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  switch (reward.type) {
    case REWARD_TYPE::ITEM: return itemCache().GetHaveItemNumFromID(reward.reward_typeid);
    case REWARD_TYPE::CARD_STACK: return cardMgr().GetCardNum(reward.reward_typeid);
    case REWARD_TYPE::GOLD: return user ? user->gold : 0;
    case REWARD_TYPE::CARD: return user ? user->card_num : 0;
    case REWARD_TYPE::FP: return user ? user->fp : 0;
    case REWARD_TYPE::COIN: return user ? gameMgr().coin() : 0;
    default: return 0;
  }
}

int32_t GetHaveMaxNum(const proto::RewardInfo& reward) {
  if (reward.type == REWARD_TYPE::ITEM) {
    const auto row = ItemDataContainer::Instance()->getItemCsvData(reward.reward_typeid);
    // An item without a table row has no room at all, so it is never offered as a reward that
    // fits.
    return row ? row->num_max : 0;
  }
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  // INT32_MAX stands for no limit. A CARD reward gets it too while there is no user record.
  return reward.type == REWARD_TYPE::CARD && user ? user->card_max : INT32_MAX;
}

}  // namespace ItemChecker
