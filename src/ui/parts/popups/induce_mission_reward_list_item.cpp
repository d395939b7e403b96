#include "ui/parts/popups/induce_mission_reward_list_item.h"

#include "net/api/core/popup.h"

REGISTER_COMPONENT(InduceMissionRewardListItem);

bool InduceMissionRewardListItem::updateItem() {
  const Ptr<const proto::PopupInfo> popup = current_popup();
  if (!popup || popup->mission.empty()) return false;
  const std::vector<proto::RewardInfo>& rewards = popup->mission.front().rewards;
  if (m_index < 0 || m_index >= std::ssize(rewards)) return false;

  rewardIcon->setReward(rewards[m_index]);
  return DynamicListItem::updateItem();
}
