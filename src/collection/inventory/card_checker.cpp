#include "collection/inventory/card_checker.h"

#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/rules/fusion_calculator.h"
#include "fusion/rules/fusion_checker.h"
#include "shared/text/str_table.h"

namespace card {
namespace {

struct Items {
  const std::vector<int64_t>& uids;
  const std::vector<int32_t>& ids;
  const std::vector<bool>& is_sphere;
  const std::vector<bool>& is_buddy;

  size_t size() const { return uids.size(); }
  int32_t id(size_t i) const { return i < ids.size() ? ids[i] : 0; }
  bool sphere(size_t i) const { return i < is_sphere.size() && is_sphere[i]; }
  bool buddy(size_t i) const { return i < is_buddy.size() && is_buddy[i]; }
  Ptr<proto::CardInfo> card(size_t i) const {
    return CardUtility::GetCardInfoFromID(uids[i], id(i));
  }
  template <class Test>
  bool any(Test test) const {
    for (size_t i = 0; i < size(); ++i) {
      if (id(i) != 0 && test(i)) return true;
    }
    return false;
  }
};

void rarityCheck(const Items& items, std::vector<WarningType>& out) {
  using enum RARITY;
  const std::map<RARITY, WarningType> cards{{SUPERRARE, WarningType::ExistSR},
                                            {ULTRARARE, WarningType::ExistUR},
                                            {QUORVEXRARE, WarningType::ExistQR},
                                            {EXRARE, WarningType::ExistQQR}};
  const std::map<RARITY, WarningType> spheres{{RARE, WarningType::ExistSphereR},
                                              {QUORVEXRARE, WarningType::ExistSphereQR}};
  for (const RARITY rarity : {RARE, SUPERRARE, ULTRARARE, QUORVEXRARE, EXRARE}) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (items.id(i) == 0) continue;
      if (items.sphere(i)) {
        const auto row = rowOf(cardMgr().GetSphereInfo(items.uids[i]));
        if (row && row->rarity == rarity && spheres.contains(rarity)) {
          out.push_back(spheres.at(rarity));
        }
        continue;
      }
      const auto card = items.card(i);
      if (!card || cardMgr().isStackCard(card->cardid)) continue;
      const auto row = rowOf(card);
      if (row && row->rarity == rarity && cards.contains(rarity)) out.push_back(cards.at(rarity));
    }
  }
}

using fusion::CardFusionDataPool;
using fusion::FusionChecker;

Ref<CardFusionDataPool> fusionPool() { return CardFusionDataPool::getInstance(); }

// Whether the fusion into a card base would carry its fame past the cap.
bool isExpOverFame(const Items& items) {
  const auto pool = fusionPool();
  if (!pool || !pool->IsBaseCard()) return false;
  const auto base = cardMgr().GetCardInfoFromUniqID(pool->expBaseUniqueID());
  const auto base_row = rowOf(base);
  if (!base_row) return false;
  int32_t fame = base->fame;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items.uids[i] == 0 || items.id(i) == 0) continue;
    auto card = cardMgr().GetCardInfoFromUniqID(items.uids[i]);
    if (!card) card = warehouseMgr().GetCardInfoFromUniqID(items.uids[i]);
    if (card && FusionChecker::IsFameUpCard(base->cardid, card->cardid)) fame += card->fame;
  }
  const int32_t bits = CardUtility::toAttrBit(base_row->GetAttr(false));
  for (const int32_t id : items.ids) {
    if (id == 0 || !cardMgr().isStackCard(id) || !cardMgr().GetCardInfo(id)) continue;
    if (!FusionChecker::IsFameUpCard(base->cardid, id)) continue;
    fame += fusion::FusionCalculator::BestFameBonus(bits, id);
  }
  return fame > base_row->fame_max;
}

