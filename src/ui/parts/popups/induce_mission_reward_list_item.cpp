#include "ui/parts/popups/induce_mission_reward_list_item.h"

#include "net/api/core/popup.h"
#include "ui/parts/popups/popup_mgr.h"
#include "ui/parts/popups/popup_windows.h"

REGISTER_COMPONENT(InduceMissionRewardListItem);

bool InduceMissionRewardListItem::updateItem() {
  const Ref<PopupMgr> popups = ServiceLocator<PopupMgr>::getInstance();
  const Ptr<proto::PopupInfo> popup = popups ? popups->currentPopupInfo() : nullptr;
  if (!popup || popup->mission.empty()) return false;
  const std::vector<proto::RewardInfo>& rewards = popup->mission.front().rewards;
  if (m_index < 0 || m_index >= std::ssize(rewards)) return false;

  // The window's own icon set-up: the reward with its count, on an icon that shows.
  ui::InduceMissionWindow::setupRewardIcon(*rewardIcon, rewards.at(m_index));
  return DynamicListItem::updateItem();
}
