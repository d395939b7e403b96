#include "ui/parts/popups/induce_mission_reward_list_item.h"

#include "net/api/core/popup.h"
#include "ui/parts/popups/popup_mgr.h"

REGISTER_COMPONENT(InduceMissionRewardListItem);

bool InduceMissionRewardListItem::updateItem() {
  const Ref<PopupMgr> popups = ServiceLocator<PopupMgr>::getInstance();
  const Ptr<proto::PopupInfo> popup = popups ? popups->currentPopupInfo() : nullptr;
  if (!popup || popup->mission.empty()) return false;
  const std::vector<proto::RewardInfo>& rewards = popup->mission.front().rewards;
  if (m_index < 0 || m_index >= std::ssize(rewards)) return false;

  rewardIcon->setReward(rewards.at(m_index), true, false);
  return DynamicListItem::updateItem();
}
