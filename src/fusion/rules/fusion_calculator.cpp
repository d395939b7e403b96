/*
 * Works out what a fusion gives and costs: experience and fame from the materials, the price from
 * the base, and growth by comparing a record before and after. Ids are looked up through the card
 * managers and then in the master tables, and nothing is stored here. A missing record or table
 * row counts as 0, so a caller cannot tell a zero result from an unknown one.
 */
#include "fusion/rules/fusion_calculator.h"

#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "shared/types/array_utility.h"

namespace fusion {
namespace {

// Gives the growth in percent of a level: whole levels plus the change in the filled share. From
// level 3 with 25 gathered and 75 to go, to level 5 with 50 and 50, it is (2 + 0.5 - 0.25) * 100 =
// 225.
template <class Info>
int32_t growthRate(const Ptr<Info>& old_card, const Ptr<Info>& new_card) {
  if (!old_card || !new_card) return 0;
  // A record without experience to gather in its level, as at the level cap, has no share of a
  // level, and the growth is then not known.
  const auto span = [](const Info& info) { return info.next_lv_exp + info.now_lv_exp; };
  if (span(*old_card) == 0 || span(*new_card) == 0) return 0;
  const auto fraction = [&](const Info& info) {
    return static_cast<float>(info.now_lv_exp) / static_cast<float>(span(info));
  };
  const float rate = (static_cast<float>(new_card->lv - old_card->lv) + fraction(*new_card) -
                      fraction(*old_card)) *
                     100.0f;
  // The cast cuts the fraction off toward zero, so growth under one percent comes out as 0.
  return static_cast<int32_t>(rate);
}

template <class List>
int32_t sumAddExp(const List& infos) {
  int32_t sum = 0;
  for (const auto& each : infos) {
    if (each) sum += each->add_exp;
  }
  return sum;
}

}  // namespace

int32_t FusionCalculator::CalcGrowthRate(const Ptr<proto::CardInfo>& old_card,
                                         const Ptr<proto::CardInfo>& new_card) {
  return growthRate(old_card, new_card);
}

int32_t FusionCalculator::CalcGrowthRate(const Ptr<proto::SphrInfo>& old_card,
                                         const Ptr<proto::SphrInfo>& new_card) {
  return growthRate(old_card, new_card);
}

int32_t FusionCalculator::CalcGrowthRate(const Ptr<proto::BuddyInfo>& old_card,
                                         const Ptr<proto::BuddyInfo>& new_card) {
  return growthRate(old_card, new_card);
}

// The lists are parallel: index i describes one material in each. Slots with a unique id are
// counted in the first loop by record, and stacked cards in the second by card id.
int32_t FusionCalculator::CalcAddExp(const UniqIds& material_uniqids, const Ids& material_cardids,
                                     const Ids&, const std::optional<Ids>& material_buddyids) {
  int32_t sum = 0;
  for (size_t i = 0; i < material_uniqids.size(); ++i) {
    const int64_t uniqid = material_uniqids[i];
    if (uniqid == 0) continue;
    if (i < material_cardids.size() && material_cardids[i] != 0) {
      Ptr<proto::CardInfo> card = cardMgr().GetCardInfoFromUniqID(uniqid);
      if (!card) card = warehouseMgr().GetCardInfoFromUniqID(uniqid);
      if (!card) continue;
      sum += card->add_exp;
    }
    if (material_buddyids && i < material_buddyids->size() && (*material_buddyids)[i] != 0) {
      if (const auto buddy = cardMgr().GetBuddyInfo(uniqid)) sum += buddy->add_exp;
    } else if (const auto sphere = cardMgr().GetSphereInfo(uniqid)) {
      sum += sphere->add_exp;
    }
  }
  // Each entry stands for one copy of a stack: the same card id listed three times, at 50
  // experience, adds 150.
  for (const int32_t cardid : material_cardids) {
    if (cardid == 0 || !cardMgr().isStackCard(cardid)) continue;
    if (const auto stack = cardMgr().GetCardInfo(cardid)) sum += stack->add_exp;
  }
  return sum;
}

int32_t FusionCalculator::CalcAddExp(const Cards& card_material_infos,
                                     const Sphrs& sphr_material_infos) {
  return sumAddExp(card_material_infos) + sumAddExp(sphr_material_infos);
}

int32_t FusionCalculator::CalcAddExp(const Cards& card_material_infos,
                                     const Buddies& buddy_material_infos) {
  return sumAddExp(card_material_infos) + sumAddExp(buddy_material_infos);
}

// The cost is linear in the count: 5 materials on a base with base_add_price 300 cost 1500. The
// flag picks the lookup, as the unique id alone does not say whether the base is a card or a
// sphere.
int32_t FusionCalculator::CalcExpPrice(int64_t base_uniqid, int32_t material_num,
                                       bool isBaseSphere) {
  if (base_uniqid == 0) return 0;
  int32_t per_material = 0;
  if (isBaseSphere) {
    const auto sphere = cardMgr().GetSphereInfo(base_uniqid);
    if (!sphere) return 0;
    per_material = sphere->base_add_price;
  } else {
    const auto card = cardMgr().GetCardInfoFromUniqID(base_uniqid);
    if (!card) return 0;
    per_material = card->base_add_price;
  }
  return material_num * per_material;
}

int32_t FusionCalculator::CalcBuddyExpPrice(int64_t base_uniqid, int32_t material_num) {
  if (base_uniqid == 0) return 0;
  const auto buddy = cardMgr().GetBuddyInfo(base_uniqid);
  return buddy ? material_num * buddy->base_add_price : 0;
}

int32_t FusionCalculator::CalcEvoPrice(int64_t base_uniqid, int32_t future_index) {
  if (base_uniqid == 0) return 0;
  const auto card = cardMgr().GetCardInfoFromUniqID(base_uniqid);
  if (!card) return 0;
  const auto evo = CardEvoDataContainer::Instance()->getCardEvoCsvData(card->cardid);
  // The range check comes before the size_t cast, which would turn -1 into a huge index.
  if (!evo || future_index < 0 || future_index >= std::ssize(evo->evo_infos)) return 0;
  return evo->evo_infos[static_cast<size_t>(future_index)].price;
}

int32_t FusionCalculator::CalcSphereEvoPrice(int64_t base_uniqid) {
  if (base_uniqid == 0) return 0;
  const auto sphere = cardMgr().GetSphereInfo(base_uniqid);
  const auto from = rowOf(sphere);
  const auto to = from ? sphrRow(from->evo_id) : nullptr;
  if (!to) return 0;
  // The evolved sphere's row sets the price, not the base's.
  return SphrEvoPriceContainer::Instance()->getPrice(to->rarity, to->evo_count);
}

int32_t FusionCalculator::CalcBuddyEvoPrice(int64_t base_uniqid) {
  if (base_uniqid == 0) return 0;
  const auto from = rowOf(cardMgr().GetBuddyInfo(base_uniqid));
  if (!from) return 0;
  // A buddy with no further form but an overlimit item is priced from its own row, one step past
  // the evolution maximum; otherwise the target row decides.
  if (from->evo_id == 0 && from->overlimit_item != 0) {
    return BuddyEvoPriceContainer::Instance()->getPrice(from->rarity,
                                                        Const::BUDDY_EVOLUTION_COUNT_MAX + 1);
  }
  const auto to = buddyRow(from->evo_id);
  return to ? BuddyEvoPriceContainer::Instance()->getPrice(to->rarity, to->limit_count) : 0;
}

// Takes the highest bonus among the base's attributes, not their sum. With bits 5 (binary 101) and
// a table starting 2, 9, 4, bits 0 and 2 count, so the result is 4 and the 9 is passed over.
int32_t FusionCalculator::BestFameBonus(int32_t base_attr_bits, int32_t material_cardid) {
  const auto extend = CardFusionExtendDataContainer::Instance()->getExtendData(material_cardid);
  if (!extend) return 0;
  int32_t best = 0;
  for (int32_t bit = 0; bit < CardUtility::BASE_ATTR_NUM; ++bit) {
    if ((base_attr_bits & (1 << bit)) == 0) continue;
    best = std::max(best, extend->add_fame_ary.at(static_cast<size_t>(bit)));
  }
  return best;
}

int32_t FusionCalculator::CalcAddFame(const Ptr<proto::CardInfo>& base_info,
                                      const Cards& material_infos) {
  if (!base_info || Utility::ArrayUtility::isNullOrEmpty(material_infos)) return 0;
  const auto base_row = rowOf(base_info);
  if (!base_row) return 0;
  const int32_t bits = CardUtility::toAttrBit(base_row->GetAttr(false));
  int32_t sum = 0;
  for (const Ptr<proto::CardInfo>& material : material_infos) {
    const auto row = rowOf(material);
    if (!row) continue;
    // The attribute bonus does not depend on same_cardid, but the material's own fame does: a
    // bonus of 4 and a fame of 30 add 34 when it matches the base, and 4 otherwise.
    sum += BestFameBonus(bits, material->cardid);
    if (row->same_cardid == base_row->same_cardid) sum += material->fame;
  }
  return sum;
}

int32_t FusionCalculator::CalcAddFame(const Ptr<proto::CardInfo>& base_info,
                                      const UniqIds& material_uniqs, const Ids& material_cards) {
  // The lists are paired by index, so unequal lengths give 0. Pairs that resolve to no card are
  // left out of the sum.
  if (material_uniqs.size() != material_cards.size()) return 0;
  Cards found;
  for (size_t i = 0; i < material_uniqs.size(); ++i) {
    if (auto card = CardUtility::GetCardInfoFromID(material_uniqs[i], material_cards[i])) {
      found.push_back(std::move(card));
    }
  }
  return CalcAddFame(base_info, found);
}

}  // namespace fusion
