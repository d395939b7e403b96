#pragma once

#include "net/api/records/card.h"

namespace fusion {

// The numbers around a fusion. The server sends what each item gives as material and what each
// base charges per material; these only add and multiply them, and read evolution prices and
// fame bonuses from the tables. Anything missing counts as 0.
class FusionCalculator {
 public:
  using UniqIds = std::vector<int64_t>;
  using Ids = std::vector<int32_t>;
  using Cards = std::vector<Ptr<proto::CardInfo>>;
  using Sphrs = std::vector<Ptr<proto::SphrInfo>>;
  using Buddies = std::vector<Ptr<proto::BuddyInfo>>;

  // How far it grew, in percent of a level.
  static int32_t CalcGrowthRate(const Ptr<proto::CardInfo>& old_card,
                                const Ptr<proto::CardInfo>& new_card);
  static int32_t CalcGrowthRate(const Ptr<proto::SphrInfo>& old_card,
                                const Ptr<proto::SphrInfo>& new_card);
  static int32_t CalcGrowthRate(const Ptr<proto::BuddyInfo>& old_card,
                                const Ptr<proto::BuddyInfo>& new_card);

  // A selection as parallel arrays; a stacked card has unique id 0 and counts once per entry.
  static int32_t CalcAddExp(const UniqIds& material_uniqids, const Ids& material_cardids,
                            const Ids& material_sphrids = {},
                            const std::optional<Ids>& material_buddyids = {});
  static int32_t CalcAddExp(const Cards& card_material_infos, const Sphrs& sphr_material_infos);
  static int32_t CalcAddExp(const Cards& card_material_infos, const Buddies& buddy_material_infos);

  static int32_t CalcExpPrice(int64_t base_uniqid, int32_t material_num, bool isBaseSphere);
  static int32_t CalcBuddyExpPrice(int64_t base_uniqid, int32_t material_num);
  static int32_t CalcEvoPrice(int64_t base_uniqid, int32_t future_index);
  static int32_t CalcSphereEvoPrice(int64_t base_uniqid);
  static int32_t CalcBuddyEvoPrice(int64_t base_uniqid);

  static int32_t CalcAddFame(const Ptr<proto::CardInfo>& base_info, const Cards& material_infos);
  static int32_t CalcAddFame(const Ptr<proto::CardInfo>& base_info, const UniqIds& material_uniqs,
                             const Ids& material_cards);
  // The largest positive fame bonus that this material gives a base of those attribute bits.
  static int32_t BestFameBonus(int32_t base_attr_bits, int32_t material_cardid);
};

}  // namespace fusion