// Whether a material of a god evolution holds more fame than its slot asks for.
bool isEvoOverFame(const Items& items) {
  const auto pool = fusionPool();
  if (!pool || !pool->IsBaseCard()) return false;
  const auto base = cardMgr().GetCardInfoFromUniqID(pool->evoBaseUniqueID());
  if (!base || CardUtility::GetEvolutionType(base->cardid, pool->selectEvoFutureIndex) !=
                   EVOLUTION_TYPE::GOD) {
    return false;
  }
  const CardUtility::MatInfos entries =
      CardUtility::GetEvolutionMaterialInfos(base->cardid, pool->selectEvoFutureIndex);
  for (size_t i = 0; i < items.size() && i < entries.size(); ++i) {
    if (items.id(i) == 0) continue;
    const auto card = items.card(i);
    if (card && card->fame > entries[i].fame) return true;
  }
  return false;
}

// Whether some material would be spent on a base that is at its level cap already.
template <class Info>
bool wastesExp(const Info& base, int32_t exp_table_id, int32_t lv_max, bool is_sphere,
               bool is_buddy, const std::vector<std::pair<int32_t, bool>>& materials) {
  int32_t total = 0;
  for (const auto& [add_exp, passes] : materials) {
    if (passes) continue;
    const int32_t level = CardUtility::GetLevelFromTotalExp(exp_table_id, base.exp + total, lv_max,
                                                            is_sphere, is_buddy);
    if (level >= lv_max) return true;
    total += add_exp;
  }
  return false;
}

bool isOverExp(const Items& items) {
  const auto pool = fusionPool();
  if (!pool) return false;
  const int64_t base_uid = pool->expBaseUniqueID();
  std::vector<std::pair<int32_t, bool>> materials;
  const auto stacks = [&](const std::function<bool(size_t)>& takes) {
    for (size_t i = 0; i < items.ids.size(); ++i) {
      const int32_t id = items.ids[i];
      if (id == 0 || !takes(i) || !cardMgr().isStackCard(id)) continue;
      if (const auto stack = cardMgr().GetCardInfo(id))
        materials.push_back({stack->add_exp, false});
    }
  };
  if (pool->IsBaseSphere() || pool->IsBaseBuddy()) {
    const bool is_sphere = pool->IsBaseSphere();
    for (size_t i = 0; i < items.size(); ++i) {
      if (items.uids[i] == 0 || items.id(i) == 0) continue;
      if (is_sphere ? !items.sphere(i) : !items.buddy(i)) continue;
      if (is_sphere) {
        if (const auto sphere = cardMgr().GetSphereInfo(items.uids[i])) {
          materials.push_back({sphere->add_exp, false});
        }
      } else if (const auto buddy = cardMgr().GetBuddyInfo(items.uids[i])) {
        materials.push_back({buddy->add_exp, false});
      }
    }
    stacks([&](size_t i) { return is_sphere ? !items.sphere(i) : !items.buddy(i); });
    if (is_sphere) {
      const auto base = cardMgr().GetSphereInfo(base_uid);
      const auto row = rowOf(base);
      return row && wastesExp(*base, row->exp_table_id, row->max_level, true, false, materials);
    }
    const auto base = cardMgr().GetBuddyInfo(base_uid);
    const auto row = rowOf(base);
    return row && wastesExp(*base, row->exp_table_id, row->lv_max, false, true, materials);
  }
  const auto base = cardMgr().GetCardInfoFromUniqID(base_uid);
  const auto row = rowOf(base);
  if (!row) return false;
  const bool at_max = base->lv >= base->lv_max;
  const auto add = [&](const Ptr<proto::CardInfo>& card) {
    const bool passes = at_max && FusionChecker::IsFameUpCard(base->cardid, card->cardid);
    materials.push_back({card->add_exp, passes});
  };
  // An empty slot holds no card, whatever unique id it carries.
  const auto held = [&](size_t i) { return items.uids[i] != 0 && items.id(i) != 0; };
  for (size_t i = 0; i < items.size(); ++i) {
    if (const auto card = held(i) ? cardMgr().GetCardInfoFromUniqID(items.uids[i]) : nullptr) {
      add(card);
    }
  }
  for (size_t i = 0; i < items.size(); ++i) {
    if (!held(i) || cardMgr().GetCardInfoFromUniqID(items.uids[i])) continue;
    if (const auto card = warehouseMgr().GetCardInfoFromUniqID(items.uids[i])) add(card);
  }
  for (const int32_t id : items.ids) {
    if (id == 0 || !cardMgr().isStackCard(id)) continue;
    if (const auto stack = cardMgr().GetCardInfo(id)) add(stack);
  }
  return wastesExp(*base, row->exp_table_id, base->lv_max, false, false, materials);
}

