/*
 * Stores the rewards gained and adds up lists of them. addRewardInfo fills the stored list,
 * getRewardInfoList returns a copy of it with the rewards of a running explore stage and battle
 * appended, and the static create functions total whatever list they are given. Single totals go
 * through totalOf with a test for what counts; the per-item totals and the boss keys rely on
 * itemTypeOf, which asks the item table.
 */
#include "shop/rewards/reward_mgr.h"

#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"

#include "cards/box/card_mgr.h"
#include "shared/masterdata/item_table.h"
#include "story/explore/explore_mgr.h"

using proto::RewardInfo;

namespace {

template <class Counts>
RewardMgr::Total totalOf(const RewardMgr::Rewards& list, Counts counts) {
  RewardMgr::Total total;
  for (const RewardInfo& reward : list) {
    if (!counts(reward)) continue;
    // The first match fixes the type and id, and later ones add only their number: gold of 100 and
    // then of 50 gives one reward of 150.
    if (!total) total = {.type = reward.type, .reward_typeid = reward.reward_typeid};
    total->num += reward.num;
  }
  return total;
}

// Nothing for another kind of reward, and for an item that the table does not know.
std::optional<ITEM_TYPE> itemTypeOf(const RewardInfo& reward) {
  if (reward.type != REWARD_TYPE::ITEM) return std::nullopt;
  const auto row = ItemDataContainer::Instance()->getItemCsvData(reward.reward_typeid);
  return row ? std::optional(row->item_type) : std::nullopt;
}

}  // namespace

bool RewardMgr::initialize() {
  clear();
  return true;
}

void RewardMgr::addRewardInfo(RewardInfo reward_info) {
  m_rewardinfo_list.push_back(std::move(reward_info));
}

RewardMgr::Rewards RewardMgr::getRewardInfoList() const {
  // A copy, so that what is appended below does not pile up in the stored list from call to call.
  Rewards rewards = m_rewardinfo_list;
  if (const Ref<ExploreMgr> explores = exploreMgrIfAny()) {
    std::ranges::copy(explores->exec_data().reward_list, std::back_inserter(rewards));
  }
  const Ref<battle::BattleMgr> battles = battle::BattleMgr::getInstance();
  const Ref<battle::BattleParamMgr> params = battle::BattleParamMgr::getInstance();
  if (battles && battles->_is_battle() && params) {
    std::ranges::move(params->getDropRewardInfos(true), std::back_inserter(rewards));
  }
  return rewards;
}

RewardMgr::Total RewardMgr::createRewardInfo(const Rewards& list, REWARD_TYPE reward_type) {
  return totalOf(list, [&](const RewardInfo& reward) { return reward.type == reward_type; });
}

RewardMgr::Total RewardMgr::createOtherRewardInfo(const Rewards& list, REWARD_TYPE type) {
  return createRewardInfo(list, type);
}

RewardMgr::Total RewardMgr::createRewardInfo(const Rewards& list, CARD_RARITYRANK rank) {
  return totalOf(list, [&](const RewardInfo& reward) {
    // The type is checked first, because the id can be read as a rarity for these two kinds only.
    return (reward.type == REWARD_TYPE::CARD || reward.type == REWARD_TYPE::CARD_STACK) &&
           CardMgr::convRarity2RarityRank(static_cast<RARITY>(reward.reward_typeid)) == rank;
  });
}

RewardMgr::Total RewardMgr::createRewardInfo(const Rewards& list, ITEM_TYPE item_type) {
  // An empty optional equals no item type, so other kinds of reward drop out here.
  return totalOf(list, [&](const RewardInfo& reward) { return itemTypeOf(reward) == item_type; });
}

RewardMgr::Rewards RewardMgr::createItemRewardInfos(const Rewards& list) {
  Rewards totals;
  for (const RewardInfo& reward : list) {
    if (!itemTypeOf(reward)) continue;
    // The id alone is enough to match, since the check above lets only items through.
    const auto total = std::ranges::find(totals, reward.reward_typeid, &RewardInfo::reward_typeid);
    if (total == totals.end()) {
      totals.push_back({reward.type, reward.num, reward.reward_typeid});
    } else {
      total->num += reward.num;
    }
  }
  return totals;
}

RewardMgr::Rewards RewardMgr::createBossKeyRewardInfos(const Rewards& list) {
  Rewards keys = createItemRewardInfos(list);
  std::erase_if(keys,
                [](const RewardInfo& item) { return itemTypeOf(item) != ITEM_TYPE::BOSS_KEY; });
  std::ranges::stable_sort(keys, std::greater(), &RewardInfo::reward_typeid);
  return keys;
}
