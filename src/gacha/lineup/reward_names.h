#pragma once

#include "net/api/records/reward.h"

namespace gacha {

// What a prize is called in the lists: the name of its card, sphere or item.
std::string rewardName(const proto::RewardInfo& reward);
// Those that have a name, as a player reads them: "2000 Gold, Cordial Drop ×2".
std::string rewardNames(std::span<const proto::RewardInfo> rewards);
// The card's or sphere's rarity; `NULL_` for anything else.
RARITY rewardRarity(const proto::RewardInfo& reward);

}  // namespace gacha