int32_t levelOf(const Items& items, size_t i) {
  if (items.sphere(i)) {
    const auto sphere = cardMgr().GetSphereInfo(items.uids[i]);
    return sphere ? sphere->lv : 0;
  }
  if (items.buddy(i)) {
    const auto buddy = cardMgr().GetBuddyInfo(items.uids[i]);
    return buddy ? buddy->lv : 0;
  }
  const auto card = items.card(i);
  return card ? card->lv : 0;
}

bool isInDeck(const Items& items, size_t i) {
  if (items.sphere(i)) return cardMgr().isUseSphereDeck(items.uids[i]);
  if (items.buddy(i)) return cardMgr().isUseBuddyDeck(items.uids[i]);
  return cardMgr().isUseCard(items.uids[i], items.id(i));
}

bool isLimitBroken(const Items& items, size_t i) {
  if (items.sphere(i)) {
    const auto row = rowOf(cardMgr().GetSphereInfo(items.uids[i]));
    return row && row->evo_count > 0;
  }
  if (items.buddy(i)) {
    const auto row = rowOf(cardMgr().GetBuddyInfo(items.uids[i]));
    return row && row->limit_count > 0;
  }
  return false;
}

}  // namespace

std::vector<WarningType> CardChecker::CheckCardUseWarning(const std::vector<CheckType>& check_list,
                                                          const std::vector<int64_t>& material_uids,
                                                          const std::vector<int32_t>& material_ids,
                                                          const std::vector<bool>& is_sphere,
                                                          const std::vector<bool>& is_buddy) {
  const Items items{material_uids, material_ids, is_sphere, is_buddy};
  std::vector<WarningType> warnings;
  for (const CheckType check : check_list) {
    switch (check) {
      case CheckType::Rarity: rarityCheck(items, warnings); break;
      case CheckType::Level:
        if (items.any([&](size_t i) { return levelOf(items, i) > 1; })) {
          warnings.push_back(WarningType::Level);
        }
        break;
      case CheckType::UseDeck:
        if (items.any([&](size_t i) { return isInDeck(items, i); })) {
          warnings.push_back(WarningType::UseDeck);
        }
        break;
      case CheckType::LimitCount:
        if (items.any([&](size_t i) { return isLimitBroken(items, i); })) {
          warnings.push_back(WarningType::LimitCount);
        }
        break;
      case CheckType::Buddy:
        if (std::ranges::count(is_buddy, true) > 0) warnings.push_back(WarningType::ExistBuddy);
        break;
      case CheckType::ExpOverFame:
        if (isExpOverFame(items)) warnings.push_back(WarningType::ExpOverFame);
        break;
      case CheckType::EvoOverFame:
        if (isEvoOverFame(items)) warnings.push_back(WarningType::EvoOverFame);
        break;
      case CheckType::OverExp:
        if (isOverExp(items)) warnings.push_back(WarningType::OverExp);
        break;
      default: break;
    }
  }
  return warnings;
}

std::string CardChecker::CreateCautionText(const std::vector<WarningType>& warnings) {
  using enum WarningType;
  constexpr std::tuple<WarningType, int32_t, int32_t> kTexts[] = {
      {ExistSR, 0, 1},    {ExistUR, 0, 2},      {ExistQR, 0, 3},
      {ExistQQR, 0, 4},   {ExistSphereR, 1, 0}, {ExistSphereQR, 1, 1},
      {ExistBuddy, 3, 0}, {Level, 0, 0},        {LimitCount, 2, 0}};
  std::string text;
  for (const auto& [warning, sub, id] : kTexts) {
    if (std::ranges::count(warnings, warning))
      text += StrTable::format(StrTable::CARD_COMMON, sub, id);
  }
  return text;
}

}  // namespace card
