#pragma once

#include "net/api/records/card.h"
#include "net/api/records/item.h"
#include "net/api/records/offer.h"
#include "sandbox/server/call.h"

namespace sandbox {

// What an account owns besides its collection and its currencies.
struct Belongings {
  std::vector<Ptr<proto::ItemInfo>> items;
  std::vector<int32_t> costumeids;
  std::vector<int32_t> stampids;
  std::vector<int32_t> honorids;
  std::vector<int32_t> avatar_partsids;
  FIELDS(items, costumeids, stampids, honorids, avatar_partsids);
};

// The records that rewards have made, as replies list them. Stacks and items: the amounts gained.
struct Gains {
  std::vector<Ptr<proto::CardInfo>> cards;
  std::vector<Ptr<proto::CardStackInfo>> stack_cards;
  std::vector<Ptr<proto::ItemInfo>> items;
  std::vector<Ptr<proto::SphrInfo>> sphrs;
  std::vector<Ptr<proto::BuddyInfo>> buddys;
};

// Gives the user a reward of any type, and keeps the user's record up to date. A box may overflow,
// while a count stops at its limit. Refuses an id that the tables do not know.
proto::ResultRewardInfo grantReward(Call& call, const proto::RewardInfo& reward, Gains& gains);
proto::ResultRewardInfo grantReward(Call& call, const proto::RewardInfo& reward);
// For a reward that can wait: refuses the request when it would overflow a box or an item's limit.
void requireRoomFor(Call& call, const proto::RewardInfo& reward);

int32_t itemCount(Call& call, int32_t itemid);
// These refuse the request when the user has too little. The first gives what is left.
Ptr<proto::ItemInfo> spendItem(Call& call, int32_t itemid, int64_t num);
void spendGold(Call& call, int64_t gold);

// What the user holds of a currency.
int32_t currencyHeld(Call& call, PAY_TYPE pay_type, int32_t pay_typeid);
// Refuses the request when the user holds too little. Items paid are added to `paid_items`.
void payPrice(Call& call, PAY_TYPE pay_type, int32_t pay_typeid, int64_t total,
              std::vector<Ptr<proto::ItemInfo>>& paid_items);

}  // namespace sandbox
