/*
 * Turns the rewards won so far into the rows a battle window lists. The raw rewards are first
 * folded into totals, and the totals are stored in the window before the list is told its row
 * count, because the rows look up their entry in that stored vector by index.
 */
#include "battle/windows/cmn_window_drop_base.h"

#include "cards/box/card_mgr.h"
#include "shop/rewards/reward_mgr.h"

namespace ui::cmn {

std::vector<proto::RewardInfo> CmnWindowDropBase::totalsOf(
    const std::vector<proto::RewardInfo>& won) {
  std::vector<proto::RewardInfo> totals;
  if (won.empty()) return totals;
  const auto add = [&](const RewardMgr::Total& total) {
    if (total) totals.push_back(*total);
  };
  add(RewardMgr::createRewardInfo(won, REWARD_TYPE::COIN));
  for (const CARD_RARITYRANK rank :
       {CARD_RARITYRANK::BRONZE, CARD_RARITYRANK::SILVER, CARD_RARITYRANK::GOLD}) {
    add(RewardMgr::createRewardInfo(won, rank));
  }
  std::ranges::copy(RewardMgr::createItemRewardInfos(won), std::back_inserter(totals));
  add(RewardMgr::createRewardInfo(won, REWARD_TYPE::GOLD));
  return totals;
}

void CmnWindowDropBase::updateItemList() {
  const Ref<RewardMgr> rewards = RewardMgr::getInstance();
  // With no reward manager the totals are empty, which shows the same as a battle that has dropped
  // nothing: zero rows, and the m_brank_lbl label switched on below.
  m_rewardinfo_list = totalsOf(rewards ? rewards->getRewardInfoList() : RewardMgr::Rewards{});
  const auto count = static_cast<int32_t>(m_rewardinfo_list.size());
  m_item_list->setItemCount(0);
  m_item_list->setItemCount(count, count);
  m_item_list->updateItems();
  m_brank_lbl->object()->setActive(m_rewardinfo_list.empty());
}

REGISTER_COMPONENT(CmnWindowDropBase);

}  // namespace ui::cmn
