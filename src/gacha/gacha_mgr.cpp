#include "gacha/gacha_mgr.h"

void GachaMgr::InitGachaGift(const proto::GachaInfo& gacha) {
  const proto::RewardInfo blank{REWARD_TYPE::ITEM, 0, GachaRandomGiftEmptyIconID};
  m_gift_lists.assign(1, {});
  for (const proto::GachaGiftInfo& gift : gacha.gifts) {
    if (gift.is_random) {
      const auto index = static_cast<int32_t>(m_gift_lists.size());
      m_gift_lists.front().push_back({REWARD_TYPE::ITEM, index, GachaRandomGiftListIconID});
      m_gift_lists.emplace_back();
    }
    GiftList& list = gift.is_random ? m_gift_lists.back() : m_gift_lists.front();
    for (const auto& entry : gift.rewards) list.push_back(entry.is_empty ? blank : entry.reward);
  }
}
