/*
 * Keeps its own copy of a set's rewards and shows them in a list. The rewards must be set before
 * the window opens, since opening sizes the list from them; each row then asks the window for the
 * reward at its own index.
 */
#include "shop/exchange/cmn_reward_set_detail_window.h"

#include "shared/text/str_table.h"
#include "shop/rewards/reward.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnRewardSetDetailWindow);
REGISTER_COMPONENT(CmnRewardSetDetailListItem);

void CmnRewardSetDetailWindow::SetLineupInteriorInfos(std::vector<proto::RewardInfo> rewards) {
  m_rewards = std::move(rewards);
}

std::optional<proto::RewardInfo> CmnRewardSetDetailWindow::GetLineupInteriorInfo(
    int32_t index) const {
  // With three rewards, 0 to 2 pass, and -1 or 3 gives none.
  if (index < 0 || index >= std::ssize(m_rewards)) return std::nullopt;
  return m_rewards.at(index);
}

void CmnRewardSetDetailWindow::DoOpen() {
  m_list->setItemCount(static_cast<int32_t>(m_rewards.size()), true);
  m_list->setItemIndex(0, false);
  m_list->updateItems();
}

bool CmnRewardSetDetailListItem::updateItem() {
  const std::optional<proto::RewardInfo> reward = m_window->GetLineupInteriorInfo(m_index);
  if (!reward) return false;
  m_reward_icon->object()->setActive(true);
  m_reward_icon->setReward(*reward);
  m_name_label->set_text(Reward::getName(*reward));
  m_num_label->set_text(StrTable::format(StrTable::COMMON, 10, 0, reward->num));
  return true;
}

}  // namespace ui::cmn
