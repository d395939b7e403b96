#pragma once

#include "net/api/records/offer.h"
#include "shared/singleton/singleton.h"

// The service behind the gacha screens. It holds the gifts of the draw that is being confirmed.
class GachaMgr : public OZMComponent {
 public:
  using GiftList = std::vector<proto::RewardInfo>;

  // Items that only stand in the lists. The first is a random gift, whose `num` is the index of the
  // list of what it may be; the second is a blank.
  static constexpr int32_t GachaRandomGiftListIconID = 6032;
  static constexpr int32_t GachaRandomGiftEmptyIconID = 6033;

  // The first list has the gifts, and each further one the possible rewards of a random gift.
  const std::vector<GiftList>& listGachaGift() const { return m_gift_lists; }
  void InitGachaGift(const proto::GachaInfo& gacha);
  void ClearGachaGift() { m_gift_lists.clear(); }

 private:
  std::vector<GiftList> m_gift_lists;
};
