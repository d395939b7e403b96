/*
 * Turns a reward record into display text and into a rarity. The reward's type picks the master
 * table, and its type id picks the row there, while gold, FP and coin have no row and get a text
 * built from their amount. A type without a case, or an id without a row, gives an empty name,
 * which the joined list then skips, or a `NULL_` rarity.
 */
#include "gacha/lineup/reward_names.h"

#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/item_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/text/str_table.h"

namespace gacha {

namespace {

// The text group of the plain amounts; its second index is 0 for gold, 1 for FP and 2 for coin.
constexpr int32_t kAmountTexts = 160;

}  // namespace

std::string rewardName(const proto::RewardInfo& reward) {
  using enum REWARD_TYPE;
  switch (reward.type) {
    case CARD:
    case CARD_STACK:
      if (const auto row = CardDataContainer::Instance()->getCardCsvData(reward.reward_typeid))
        return row->name;
      break;
    case SPHR:
      if (const auto row = SphrContainer::Instance()->getData(reward.reward_typeid))
        return row->name;
      break;
    case BUDDY:
      if (const auto row = BuddyDataContainer::Instance()->getBuddyCsvData(reward.reward_typeid))
        return row->name;
      break;
    case ITEM:
    case COMPLETE_ITEM:
      if (const auto row = ItemDataContainer::Instance()->getItemCsvData(reward.reward_typeid))
        return row->name;
      break;
    case GOLD: return StrTable::format(StrTable::GACHA, kAmountTexts, 0, reward.num);
    case FP: return StrTable::format(StrTable::GACHA, kAmountTexts, 1, reward.num);
    case COIN: return StrTable::format(StrTable::GACHA, kAmountTexts, 2, reward.num);
    default: break;
  }
  return "";
}

std::string rewardNames(std::span<const proto::RewardInfo> rewards) {
  using enum REWARD_TYPE;
  std::vector<std::string> names;
  for (const proto::RewardInfo& reward : rewards) {
    std::string name = rewardName(reward);
    // Skipped before the join, so an unknown reward leaves no gap between two commas.
    if (name.empty()) continue;
    // The amounts of gold, bond points and crystals are in their names already.
    const bool is_counted = reward.type != GOLD && reward.type != FP && reward.type != COIN;
    // An item with a `num` of 2 gets " ×2"; with 1 or less it keeps its bare name.
    if (is_counted && reward.num > 1) name += fmt::format(" ×{}", reward.num);
    names.push_back(std::move(name));
  }
  return join(names, ", ");
}

// Buddies yield the rarity of their row too, whereas items, though they have names, end at
// `NULL_`.
RARITY rewardRarity(const proto::RewardInfo& reward) {
  using enum REWARD_TYPE;
  if (reward.type == CARD || reward.type == CARD_STACK) {
    const auto row = CardDataContainer::Instance()->getCardCsvData(reward.reward_typeid);
    return row ? RARITY(row->rarity) : RARITY::NULL_;
  }
  if (reward.type == SPHR) {
    const auto row = SphrContainer::Instance()->getData(reward.reward_typeid);
    return row ? RARITY(row->rarity) : RARITY::NULL_;
  }
  if (reward.type == BUDDY) {
    const auto row = BuddyDataContainer::Instance()->getBuddyCsvData(reward.reward_typeid);
    return row ? RARITY(row->rarity) : RARITY::NULL_;
  }
  return RARITY::NULL_;
}

}  // namespace gacha
