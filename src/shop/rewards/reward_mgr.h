#pragma once

#include "net/api/records/reward.h"
#include "shared/singleton/singleton.h"

enum class CARD_RARITYRANK : int32_t;

// The rewards gained so far in a battle or an explore stage, and their totals.
class RewardMgr : public TSingleton<RewardMgr> {
 public:
  using Rewards = std::vector<proto::RewardInfo>;
  // Has the type and id of the first reward that counts towards it; nothing when none does.
  using Total = std::optional<proto::RewardInfo>;

  bool initialize();
  void clear() { m_rewardinfo_list.clear(); }
  void release() { delete_(); }

  void addRewardInfo(proto::RewardInfo reward_info);
  // Its own, then those of the running explore stage and battle.
  Rewards getRewardInfoList() const;

  static Total createRewardInfo(const Rewards& list, REWARD_TYPE reward_type);
  static Total createOtherRewardInfo(const Rewards& list, REWARD_TYPE type);
  // A dropped card's id is only its rarity, until the result reveals it.
  static Total createRewardInfo(const Rewards& list, CARD_RARITYRANK rank);
  static Total createRewardInfo(const Rewards& list, ITEM_TYPE item_type);
  // One total for each item: in order of first appearance, and by descending id.
  static Rewards createItemRewardInfos(const Rewards& list);
  static Rewards createBossKeyRewardInfos(const Rewards& list);

 private:
  Rewards m_rewardinfo_list;
};
