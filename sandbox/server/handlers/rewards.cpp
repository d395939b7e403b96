/*
 * Adds rewards to an account and takes prices from it. grantReward switches on the reward's type:
 * amounts are capped into the user's record or the deck's cards, unlocks set a flag bit or join an
 * id list, and cards, spheres, buddies and items become records that also go into the caller's
 * Gains for the reply. Granting does not look at box space, so a caller that wants a refusal calls
 * requireRoomFor first. On the paying side, payPrice compares the price with currencyHeld before
 * it subtracts anything.
 */
#include "sandbox/server/handlers/rewards.h"

#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/collection.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/item_table.h"
#include "shared/masterdata/sphere_tables.h"

namespace sandbox {
namespace {

using namespace proto;

constexpr int32_t kMaxAmount = 999'999'999;
constexpr int32_t kMaxUserLevel = 200;
constexpr int32_t kUserExpPerLevel = 100;
// Event points are traded in for gold.
constexpr int32_t kPointsPerExchange = 10;
constexpr int32_t kGoldPerExchange = 1000;

// Gives what fitted.
int32_t addUpTo(int32_t& amount, int32_t num, int32_t limit = kMaxAmount) {
  // The clamp needs `num` to be zero or more, which grantReward checks first. With 999,999,990
  // held and 50 given, 9 fit and 9 is returned; an amount already over the limit gives 0 and stays
  // as it is.
  const int32_t added = std::clamp(limit - amount, 0, num);
  amount += added;
  return added;
}

// True when it is new.
bool unlock(std::vector<int32_t>& ids, int32_t id) {
  const bool is_new = !std::ranges::count(ids, id);
  if (is_new) ids.push_back(id);
  return is_new;
}

bool unlockNavigator(Account& account, int32_t id) {
  // Each navigator is one bit of a signed 64-bit flag, and stopping at 62 keeps the sign bit out
  // of it.
  require(id >= 0 && id < 63, SV_ERR::NAVI_CHARACTER_NOT_AVAILABLE, "There is no such navigator.");
  const int64_t before = account.navi_unlock_flag;
  // The flag differs from `before` just when the bit was clear, so a second unlock of the same id
  // returns false.
  return (account.navi_unlock_flag |= int64_t{1} << id) != before;
}

// Each level refills the points.
void addUserExp(UserInfo& user, int32_t exp) {
  int32_t left = addUpTo(user.exp, exp);
  // `next_lv_exp` holds what is still missing, not the size of the level. From level 1 with 100
  // missing, 350 exp takes 100 and then 200, reaches level 3 and leaves 50: `now_lv_exp` ends at
  // 50 and `next_lv_exp` at 250.
  while (user.lv < kMaxUserLevel && left >= user.next_lv_exp) {
    left -= user.next_lv_exp;
    user.now_lv_exp = 0;
    user.next_lv_exp = kUserExpPerLevel * ++user.lv;
    // Points above the maximum, which a BP reward can bring about, are kept.
    user.ap = std::max(user.ap, user.ap_max);
    user.bp = std::max(user.bp, user.bp_max);
  }
  // At the top level `left` may exceed what is missing, so both values stop at the level's end.
  // This line reads `next_lv_exp` before the next one lowers it.
  addUpTo(user.now_lv_exp, std::min(left, user.next_lv_exp));
  user.next_lv_exp = std::max(user.next_lv_exp - left, 0);
}

// To the cards of the deck in use, or only to its leader.
void addToDeck(Call& call, int32_t CardInfo::*value, int32_t num, bool is_leader_only) {
  const Collection& collection = call.state<Collection>();
  const Ptr<DeckInfo> deck = collection.activeDeck(call.user()->active_dravel_type);
  for (int32_t slot = 0; deck && slot < std::ssize(deck->card_uniqid); ++slot) {
    const Ptr<CardInfo> card = findOwned(collection.cards, deck->card_uniqid[slot]);
    // `leader_card_idx` is a slot, not a card id. Slots whose card is not found among the owned
    // ones are skipped.
    if (!card || (is_leader_only && slot != deck->leader_card_idx)) continue;
    addUpTo((*card).*value, num);
    refresh(call, *card);
  }
}

Ptr<ItemInfo> heldItem(Call& call, int32_t itemid) {
  const auto& items = call.state<Belongings>().items;
  const auto found = std::ranges::find(items, itemid, [](auto& item) { return item->itemid; });
  return found == items.end() ? nullptr : *found;
}

ItemExchangeInfo offerFor(const ItemCsvData& row) {
  if (row.item_type != ITEM_TYPE::EVENT_POINT) return {};
  return {.need_num = kPointsPerExchange, .reward = {REWARD_TYPE::GOLD, kGoldPerExchange}};
}

Ptr<ItemInfo> addItem(Call& call, int32_t itemid, int32_t num) {
  const auto row = requireRow<ItemDataContainer>(call, itemid);
  ItemInfo gained{.itemid = itemid, .exchange = offerFor(*row)};
  if (!heldItem(call, itemid)) call.state<Belongings>().items.push_back(makePtr<ItemInfo>(gained));
  // The stack gets the total while the returned record tells just the gain: 95 held, a maximum of
  // 99 and 10 given make 99 in the stack and 4 in the record.
  gained.num = addUpTo(heldItem(call, itemid)->num, num, row->num_max);
  return makePtr<ItemInfo>(gained);
}

// The row, not the reward's type, says whether a card stacks.
void grantCards(Call& call, ResultRewardInfo& result, Gains& gains) {
  const RewardInfo& reward = result.reward;
  const auto row = requireRow<CardDataContainer>(call, reward.reward_typeid);
  // Asked before any card is added, so that it tells how things stood before this grant.
  result.is_new = !std::ranges::count(call.state<Collection>().found_cardids, row->id);
  if (row->is_stack) return gains.stack_cards.push_back(addStackCards(call, row->id, reward.num));

  for (int32_t i = 0; i < reward.num; ++i) {
    const Ptr<CardInfo> card = addCard(call, row->id);
    card->exp = expForLevel(call, *row, reward.card_lv);
    card->love = reward.card_love;
    // A reward can raise the fame that the card came with but not lower it.
    card->fame = std::max<int32_t>(card->fame, reward.card_fame);
    if (!reward.card_skill_lv.empty()) card->skill_lv = reward.card_skill_lv;
    refresh(call, *card);
    result.uniqid.push_back(card->uniqid);
    gains.cards.push_back(card);
  }
}

template <class Info>
void grantEach(Call& call, ResultRewardInfo& result, const std::vector<Ptr<Info>>& owned,
               int32_t Info::*id, Ptr<Info> (*add)(Call&, int32_t),
               std::vector<Ptr<Info>>& gained) {
  const int32_t wanted = result.reward.reward_typeid;
  // One answer for the whole reward, taken before the loop: three copies of an unowned id give
  // three records and three `uniqid` entries, with `is_new` true.
  result.is_new = std::ranges::none_of(owned, [&](auto& each) { return (*each).*id == wanted; });
  for (int32_t i = 0; i < result.reward.num; ++i) {
    gained.push_back(add(call, wanted));
    result.uniqid.push_back(gained.back()->uniqid);
  }
}

}  // namespace

ResultRewardInfo grantReward(Call& call, const RewardInfo& reward, Gains& gains) {
  using enum REWARD_TYPE;
  require(reward.num >= 0, SV_ERR::GENERIC, "That is no reward.");
  const int32_t id = reward.reward_typeid;
  UserInfo& user = *call.user();
  Belongings& belongings = call.state<Belongings>();
  // The reward is echoed as asked, even when a limit let less of it in.
  ResultRewardInfo result{.reward = reward};

  switch (reward.type) {
    case EXP: addUserExp(user, reward.num); break;
    case GOLD: addUpTo(user.gold, reward.num); break;
    case FAME: addUpTo(user.fame, reward.num); break;
    case FP: addUpTo(user.fp, reward.num); break;
    case COIN: addUpTo(user.coin_free, reward.num); break;
    // The limit is the general one, not `bp_max`, so a reward can lift the points above the refill
    // mark.
    case BP: addUpTo(user.bp, reward.num); break;
    case CARD_EXP: addToDeck(call, &CardInfo::exp, reward.num, false); break;
    case CARD_LOVE: addToDeck(call, &CardInfo::love, reward.num, false); break;
    case CARD_LOVE_ONE: addToDeck(call, &CardInfo::love, reward.num, true); break;
    case CARD:
    case CARD_STACK: grantCards(call, result, gains); break;
    case SPHR:
      grantEach(call, result, call.state<Collection>().sphrs, &SphrInfo::sphrid, addSphere,
                gains.sphrs);
      break;
    case BUDDY:
      grantEach(call, result, call.state<Collection>().buddys, &BuddyInfo::buddyid, addBuddy,
                gains.buddys);
      break;
    case ITEM:
    case COMPLETE_ITEM: gains.items.push_back(addItem(call, id, reward.num)); break;
    case NAVI_CHARACTER: result.is_new = unlockNavigator(call.state<Account>(), id); break;
    case COSTUME: result.is_new = unlock(belongings.costumeids, id); break;
    case STAMP: result.is_new = unlock(belongings.stampids, id); break;
    case HONOR: result.is_new = unlock(belongings.honorids, id); break;
    case AVATAR_PARTS: result.is_new = unlock(belongings.avatar_partsids, id); break;
    default: throw Refusal(SV_ERR::GENERIC, "That is no reward.");
  }
  return result;
}

ResultRewardInfo grantReward(Call& call, const RewardInfo& reward) {
  Gains unused;
  return grantReward(call, reward, unused);
}

void requireRoomFor(Call& call, const RewardInfo& reward) {
  const UserInfo& user = *call.user();
  const int32_t id = reward.reward_typeid;
  const auto requireFit = [&](int32_t held, int32_t limit, SV_ERR code) {
    // Subtracting from the limit avoids the overflow that adding `num` to `held` could bring. With
    // 48 held of 50, 2 fit and 3 are refused.
    require(reward.num <= limit - held, code, "You have no room for that.");
  };
  if (reward.type == REWARD_TYPE::CARD && !requireRow<CardDataContainer>(call, id)->is_stack) {
    requireFit(user.card_num, user.card_max, SV_ERR::CARD_SIZE_OVER);
  } else if (reward.type == REWARD_TYPE::SPHR) {
    requireFit(user.sphr_num, user.sphr_max, SV_ERR::SPHR_SIZE_OVER);
  } else if (reward.type == REWARD_TYPE::BUDDY) {
    requireFit(user.buddy_num, user.buddy_max, SV_ERR::BUDDY_SIZE_OVER);
  } else if (reward.type == REWARD_TYPE::ITEM) {
    requireFit(itemCount(call, id), requireRow<ItemDataContainer>(call, id)->num_max,
               SV_ERR::GENERIC);
  }
}

int32_t itemCount(Call& call, int32_t itemid) {
  const Ptr<ItemInfo> item = heldItem(call, itemid);
  return item ? item->num : 0;
}

Ptr<ItemInfo> spendItem(Call& call, int32_t itemid, int64_t num) {
  const Ptr<ItemInfo> item = heldItem(call, itemid);
  // The null test comes first, as the last test reads the item. `num` is compared in 64 bits, so
  // the narrowing below cannot cut it.
  require(item && num > 0 && num <= item->num, SV_ERR::ITEM_NOTENOUGH,
          "You do not have enough of that item.");
  item->num -= static_cast<int32_t>(num);
  // An emptied stack leaves the list, yet the caller still gets its record, with 0 left.
  if (item->num == 0) std::erase(call.state<Belongings>().items, item);
  return item;
}

void spendGold(Call& call, int64_t gold) {
  require(gold <= call.user()->gold, SV_ERR::USER_NOTENOUGH_GOLD, "You do not have enough gold.");
  call.user()->gold -= static_cast<int32_t>(gold);
}

int32_t currencyHeld(Call& call, PAY_TYPE pay_type, int32_t pay_typeid) {
  const UserInfo& user = *call.user();
  switch (pay_type) {
    case PAY_TYPE::GOLD: return user.gold;
    case PAY_TYPE::FP: return user.fp;
    case PAY_TYPE::COIN: return user.coin + user.coin_free;
    case PAY_TYPE::SECURE_COIN: return user.coin;
    case PAY_TYPE::ITEM: return itemCount(call, pay_typeid);
    // An unlisted type counts as nothing held, so payPrice refuses a positive price in it; a price
    // of 0 gets as far as the throw there.
    default: return 0;
  }
}

void payPrice(Call& call, PAY_TYPE pay_type, int32_t pay_typeid, int64_t total,
              std::vector<Ptr<ItemInfo>>& paid_items) {
  // The 64-bit price is held against a 32-bit balance here, so one too large for the cast below is
  // refused before it could be cut.
  require(total <= currencyHeld(call, pay_type, pay_typeid),
          pay_type == PAY_TYPE::GOLD   ? SV_ERR::USER_NOTENOUGH_GOLD
          : pay_type == PAY_TYPE::ITEM ? SV_ERR::ITEM_NOTENOUGH
                                       : SV_ERR::USER_NOTENOUGH_COIN,
          "You do not have enough to pay for this.");
  UserInfo& user = *call.user();
  const auto amount = static_cast<int32_t>(total);
  switch (pay_type) {
    case PAY_TYPE::GOLD: spendGold(call, total); break;
    case PAY_TYPE::FP: user.fp -= amount; break;
    case PAY_TYPE::COIN: {
      // Free coins go first: with 30 free and 100 others, a price of 50 leaves 0 free and 80
      // others.
      const int32_t free_part = std::min(user.coin_free, amount);
      user.coin_free -= free_part;
      user.coin -= amount - free_part;
      break;
    }
    case PAY_TYPE::SECURE_COIN: user.coin -= amount; break;
    // The record added tells what is left of the stack, not what was paid.
    case PAY_TYPE::ITEM: paid_items.push_back(spendItem(call, pay_typeid, total)); break;
    default: throw Refusal(SV_ERR::GENERIC, "That cannot be bought.");
  }
}

}  // namespace sandbox
