#pragma once

#include "net/api/records/reward.h"

namespace engine {
class Label;
}

// What screens call a reward. The text is empty for a kind that has none, and for an unknown id.
namespace Reward {

std::string getName(const proto::RewardInfo& reward_info);
// Shortened, with a mark, to the label's line width.
std::string getName(const proto::RewardInfo& reward_info, const Label& target_label);
std::string getDescription(const proto::RewardInfo& reward_info);

}  // namespace Reward
